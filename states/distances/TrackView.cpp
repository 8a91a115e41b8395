/*
 * Lays out the shot-tracking part of the distance screen and shows, hides or relabels its
 * elements. The caller runs build first, because show, setCaption and setMeasured use the fields
 * and buttons it creates without a null check. listClubs may come later, and show passes over the
 * club list until then. The view decides nothing about the measurement itself: taps go to the
 * callbacks handed to build, and the Controls passed to show tell which buttons appear.
 */
#include "states/distances/TrackView.h"

#include "core/Assets.h"
#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/Screen.h"
#include "platform/Display.h"
#include "platform/Toolkit.h"

using GameConstants::STAGE_WIDTH;
using GameConstants::WHITE_COLOR;

namespace {

constexpr qreal LIST_SCALE = 1.4;
constexpr qreal CLUB_LIST_TOP = 190;
constexpr qreal CLUB_LIST_HEIGHT = 670;
constexpr qreal CLUB_LIST_WIDTH = 250; // 350 points on the stage

// The right column, beside the club list.
constexpr qreal TRACK_LEFT = CLUB_LIST_WIDTH * LIST_SCALE;
// What the stage leaves beside the club list, which takes 250 * 1.4 = 350 points.
constexpr qreal TRACK_WIDTH = STAGE_WIDTH - TRACK_LEFT;
constexpr qreal TRACK_BUTTON_WIDTH = TRACK_WIDTH - 10;
constexpr qreal TRACK_BUTTON_HEIGHT = 97;
// "Start Tracking" (and "Stop and Save" in its place) stands on the right above the
// menu bar, as high as "Cancel - Discard" under it needs to end 10 above the bar.
constexpr qreal CANCEL_GAP = 20;
// Worked upward from the bar: 10 + 97 + 20 + 97 puts this top edge 224 above MENU_BAR_TOP. The
// cancel button starts 117 lower and so ends at MENU_BAR_TOP - 10.
constexpr qreal START_BUTTON_Y =
    Chrome::MENU_BAR_TOP - 10 - TRACK_BUTTON_HEIGHT - CANCEL_GAP - TRACK_BUTTON_HEIGHT;

// Setting a text redraws its field: leave a field alone when its text stays.
void setText(Stage::TextField* field, const QString& text) {
    if (field->text() != text) field->setText(text);
}

} // namespace

void TrackView::build(Screen* screen, const Actions& actions) {
    m_caption = Chrome::textIn(screen, QStringLiteral("Select Club"),
                               QRectF(TRACK_LEFT, CLUB_LIST_TOP, TRACK_WIDTH, 150), 36);
    m_caption->setMultiline(true);
    m_measuredDistance = Chrome::textIn(
        screen, QStringLiteral("0"), QRectF(TRACK_LEFT, CLUB_LIST_TOP + 150, TRACK_WIDTH, 90), 60);
    m_measuredDistance->setBold(true);

    auto button = [screen](const char* name, const QString& label, int size, qreal y) {
        auto* b =
            new Stage::Button(Assets::tarvik.get(name), label, size, WHITE_COLOR, screen->layer());
        b->setSize(QSizeF(TRACK_BUTTON_WIDTH, TRACK_BUTTON_HEIGHT));
        b->setFitsLabel(true); // the labels are long for the column
        // Centred in the column: the button is 10 narrower, which leaves 5 on either side.
        b->setPos(TRACK_LEFT + (TRACK_WIDTH - TRACK_BUTTON_WIDTH) / 2, y);
        return b;
    };
    m_startTracking = button("btn_green", QStringLiteral("Start Tracking"), 42, START_BUTTON_Y);
    // Shares its position with the start button, so controls with both startShown and stopShown
    // set would draw one over the other.
    m_stopTracking = button("btn_red", QStringLiteral("Stop and Save"), 32, START_BUTTON_Y);
    m_cancelTracking = button("btn_black", QStringLiteral("Cancel - Discard"), 30,
                              START_BUTTON_Y + TRACK_BUTTON_HEIGHT + CANCEL_GAP);
    Chrome::onTap(m_startTracking, screen, actions.start);
    Chrome::onTap(m_stopTracking, screen, actions.stop);
    Chrome::onTap(m_cancelTracking, screen, actions.cancel);
}

Toolkit::IconList* TrackView::listClubs(Screen* screen, const QStringList& clubs) {
    m_clubList = Chrome::iconList(screen, Chrome::iconRows(clubs, QStringLiteral("clubsIcon")),
                                  {.scale = LIST_SCALE,
                                   .top = CLUB_LIST_TOP,
                                   .height = CLUB_LIST_HEIGHT,
                                   .width = CLUB_LIST_WIDTH});
    return m_clubList;
}

void TrackView::offerGolfBag(Screen* screen, std::function<void()> configure) {
    m_configureClubs = Chrome::choiceButton(screen, QStringLiteral("Configure Clubs in GolfBag"),
                                            Chrome::choiceFootY(), std::move(configure));
}

void TrackView::show(bool shown, const ShotTracking::Controls& controls) {
    // The list is a widget embedded in the scene, so its visibility is set on the proxy that
    // carries it there.
    if (m_clubList) m_clubList->graphicsProxyWidget()->setVisible(shown);
    m_caption->setVisible(shown);
    m_startTracking->setVisible(shown && controls.startShown);
    m_stopTracking->setVisible(shown && controls.stopShown);
    m_cancelTracking->setVisible(shown && controls.stopShown);
    // The distance has no flag of its own: it comes and goes with the stop and cancel buttons.
    m_measuredDistance->setVisible(shown && controls.stopShown);
}

void TrackView::setCaption(const QString& text) {
    setText(m_caption, text);
}

void TrackView::setMeasured(const QString& text) {
    setText(m_measuredDistance, text);
}
