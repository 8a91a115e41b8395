#include "states/Distances.h"

#include "core/Assets.h"
#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/InRoundChrome.h"
#include "core/StateMachine.h"
#include "core/UserSettings.h"
#include "platform/Display.h"
#include "platform/Log.h"
#include "platform/PositionSource.h"
#include "platform/Toolkit.h"
#include "rules/HoleDistances.h"
#include "rules/TimeStamp.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QIcon>
#include <QListWidgetItem>
#include <QPen>
#include <QScrollBar>

using namespace GameConstants;
using PositionRequests::Event;
using ShotTracking::Moment;

namespace {

// The green view: the picture's top edge, and the markers on the centre line relative
// to it (the picture is drawn to put its green's back, centre and front there).
constexpr qreal GREEN_TOP = 185;
constexpr qreal CENTRE_MARKER_Y = GREEN_TOP + 335;
constexpr qreal BACK_MARKER_Y = CENTRE_MARKER_Y - 75;
constexpr qreal FRONT_MARKER_Y = CENTRE_MARKER_Y + 75;
constexpr qreal MARKER_RADIUS = 5;
constexpr qreal LINE_LENGTH = 50;
constexpr qreal CENTRE_STROKE = 30;
constexpr qreal MESSAGE_Y = 350;

constexpr qreal LIST_SCALE = 1.4;
constexpr qreal POINT_LIST_HEIGHT = 675;
constexpr qreal CLUB_LIST_TOP = 190;
constexpr qreal CLUB_LIST_HEIGHT = 670;
constexpr qreal CLUB_LIST_WIDTH = 250; // 350 points on the stage

// The Track view's right column, beside the club list.
constexpr qreal TRACK_LEFT = CLUB_LIST_WIDTH * LIST_SCALE;
constexpr qreal TRACK_WIDTH = STAGE_WIDTH - TRACK_LEFT;
constexpr qreal TRACK_BUTTON_WIDTH = TRACK_WIDTH - 10;
constexpr qreal TRACK_BUTTON_HEIGHT = 97;
// "Start Tracking" (and "Stop and Save" in its place) stands on the right above the
// menu bar, as high as "Cancel - Discard" under it needs to end 10 above the bar.
constexpr qreal CANCEL_GAP = 20;
constexpr qreal START_BUTTON_Y =
    Chrome::MENU_BAR_TOP - 10 - TRACK_BUTTON_HEIGHT - CANCEL_GAP - TRACK_BUTTON_HEIGHT;

constexpr qreal UNIT_BUTTON_SIZE = 52;

// The largest label size up to `size` at which the label fits the width.
int fittedSize(const QString& label, int size, qreal width) {
    while (size > 12 && QFontMetricsF(Stage::font(size)).horizontalAdvance(label) > width)
        --size;
    return size;
}

// Setting a text redraws its field: leave a field alone when its text stays.
void setText(Stage::TextField* field, const QString& text) {
    if (field->text() != text) field->setText(text);
}

QPen blackPen() {
    QPen pen(Qt::black, 5);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

} // namespace

Distances::Distances(StateMachine* state) : Screen(state) {}

Distances::~Distances() = default;

void Distances::init() {
    m_storedInterval = UserSettings::gpsUpdateInterval.get();
    Chrome::background(this, 99);
    startListening();
    CurrentHoleCoords = HoleDistances::FindHoleCoordinates(state->currentRound);
    buildTrackView();

    m_holeBar = std::make_unique<Chrome::HoleBar>(this, [this] { onHoleStepped(); });
    const bool scored = state->playMode == DISTANCE_AND_SCORE;
    Chrome::InRoundBarOptions bar;
    bar.own = Chrome::Slot::Gps;
    if (!scored) bar.greyed = {Chrome::Slot::Score, Chrome::Slot::Stats, Chrome::Slot::Card};
    bar.navigate = [this](int code) { leaveFor(code); };
    Chrome::inRoundMenuBar(this, bar);

    tabBar = new Toolkit::TabBar(
        {QStringLiteral("List View"), QStringLiteral("Green"), QStringLiteral("Track")},
        STAGE_WIDTH);
    tabBar->setCurrentIndex(COORDINATES_LIST_VIEW);
    Toolkit::place(tabBar, layer(), QPointF(0, Chrome::TITLE_BAR_HEIGHT));
    connect(tabBar, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0) tabBar_changeHandler(index);
    });

    addUnitButton();
    InitiateGraphicalPresentation();
    showView();
}

void Distances::destroy() {
    // No update may reach a screen that is gone, whichever way it went.
    stopListening();
    Screen::destroy();
}

// --- Position updates ------------------------------------------------------------------

void Distances::startListening() {
    PositionSource* source = state->positionSource();
    if (!source || m_listening) return;
    source->setUpdateInterval(PositionRequests::FIRST_UPDATE_MS);
    m_listening = connect(source, &PositionSource::positionUpdated, this,
                          &Distances::geolocationUpdateHandler);
    source->start();
}

void Distances::stopListening() {
    if (!m_listening) return;
    disconnect(m_listening);
    m_listening = {};
    // Nothing else shows positions: the service may sleep until this screen is back.
    if (PositionSource* source = state->positionSource()) source->stop();
}

void Distances::requestAfter(Event event) {
    const auto interval = PositionRequests::intervalAfter(event, m_storedInterval);
    if (!interval || !m_listening) return;
    state->positionSource()->setUpdateInterval(*interval);
}

void Distances::geolocationUpdateHandler(double latitude, double longitude) {
    requestAfter(Event::PositionUpdate);
    if (!HoleDistances::CalculateDistances(CurrentHoleCoords, latitude, longitude, state->unit))
        return; // a fix without a position is no update
    switch (gpsPresentationMode) {
    case COORDINATES_LIST_VIEW:
        DisplayDistances();
        break;
    case COORDINATES_GRAPHIC_VIEW:
        PlotCoordinates();
        break;
    case SHOT_TRACK_VIEW:
        trackingStep(latitude, longitude);
        break;
    }
}

// --- Hole bar, view tabs, unit button -------------------------------------------------

void Distances::onHoleStepped() {
    // The bar has shown the new hole; its distances come with the update asked for here.
    CurrentHoleCoords = HoleDistances::FindHoleCoordinates(state->currentRound);
    requestAfter(Event::HoleStep);
}

void Distances::addUnitButton() {
    m_unitButton = new Stage::Button(Assets::tarvik.get("score_indicator_green"),
                                     state->unitLabel.toUpper(), 40, WHITE_COLOR, layer());
    m_unitButton->setSize(QSizeF(UNIT_BUTTON_SIZE, UNIT_BUTTON_SIZE));
    // Left of the hole number, above the par label.
    m_unitButton->setPos(STAGE_WIDTH / 2.0 - 45 - UNIT_BUTTON_SIZE, 4);
    Chrome::onTap(m_unitButton, this, [this] { onToggleUnit(); });
}

void Distances::onToggleUnit() {
    // The stored setting decides; the next update shows the new unit.
    const DistanceViews::UnitChoice choice = DistanceViews::toggledUnit(UserSettings::unit.get());
    state->storeUnit(choice.storedMetres);
    m_unitButton->setLabel(choice.buttonLabel);
}

void Distances::tabBar_changeHandler(int index) {
    gpsPresentationMode = index;
    m_drawnPlot.reset(); // the green view is drawn afresh by the next update
    if (index == SHOT_TRACK_VIEW) showControls(Moment::ViewOpened);
    showView();
    requestAfter(Event::TabChanged);
}

// Shows the elements of the view on display and hides the others'.
void Distances::showView() {
    const bool list = gpsPresentationMode == COORDINATES_LIST_VIEW;
    const bool green = gpsPresentationMode == COORDINATES_GRAPHIC_VIEW;
    const bool track = gpsPresentationMode == SHOT_TRACK_VIEW;
    m_pointList->graphicsProxyWidget()->setVisible(list && !m_pointListEmptied);

    // The green view's elements show only once an update has drawn them.
    if (!green || !m_drawnPlot) {
        for (QGraphicsItem* item : std::initializer_list<QGraphicsItem*>{
                 m_green, m_message, m_frontDistance, m_centreDistance, m_backDistance,
                 m_frontMarker, m_centreMarker, m_backMarker, m_frontLine, m_centreLine,
                 m_backLine})
            item->setVisible(false);
    }

    if (m_clubList) m_clubList->graphicsProxyWidget()->setVisible(track);
    m_caption->setVisible(track);
    m_startTracking->setVisible(track && m_controls.startShown);
    m_stopTracking->setVisible(track && m_controls.stopShown);
    m_cancelTracking->setVisible(track && m_controls.stopShown);
    m_measuredDistance->setVisible(track && m_controls.stopShown);
}

// --- List view and green view ------------------------------------------------------------

void Distances::InitiateGraphicalPresentation() {
    m_green = new Stage::Image(Assets::greenTexture, layer());
    m_green->setPos(0, GREEN_TOP);

    auto marker = [this](qreal y) {
        auto* item = new QGraphicsEllipseItem(STAGE_WIDTH / 2.0 - MARKER_RADIUS, y - MARKER_RADIUS,
                                              2 * MARKER_RADIUS, 2 * MARKER_RADIUS, layer());
        item->setBrush(Qt::black);
        item->setPen(Qt::NoPen);
        return item;
    };
    auto line = [this](qreal x1, qreal y1, qreal x2, qreal y2) {
        auto* item = new QGraphicsLineItem(x1, y1, x2, y2, layer());
        item->setPen(blackPen());
        return item;
    };
    const qreal mid = STAGE_WIDTH / 2.0;
    m_backLine = line(mid, BACK_MARKER_Y, mid, BACK_MARKER_Y - LINE_LENGTH);
    m_frontLine = line(mid, FRONT_MARKER_Y, mid, FRONT_MARKER_Y + LINE_LENGTH);
    m_centreLine = line(mid, CENTRE_MARKER_Y, mid + CENTRE_STROKE, CENTRE_MARKER_Y);
    m_backMarker = marker(BACK_MARKER_Y);
    m_centreMarker = marker(CENTRE_MARKER_Y);
    m_frontMarker = marker(FRONT_MARKER_Y);

    const qreal textHeight = 70;
    m_backDistance = Chrome::centredLine(this, QString(), BACK_MARKER_Y - LINE_LENGTH - textHeight,
                                         55, textHeight);
    m_backDistance->setBold(true);
    m_frontDistance =
        Chrome::centredLine(this, QString(), FRONT_MARKER_Y + LINE_LENGTH, 55, textHeight);
    m_frontDistance->setBold(true);
    m_centreDistance = Chrome::textIn(
        this, QString(), QRectF(mid + CENTRE_STROKE + 10, CENTRE_MARKER_Y - 30, 250, 60), 45,
        WHITE_COLOR, Qt::AlignLeft | Qt::AlignVCenter);
    m_centreDistance->setBold(true);
    m_message = Chrome::centredLine(this, DistanceViews::NO_COORDINATES_MESSAGE, MESSAGE_Y, 24, 40);

    // The point list with its first rows, one point under the tab bar, across the stage.
    const qreal top = tabBar->graphicsProxyWidget()->y() + tabBar->height() + 1;
    m_pointList = Chrome::iconList(this, {},
                                   {.scale = LIST_SCALE,
                                    .top = top,
                                    .height = POINT_LIST_HEIGHT,
                                    .width = STAGE_WIDTH / LIST_SCALE});
    connect(m_pointList, &Toolkit::IconList::changed, this, [this] { CoordinateListEvent(); });
    showRows(DistanceViews::firstRows(CurrentHoleCoords, state->unitLabel));
}

// The picture of a row's icon; a row without one keeps the icon's room, so that every
// text starts in one column.
QPixmap Distances::iconPicture(const QString& name) const {
    if (!name.isEmpty()) return Assets::tarvik.get(name).pixmap();
    static const QPixmap noIcon = [] {
        const QPixmap like = Assets::tarvik.get(QStringLiteral("center")).pixmap();
        QPixmap blank(like.size());
        blank.setDevicePixelRatio(like.devicePixelRatio());
        blank.fill(Qt::transparent);
        return blank;
    }();
    return noIcon;
}

// One icon per picture, so that its scaled copy is made once, not at every update.
QIcon Distances::icon(const QString& name) {
    auto it = m_icons.find(name);
    if (it == m_icons.end()) it = m_icons.insert(name, QIcon(iconPicture(name)));
    return *it;
}

void Distances::showRows(const QList<DistanceViews::PointRow>& rows) {
    if (rows.size() == m_pointList->count() && m_pointList->selectedItems().isEmpty()) {
        // Same rows, none chosen: only the rows whose text or icon changed are touched. (A
        // chosen row would stay lit on another point once the rows are ordered again.)
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QListWidgetItem* item = m_pointList->item(int(i));
            const DistanceViews::PointRow& row = rows.at(i);
            if (item->text() != row.text) item->setText(row.text);
            if (i >= m_drawnRows.size() || m_drawnRows.at(i).icon != row.icon)
                item->setIcon(icon(row.icon));
        }
    } else {
        QList<Toolkit::IconListItem> items;
        items.reserve(rows.size());
        for (const DistanceViews::PointRow& row : rows)
            items.append({row.text, iconPicture(row.icon)});
        m_pointList->setItems(items);
        // The rows must be laid out before the scroll range can take the kept position.
        m_pointList->doItemsLayout();
    }
    m_drawnRows = rows;
    m_pointList->verticalScrollBar()->setValue(state->currentVerticalScrollPosition);
}

void Distances::DisplayDistances() {
    state->currentVerticalScrollPosition = m_pointList->verticalScrollBar()->value();
    const bool emptied = CurrentHoleCoords.isEmpty();
    if (emptied != m_pointListEmptied) {
        m_pointListEmptied = emptied;
        showView();
    }
    if (emptied) return;
    const QList<DistanceViews::PointRow> rows =
        DistanceViews::DisplayDistances(CurrentHoleCoords, state->unitLabel);
    if (rows != m_drawnRows) showRows(rows);
}

void Distances::PlotCoordinates() {
    const DistanceViews::GreenPlot plot =
        DistanceViews::PlotCoordinates(CurrentHoleCoords, state->unitLabel);
    if (m_drawnPlot == plot) return;
    m_drawnPlot = plot;
    m_green->setVisible(plot.pictureShown);
    m_message->setVisible(!plot.pictureShown);
    const QString& unit = plot.unitLabel;
    auto show = [&unit](std::optional<int> distance, Stage::TextField* text, QGraphicsItem* marker,
                        QGraphicsItem* line) {
        if (distance) setText(text, QString::number(*distance) + QLatin1Char(' ') + unit);
        text->setVisible(distance.has_value());
        marker->setVisible(distance.has_value());
        line->setVisible(distance.has_value());
    };
    show(plot.front, m_frontDistance, m_frontMarker, m_frontLine);
    show(plot.centre, m_centreDistance, m_centreMarker, m_centreLine);
    show(plot.back, m_backDistance, m_backMarker, m_backLine);
}

void Distances::CoordinateListEvent() {
    state->currentVerticalScrollPosition = m_pointList->verticalScrollBar()->value();
}

// --- Track view ---------------------------------------------------------------------------

void Distances::buildTrackView() {
    m_caption = Chrome::textIn(this, QStringLiteral("Select Club"),
                               QRectF(TRACK_LEFT, CLUB_LIST_TOP, TRACK_WIDTH, 150), 36);
    m_caption->setMultiline(true);
    m_measuredDistance = Chrome::textIn(
        this, QStringLiteral("0"), QRectF(TRACK_LEFT, CLUB_LIST_TOP + 150, TRACK_WIDTH, 90), 60);
    m_measuredDistance->setBold(true);

    auto button = [this](const char* name, const QString& label, int size, qreal y) {
        auto* b = new Stage::Button(Assets::tarvik.get(name), label,
                                    fittedSize(label, size, TRACK_BUTTON_WIDTH - 20), WHITE_COLOR,
                                    layer());
        b->setSize(QSizeF(TRACK_BUTTON_WIDTH, TRACK_BUTTON_HEIGHT));
        b->setPos(TRACK_LEFT + (TRACK_WIDTH - TRACK_BUTTON_WIDTH) / 2, y);
        return b;
    };
    m_startTracking = button("btn_green", QStringLiteral("Start Tracking"), 42, START_BUTTON_Y);
    m_stopTracking = button("btn_red", QStringLiteral("Stop and Save"), 32, START_BUTTON_Y);
    m_cancelTracking = button("btn_black", QStringLiteral("Cancel - Discard"), 30,
                              START_BUTTON_Y + TRACK_BUTTON_HEIGHT + CANCEL_GAP);
    Chrome::onTap(m_startTracking, this, [this] { onStartTracking(); });
    Chrome::onTap(m_stopTracking, this, [this] { onStopTracking(); });
    Chrome::onTap(m_cancelTracking, this, [this] { onCancelTracking(); });

    const ShotTracking::Measurement running = measurement();
    m_controls = {false, running.inProgress};
    if (running.inProgress)
        m_measuredDistance->setText(ShotTracking::measuredText(
            ShotTracking::measuredDistance(running.start, running.current, state->unit),
            state->unitLabel));
    ListClubs();
}

void Distances::ListClubs() {
    statement(QStringLiteral("SELECT * FROM clubsTable ORDER BY clubsTable.distance DESC"), {},
              [this](const SqlResult& result) { clubsResultHandler(result); },
              {.onFailure = [](const Failure& failure) {
                  qCDebug(lcSql).noquote() << "Reading the golf bag failed:" << failure.message;
              }});
}

void Distances::clubsResultHandler(const SqlResult& result) {
    if (!result.rows || result.rows->isEmpty()) {
        m_configureClubs =
            Chrome::choiceButton(this, QStringLiteral("Configure Clubs in GolfBag"),
                                 Chrome::choiceFootY(), [this] { onConfigureClubs(); });
        return;
    }
    QList<ClubBag::ClubRow> rows;
    for (const QVariantMap& row : *result.rows)
        rows.append({row.value(QStringLiteral("club")).toString(),
                     row.value(QStringLiteral("model")).toString(),
                     row.value(QStringLiteral("manufacturer")).toString(),
                     row.value(QStringLiteral("distance")).toString()});
    m_clubs = ClubBag::orderClubs(rows);
    QStringList labels;
    for (const ClubBag::ClubRow& club : m_clubs)
        labels.append(club.club);
    m_clubList = Chrome::iconList(this, Chrome::iconRows(labels, QStringLiteral("clubsIcon")),
                                  {.scale = LIST_SCALE,
                                   .top = CLUB_LIST_TOP,
                                   .height = CLUB_LIST_HEIGHT,
                                   .width = CLUB_LIST_WIDTH});
    connect(m_clubList, &Toolkit::IconList::changed, this,
            [this](int index) { list_changeHandler(index); });
    showView();
}

void Distances::list_changeHandler(int index) {
    if (index < 0 || index >= m_clubs.size()) return;
    state->currentClub = m_clubs.at(index).club;
    setText(m_caption, QStringLiteral("\n\nDistance:"));
    showControls(Moment::ClubChosen);
}

void Distances::onStartTracking() {
    ShotTracking::Measurement m = measurement();
    ShotTracking::startTracking(m, m_pending);
    keep(m);
    trackingDistance = 0;
    setText(m_measuredDistance, QStringLiteral("0"));
    showControls(Moment::Started);
    requestAfter(Event::TrackingStarted);
}

void Distances::onStopTracking() {
    ShotTracking::Measurement m = measurement();
    ShotTracking::stopTracking(m, m_pending);
    keep(m);
    showControls(Moment::Stopped);
    requestAfter(Event::TrackingStopped);
}

void Distances::onCancelTracking() {
    ShotTracking::Measurement m = measurement();
    ShotTracking::cancelTracking(m, m_pending);
    keep(m);
    showControls(Moment::Cancelled);
}

void Distances::onConfigureClubs() {
    state->currentState = DISTANCES_STATE;
    leaveFor(GOLFBAG_STATE);
}

void Distances::trackingStep(double latitude, double longitude) {
    ShotTracking::Measurement m = measurement();
    const ShotTracking::StepResult step = ShotTracking::trackingStep(
        m, m_pending, {latitude, longitude}, state->unit, state->unitLabel);
    keep(m);
    trackingDistance = step.distance;
    setText(m_measuredDistance, ShotTracking::measuredText(step.distance, state->unitLabel));
    if (step.shot) {
        SaveTrackingInDatabase(*step.shot);
    } else if (step.stopWithoutStart) {
        qCDebug(lcSql).noquote() << "Shot Tracking not saved: the shot has no start position";
        showControls(Moment::ShotDone);
    }
}

// Once the stop position is taken the shot is stored, whatever the user does next.
void Distances::SaveTrackingInDatabase(const ShotTracking::Snapshot& shot) {
    const QString club = state->currentClub;
    statement(
        QStringLiteral("SELECT * FROM clubsTable WHERE club = ?"), {club},
        [this, shot, club](const SqlResult& result) { findclubsResultHandler(shot, club, result); },
        {.onFailure =
             [](const Failure& failure) {
                 qCDebug(lcSql).noquote()
                     << "Shot Tracking not saved: reading the club failed:" << failure.message;
             },
         .afterLeaving = AfterLeaving::Run});
}

void Distances::findclubsResultHandler(const ShotTracking::Snapshot& shot, const QString& club,
                                       const SqlResult& result) {
    if (!result.rows || result.rows->isEmpty()) {
        qCDebug(lcSql).noquote() << "Shot Tracking not saved: the golf bag has no club" << club;
        return;
    }
    const QVariantMap& clubRow = result.rows->first();
    const ShotTracking::ShotRow row = ShotTracking::shotRow(
        shot, state->currentRound, club, clubRow.value(QStringLiteral("model")).toString(),
        clubRow.value(QStringLiteral("manufacturer")).toString(),
        TimeStamp::text(QDateTime::currentDateTime()));
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (const auto& [name, value] : row.columns()) {
        names.append(name);
        marks.append(QStringLiteral("?"));
        values.append(value);
    }
    statement(QStringLiteral("REPLACE INTO shotTrackingTable (%1) VALUES (%2)")
                  .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
              values, [this](const SqlResult&) { insertTrackingResult(); },
              {.onFailure = [this](const Failure& failure) { insertTrackingError(failure); },
               .afterLeaving = AfterLeaving::Run});
}

void Distances::insertTrackingResult() {
    qCDebug(lcSql).noquote() << "Shot Tracking saved successfully in database";
    showControls(Moment::ShotDone);
}

void Distances::insertTrackingError(const Failure& failure) {
    qCDebug(lcSql).noquote() << "Shot Tracking save in database failed";
    qCDebug(lcSql).noquote() << "Error message:" << failure.message;
    qCDebug(lcSql).noquote() << "Details:" << failure.details;
    showControls(Moment::ShotDone);
}

void Distances::showControls(Moment moment) {
    if (!isShown()) return;
    m_controls = ShotTracking::controlsAfter(moment, state->shotTrackingInProgress,
                                             gpsPresentationMode == SHOT_TRACK_VIEW, m_controls);
    showView();
}

ShotTracking::Measurement Distances::measurement() const {
    ShotTracking::Measurement m;
    m.inProgress = state->shotTrackingInProgress;
    m.start = {state->startTrackingCoordinateLat, state->startTrackingCoordinateLong};
    m.current = {state->currentTrackingPositionLat, state->currentTrackingPositionLong};
    return m;
}

void Distances::keep(const ShotTracking::Measurement& m) {
    state->shotTrackingInProgress = m.inProgress;
    state->startTrackingCoordinateLat = m.start.latitude;
    state->startTrackingCoordinateLong = m.start.longitude;
    state->currentTrackingPositionLat = m.current.latitude;
    state->currentTrackingPositionLong = m.current.longitude;
}

// --- Exits -------------------------------------------------------------------------------

void Distances::leaveFor(int code) {
    stopListening();
    state->changeState(code);
}
