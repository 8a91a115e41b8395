/*
 * Shows one player's round figures on three pages that lie on top of each other in one scene.
 * init() builds the pictures, tap areas and text fields once, fills all three pages and leaves the
 * general one shown. After that, a tap on a page tab or a player tab becomes an event for
 * refresh(), which asks StatsPages what to fill again and which page to show, and showPage()
 * switches the visibility. The figures come as ready text from RoundFigures, for the player that
 * CardEntries::shownPlayer() picks out of state->currentRound. The fields of a group must be
 * created before its values are written.
 */
#include "states/Statistics.h"

#include "core/Assets.h"
#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/InRoundChrome.h"
#include "core/StateMachine.h"
#include "platform/Display.h"
#include "rules/CardEntries.h"
#include "rules/RoundFigures.h"

using namespace GameConstants;
using StatsPages::Event;
using StatsPages::Page;

namespace {

// Every figure's box hangs from the handicap box; the columns of a page stand this far apart.
constexpr qreal COLUMN = 155;
// Step between the counts of the score page: their rows start 360, 408 and 456 below the top of
// the handicap box.
constexpr qreal COUNT_ROW = 48;
constexpr qreal LABEL_HEIGHT = 60;
constexpr qreal WIDE = 100;
constexpr qreal NARROW = 50;
constexpr int FIGURE_FONT_SIZE = 36;

// Positions on the layer itself, whereas the figures are placed by their offset from the handicap
// box.
const QPointF GENERAL_TAB(70, 400);
const QPointF SCORE_TAB(250, 400);
const QPointF PUTTS_TAB(420, 400);
const QPointF ADJUST_STROKES_AREA(220, 250);
// The share button is placed from the foot of the stage: this is the gap left under its lower
// edge, so its top depends on its own height.
constexpr qreal SHARE_X = 5;
constexpr qreal SHARE_ABOVE_FOOT = 105;

// Hidden fields keep their text, so a page can come back without being filled again.
void showAll(const QList<Stage::TextField*>& labels, bool shown) {
    for (Stage::TextField* label : labels)
        label->setVisible(shown);
}

} // namespace

Statistics::Statistics(StateMachine* state) : Screen(state) {}

// The order of creation matters twice here: items added later lie over earlier ones, and the value
// methods write through pointers that the label methods set.
void Statistics::init() {
    // The white ground under the page pictures, which are opaque: never seen, so not drawn
    // (a full-screen picture fewer to scale on every frame).
    Chrome::background(this, 16777215)->setVisible(false);
    background_general = Chrome::background(this, STATISTICS_GENERAL_STATE);
    // Created after the general picture and before the other two, so it lies on the first and
    // under the others.
    shareButton = new Stage::Button(Assets::tarvik.get(QStringLiteral("btn_share")), QString(), 24,
                                    WHITE_COLOR, layer());
    shareButton->setPos(SHARE_X, STAGE_HEIGHT - shareButton->height() - SHARE_ABOVE_FOOT);
    Chrome::onTapOnce(shareButton, this, [this] { onShareScore(); });
    background_score = Chrome::background(this, STATISTICS_SCORE_STATE);
    background_putts = Chrome::background(this, STATISTICS_PUTTS_STATE);

    Chrome::titleBar(this, QStringLiteral("Statistics"));
    // Decided once, from the number of players when the screen is built.
    if (StatsPages::gamesButtonShown(state->currentRound.numberOfPlayers))
        Chrome::rightTitleButton(this, QStringLiteral("Games"), [this] { onGames(); });
    Chrome::leftTitleButton(this, QStringLiteral("Distances"), [this] { onShotTrackingStats(); });

    stats_general = tapArea(GENERAL_TAB);
    stats_score = tapArea(SCORE_TAB);
    stats_putts = tapArea(PUTTS_TAB);
    // The page tabs stay in use while the screen is open, hence onTap; the share and
    // adjust-strokes buttons leave the screen and use onTapOnce.
    Chrome::onTap(stats_general, this, [this] { onStatsGeneral(); });
    Chrome::onTap(stats_score, this, [this] { onStatsScore(); });
    Chrome::onTap(stats_putts, this, [this] { onStatsPutts(); });

    Chrome::InRoundBarOptions bar;
    bar.own = Chrome::Slot::Stats;
    bar.ownSlotActs = true; // "Stats" builds this screen afresh
    Chrome::inRoundMenuBar(this, bar);
    CreatePlayerTabs();

    // Each group's fields come before its values. Until showPage() runs, the fields of all three
    // pages are visible over each other, and it needs the three lists filled, so it comes last.
    AddCommonLabels();
    AddLabelsGeneral();
    AddStatGeneralValues();
    AddLabelsScoring();
    AddStatScoreValues();
    AddDetailsLabel();
    AddDetailsValues();
    showPage(Page::General);
}

// The index of the tab is dropped: the value methods ask shownPlayer() again, so the round must
// already point to the new player when this callback runs.
void Statistics::CreatePlayerTabs() {
    m_tabs = Chrome::playerTabBar(this, [this](int) { tabBar_changeHandler(); });
}

// dx and dy count from the handicap box, whose corner is (130 - 20, 290 - 10) = (110, 280). The
// gross figure, for example, has the offset (15 + 155, 270) and so lands at (280, 550). The field
// starts empty; a value method fills it.
Stage::TextField* Statistics::label(qreal dx, qreal dy, qreal width, int size) {
    const QPointF hcpBox(coordinateHcpX - 20, coordinateHcpY - 10);
    return Chrome::textIn(this, QString(),
                          QRectF(hcpBox + QPointF(dx, dy), QSizeF(width, LABEL_HEIGHT)), size);
}

// A button with a transparent picture laid over something drawn in the page picture. Only the
// position is set here, so the picture asset determines how large the area is.
Stage::Button* Statistics::tapArea(QPointF position) {
    auto* area = new Stage::Button(Assets::tarvik.get(QStringLiteral("btn_transparent_stats")),
                                   QString(), 24, WHITE_COLOR, layer());
    area->setPos(position);
    return area;
}

// These three fields and the adjust-strokes area belong to no page list, so showPage() leaves them
// visible on every page.
void Statistics::AddCommonLabels() {
    hcpLabel = label(0, 0, WIDE, FIGURE_FONT_SIZE);
    extraStrokesLabel = label(120, 0, WIDE, FIGURE_FONT_SIZE);
    throughHolesLabel = label(344, -20, WIDE, 42);
    adjustStrokesButton = tapArea(ADJUST_STROKES_AREA);
    Chrome::onTapOnce(adjustStrokesButton, this, [this] { onAdjustStrokes(); });
}

void Statistics::AddLabelsGeneral() {
    toParLabel = label(15, 270, WIDE, FIGURE_FONT_SIZE);
    grossLabel = label(15 + COLUMN, 270, WIDE, FIGURE_FONT_SIZE);
    stablefordLabel = label(15 + 2 * COLUMN, 270, WIDE, FIGURE_FONT_SIZE);
    girLabel = label(15, 410, WIDE, FIGURE_FONT_SIZE);
    fwHitsLabel = label(15 + COLUMN, 410, 130, 32);
    puttsLabel = label(15 + 2 * COLUMN, 410, WIDE, FIGURE_FONT_SIZE);
    // showPage() reaches the fields through this list: one left out of it would stay visible on
    // the other two pages.
    m_generalLabels = {toParLabel, grossLabel, stablefordLabel, girLabel, fwHitsLabel, puttsLabel};
}

// The index from shownPlayer() goes straight into round.player, so it has to be a valid one; the
// other value methods rely on the same.
void Statistics::AddCommonValues() {
    const RoundData& round = state->currentRound;
    const RoundFigures::Common common =
        RoundFigures::commonValues(round.player[size_t(CardEntries::shownPlayer(round))]);
    hcpLabel->setText(common.hcp);
    extraStrokesLabel->setText(common.extraStrokes);
    throughHolesLabel->setText(common.throughHoles);
}

// Fills the common figures too, so refresh() calls either this or AddCommonValues(), not both.
// Unlike the common figures, these also need the course.
void Statistics::AddStatGeneralValues() {
    AddCommonValues();
    const RoundData& round = state->currentRound;
    const PlayerData& player = round.player[size_t(CardEntries::shownPlayer(round))];
    const RoundFigures::General general = RoundFigures::generalValues(player, round.course);
    toParLabel->setText(general.toPar);
    grossLabel->setText(general.gross);
    stablefordLabel->setText(general.stableford);
    girLabel->setText(general.gir);
    fwHitsLabel->setText(general.fwHits);
    puttsLabel->setText(general.putts);
}

void Statistics::AddLabelsScoring() {
    averagePar3Label = label(15, 250, WIDE, FIGURE_FONT_SIZE);
    averagePar4Label = label(15 + COLUMN, 250, WIDE, FIGURE_FONT_SIZE);
    averagePar5Label = label(15 + 2 * COLUMN, 250, WIDE, FIGURE_FONT_SIZE);
    // Six counts in two columns of three: the left column starts at x 110 - 75 = 35, the right one
    // at 110 + 230 = 340, and the rows at y 640, 688 and 736.
    eagleLabel = label(-75, 360, NARROW, 28);
    birdieLabel = label(-75, 360 + COUNT_ROW, NARROW, 28);
    parLabel = label(-75, 360 + 2 * COUNT_ROW, NARROW, 28);
    bogieLabel = label(230, 360, NARROW, 28);
    doubleLabel = label(230, 360 + COUNT_ROW, NARROW, 28);
    tripleLabel = label(230, 360 + 2 * COUNT_ROW, NARROW, 28);
    m_scoreLabels = {averagePar3Label, averagePar4Label, averagePar5Label, eagleLabel, birdieLabel,
                     parLabel,         bogieLabel,       doubleLabel,      tripleLabel};
}

// Leaves the common figures alone; refresh() has them filled separately when the event calls for
// it.
void Statistics::AddStatScoreValues() {
    const RoundData& round = state->currentRound;
    const PlayerData& player = round.player[size_t(CardEntries::shownPlayer(round))];
    const RoundFigures::Score score = RoundFigures::scoreValues(player, round.course);
    averagePar3Label->setText(score.averagePar3);
    averagePar4Label->setText(score.averagePar4);
    averagePar5Label->setText(score.averagePar5);
    eagleLabel->setText(score.eagle);
    birdieLabel->setText(score.birdie);
    parLabel->setText(score.par);
    bogieLabel->setText(score.bogie);
    doubleLabel->setText(score.doubleBogie);
    tripleLabel->setText(score.triple);
}

void Statistics::AddDetailsLabel() {
    // These fields are 200 wide and start at -35, the putt fields below are 100 wide and start at
    // 15: both have their middle at 65, so the two rows line up column by column.
    fwMissLeftLabel = label(-35, 290, 200, FIGURE_FONT_SIZE);
    fwHitLabel = label(-35 + COLUMN, 290, 200, FIGURE_FONT_SIZE);
    fwMissRightLabel = label(-35 + 2 * COLUMN, 290, 200, FIGURE_FONT_SIZE);
    OnePuttLabel = label(15, 425, WIDE, FIGURE_FONT_SIZE);
    TwoPuttLabel = label(15 + COLUMN, 425, WIDE, FIGURE_FONT_SIZE);
    ThreePuttLabel = label(15 + 2 * COLUMN, 425, WIDE, FIGURE_FONT_SIZE);
    m_puttsLabels = {fwMissLeftLabel, fwHitLabel,   fwMissRightLabel,
                     OnePuttLabel,    TwoPuttLabel, ThreePuttLabel};
}

void Statistics::AddDetailsValues() {
    const RoundData& round = state->currentRound;
    const PlayerData& player = round.player[size_t(CardEntries::shownPlayer(round))];
    const RoundFigures::Putts putts = RoundFigures::detailsValues(player, round.course);
    fwMissLeftLabel->setText(putts.fwMissLeft);
    fwHitLabel->setText(putts.fwHit);
    fwMissRightLabel->setText(putts.fwMissRight);
    OnePuttLabel->setText(putts.onePutt);
    TwoPuttLabel->setText(putts.twoPutt);
    ThreePuttLabel->setText(putts.threePutt);
}

// refreshOn() is given the page shown before the event, so m_shown must not change until
// showPage() at the end. The score and putts figures are tested separately, because one event may
// ask for several groups.
void Statistics::refresh(Event event) {
    const StatsPages::Refresh r = StatsPages::refreshOn(event, m_shown);
    if (r.general)
        AddStatGeneralValues(); // the common figures with it
    else if (r.common)
        AddCommonValues();
    if (r.score) AddStatScoreValues();
    if (r.putts) AddDetailsValues();
    showPage(r.shownAfter);
}

// Works by visibility alone and fills nothing in. m_shown is kept for the next refresh(), which
// needs to know the page the event came from.
void Statistics::showPage(Page page) {
    m_shown = page;
    background_general->setVisible(page == Page::General);
    background_score->setVisible(page == Page::Score);
    background_putts->setVisible(page == Page::Putts);
    // The score and putts pictures cover the share button, but a picture passes taps
    // through: hide the button as well, so that it neither shows nor acts there.
    shareButton->setVisible(StatsPages::shareButtonShown(page));
    showAll(m_generalLabels, page == Page::General);
    showAll(m_scoreLabels, page == Page::Score);
    showAll(m_puttsLabels, page == Page::Putts);
}

// Goes through refresh() as the page tabs do, so StatsPages alone decides which figures a change
// of player renews.
void Statistics::tabBar_changeHandler() {
    refresh(Event::PlayerTab);
}

void Statistics::onStatsGeneral() {
    refresh(Event::GeneralTab);
}

void Statistics::onStatsScore() {
    refresh(Event::ScoreTab);
}

void Statistics::onStatsPutts() {
    refresh(Event::PuttsTab);
}

void Statistics::onShotTrackingStats() {
    state->changeState(STATS_DISTANCES_STATE);
}

void Statistics::onGames() {
    state->changeState(GAMES_STATE);
}

void Statistics::onShareScore() {
    state->changeState(INVITE_AUDIENCE_STATE);
}

// currentState is set to this screen before the change, so that it names the statistics when the
// tee screen is entered. The other exits here do not set it.
void Statistics::onAdjustStrokes() {
    state->currentState = STATISTICS_STATE;
    state->changeState(SELECT_TEE_STATE);
}
