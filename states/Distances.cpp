/*
 * Turns position fixes into figures for the view on display: the point list, the picture of the
 * green or the shot measurement. init() builds the views; after that geolocationUpdateHandler()
 * receives each fix and passes it on according to gpsPresentationMode. Most user actions only
 * change what is held and ask through requestAfter() for a new interval, so their effect shows
 * with a later fix. The measurement itself lives in the StateMachine: measurement() copies it out
 * and keep() writes it back around each ShotTracking call. A finished shot is stored by two
 * statements in turn, one to read the club and one to write the shot.
 */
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

using namespace GameConstants;
using PositionRequests::Event;
using ShotTracking::Moment;

namespace {

// Also part of the button's x, so its right edge stays 45 left of the middle of the stage whatever
// the size.
constexpr qreal UNIT_BUTTON_SIZE = 52;

} // namespace

Distances::Distances(StateMachine* state) : Screen(state) {}

// Defined here because the header only forward-declares HoleBar, and the unique_ptr needs the
// complete type to delete it.
Distances::~Distances() = default;

void Distances::init() {
    m_storedInterval = UserSettings::gpsUpdateInterval.get();
    Chrome::background(this, 99);
    startListening();
    CurrentHoleCoords = HoleDistances::FindHoleCoordinates(state->currentRound);
    // Needed before InitiateGraphicalPresentation(), which builds the first list rows from these
    // points.
    buildTrackView();

    m_holeBar = std::make_unique<Chrome::HoleBar>(this, [this] { onHoleStepped(); });
    const bool scored = state->playMode == DISTANCE_AND_SCORE;
    Chrome::InRoundBarOptions bar;
    bar.own = Chrome::Slot::Gps;
    if (!scored) bar.greyed = {Chrome::Slot::Score, Chrome::Slot::Stats, Chrome::Slot::Card};
    // Goes through leaveFor() so that the position updates end before the state changes.
    bar.navigate = [this](int code) { leaveFor(code); };
    Chrome::inRoundMenuBar(this, bar);

    tabBar = new Toolkit::TabBar(
        {QStringLiteral("List View"), QStringLiteral("Green"), QStringLiteral("Track")},
        STAGE_WIDTH);
    tabBar->setCurrentIndex(COORDINATES_LIST_VIEW);
    Toolkit::place(tabBar, layer(), QPointF(0, Chrome::TITLE_BAR_HEIGHT));
    // Connected after the first index is set, so that setting it cannot run the handler while the
    // views are unbuilt. Qt reports -1 when no tab is current.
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
    // Set before start(), so the source does not begin with an interval left over from earlier
    // use.
    source->setUpdateInterval(PositionRequests::FIRST_UPDATE_MS);
    m_listening = connect(source, &PositionSource::positionUpdated, this,
                          &Distances::geolocationUpdateHandler);
    source->start();
}

// Runs twice when the screen is left through leaveFor() and then destroyed. The second call finds
// m_listening empty and returns.
void Distances::stopListening() {
    if (!m_listening) return;
    disconnect(m_listening);
    // The empty handle is what startListening() and requestAfter() read as "not listening".
    m_listening = {};
    // Nothing else shows positions: the service may sleep until this screen is back.
    if (PositionSource* source = state->positionSource()) source->stop();
}

void Distances::requestAfter(Event event) {
    const auto interval = PositionRequests::intervalAfter(event, m_storedInterval);
    // No interval means that the event leaves the current one in force. A live connection also
    // proves that there is a source, since startListening() connects only to a non-null one; the
    // next line relies on that.
    if (!interval || !m_listening) return;
    state->positionSource()->setUpdateInterval(*interval);
}

void Distances::geolocationUpdateHandler(double latitude, double longitude) {
    // Comes before the position test, so even a fix without a position moves the interval on.
    requestAfter(Event::PositionUpdate);
    if (!HoleDistances::CalculateDistances(CurrentHoleCoords, latitude, longitude, state->unit))
        return; // a fix without a position is no update
    // Only the view on display gets the fix. A measurement does not advance while another tab is
    // in front; it goes on with the first usable fix after the track tab returns.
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
    // Nothing is redrawn here, so the list and the picture are not left half changed: they are
    // filled from the new points when a fix arrives.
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
    // Set first, because showControls() and showView() both read it.
    gpsPresentationMode = index;
    m_greenView.hide(); // drawn afresh by the next update
    // This ends in showView() too, but only for the track tab and only while the screen is shown;
    // the call below serves the other tabs.
    if (index == SHOT_TRACK_VIEW) showControls(Moment::ViewOpened);
    showView();
    requestAfter(Event::TabChanged);
}

// Shows the elements of the view on display and hides the others'. (The green view's
// elements are hidden at each change of tab and show once an update has drawn them.)
void Distances::showView() {
    m_pointList.show(gpsPresentationMode == COORDINATES_LIST_VIEW);
    m_trackView.show(gpsPresentationMode == SHOT_TRACK_VIEW, m_controls);
}

// --- List view and green view ------------------------------------------------------------

void Distances::InitiateGraphicalPresentation() {
    // Call this after init() has placed the tab bar: the list's top is taken from the bar's proxy
    // widget, which does not exist before that.
    m_greenView.build(this);
    m_greenView.hide();
    // The point list with its first rows, one point under the tab bar.
    const qreal top = tabBar->graphicsProxyWidget()->y() + tabBar->height() + 1;
    // The scroll position is kept in the StateMachine, so the list can open where it stood on an
    // earlier visit.
    m_pointList.build(this, top, DistanceViews::firstRows(CurrentHoleCoords, state->unitLabel),
                      state->currentVerticalScrollPosition);
    connect(m_pointList.list(), &Toolkit::IconList::changed, this,
            [this] { CoordinateListEvent(); });
}

void Distances::DisplayDistances() {
    // Read before the rows are updated, then handed to update() along with the new rows.
    state->currentVerticalScrollPosition = m_pointList.scrollPosition();
    const bool emptied = CurrentHoleCoords.isEmpty();
    // The view is switched only when the hole changes between having points and having none, not
    // at each fix.
    if (emptied != m_pointList.isEmptied()) {
        m_pointList.setEmptied(emptied);
        showView();
    }
    if (emptied) return;
    m_pointList.update(DistanceViews::DisplayDistances(CurrentHoleCoords, state->unitLabel),
                       state->currentVerticalScrollPosition);
}

void Distances::PlotCoordinates() {
    m_greenView.draw(DistanceViews::PlotCoordinates(CurrentHoleCoords, state->unitLabel));
}

void Distances::CoordinateListEvent() {
    state->currentVerticalScrollPosition = m_pointList.scrollPosition();
}

// --- Track view ---------------------------------------------------------------------------

void Distances::buildTrackView() {
    m_trackView.build(this, {.start = [this] { onStartTracking(); },
                             .stop = [this] { onStopTracking(); },
                             .cancel = [this] { onCancelTracking(); }});
    // The measurement may have been started on an earlier visit, as it outlives this screen. Its
    // distance is then shown at once, without waiting for a fix.
    const ShotTracking::Measurement running = measurement();
    m_controls = {false, running.inProgress};
    if (running.inProgress)
        m_trackView.setMeasured(ShotTracking::measuredText(
            ShotTracking::measuredDistance(running.start, running.current, state->unit),
            state->unitLabel));
    ListClubs();
}

void Distances::ListClubs() {
    // The statement's order is only provisional: clubsResultHandler() passes the rows through
    // ClubBag::orderClubs() before they are listed.
    statement(QStringLiteral("SELECT * FROM clubsTable ORDER BY clubsTable.distance DESC"), {},
              [this](const SqlResult& result) { clubsResultHandler(result); },
              {.onFailure = [](const Failure& failure) {
                  qCDebug(lcSql).noquote() << "Reading the golf bag failed:" << failure.message;
              }});
}

void Distances::clubsResultHandler(const SqlResult& result) {
    // With no clubs the list is not built and m_clubs stays empty; the track view offers the way
    // to the golf bag instead.
    if (!result.rows || result.rows->isEmpty()) {
        m_trackView.offerGolfBag(this, [this] { onConfigureClubs(); });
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
    // Labels are taken from the ordered clubs, so a list index is also an index into m_clubs.
    // list_changeHandler() depends on this match.
    for (const ClubBag::ClubRow& club : m_clubs)
        labels.append(club.club);
    connect(m_trackView.listClubs(this, labels), &Toolkit::IconList::changed, this,
            [this](int index) { list_changeHandler(index); });
    // The rows can arrive after init() has finished, so the new list must be shown or hidden to
    // suit the tab now in front.
    showView();
}

void Distances::list_changeHandler(int index) {
    if (index < 0 || index >= m_clubs.size()) return;
    // Read again only when the shot is stored, so a club chosen during the measurement replaces
    // the earlier choice.
    state->currentClub = m_clubs.at(index).club;
    m_trackView.setCaption(QStringLiteral("\n\nDistance:"));
    showControls(Moment::ClubChosen);
}

void Distances::onStartTracking() {
    ShotTracking::Measurement m = measurement();
    // The button press supplies no position. The request is held in m_pending, and trackingStep()
    // passes it to the rules with the next fix.
    ShotTracking::startTracking(m, m_pending);
    keep(m);
    trackingDistance = 0;
    m_trackView.setMeasured(QStringLiteral("0"));
    showControls(Moment::Started);
    requestAfter(Event::TrackingStarted);
}

void Distances::onStopTracking() {
    ShotTracking::Measurement m = measurement();
    // The shot is not stored here: that waits until trackingStep() gets a finished shot back from
    // the rules.
    ShotTracking::stopTracking(m, m_pending);
    keep(m);
    showControls(Moment::Stopped);
    requestAfter(Event::TrackingStopped);
}

void Distances::onCancelTracking() {
    ShotTracking::Measurement m = measurement();
    ShotTracking::cancelTracking(m, m_pending);
    keep(m);
    // No interval is asked for here; the next fix does so itself.
    showControls(Moment::Cancelled);
}

void Distances::onConfigureClubs() {
    // The golf bag's "Back" changes to the state held here, which brings the user back to this
    // screen.
    state->currentState = DISTANCES_STATE;
    leaveFor(GOLFBAG_STATE);
}

void Distances::trackingStep(double latitude, double longitude) {
    ShotTracking::Measurement m = measurement();
    const ShotTracking::StepResult step = ShotTracking::trackingStep(
        m, m_pending, {latitude, longitude}, state->unit, state->unitLabel);
    // Written back before the result is acted on, because showControls() reads the progress flag
    // from the StateMachine and not from this copy.
    keep(m);
    trackingDistance = step.distance;
    m_trackView.setMeasured(ShotTracking::measuredText(step.distance, state->unitLabel));
    if (step.shot) {
        SaveTrackingInDatabase(*step.shot);
    } else if (step.stopWithoutStart) {
        // No statement will follow to report an end, so the controls are moved on here.
        qCDebug(lcSql).noquote() << "Shot Tracking not saved: the shot has no start position";
        showControls(Moment::ShotDone);
    }
}

// Once the stop position is taken the shot is stored, whatever the user does next.
void Distances::SaveTrackingInDatabase(const ShotTracking::Snapshot& shot) {
    // Copied now and captured by value with the shot: the user may choose another club before the
    // result arrives.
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
    // The club may have been deleted from the bag since it was chosen; its model and manufacturer
    // are then not to be had.
    if (!result.rows || result.rows->isEmpty()) {
        qCDebug(lcSql).noquote() << "Shot Tracking not saved: the golf bag has no club" << club;
        return;
    }
    const QVariantMap& clubRow = result.rows->first();
    // The time is that of storing, after the club has been read, not that of either button press.
    const ShotTracking::ShotRow row = ShotTracking::shotRow(
        shot, state->currentRound, club, clubRow.value(QStringLiteral("model")).toString(),
        clubRow.value(QStringLiteral("manufacturer")).toString(),
        TimeStamp::text(QDateTime::currentDateTime()));
    // The three lists grow together, so each column has one mark and one value in the same place.
    // Two columns a and b would give "(a,b) VALUES (?,?)".
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (const auto& [name, value] : row.columns()) {
        names.append(name);
        marks.append(QStringLiteral("?"));
        values.append(value);
    }
    // REPLACE takes the place of a row with the same unique key, where a plain INSERT would fail.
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
    // The controls move on as after a success; the failure itself goes only to the log.
    showControls(Moment::ShotDone);
}

void Distances::showControls(Moment moment) {
    // The result of a save can arrive after the user has left, and there are then no controls to
    // change.
    if (!isShown()) return;
    // The previous controls are an input as well, so the outcome depends on what was shown before.
    // Call keep() first if the measurement has changed.
    m_controls = ShotTracking::controlsAfter(moment, state->shotTrackingInProgress,
                                             gpsPresentationMode == SHOT_TRACK_VIEW, m_controls);
    showView();
}

// Returns a copy: changes to it are lost unless keep() follows.
ShotTracking::Measurement Distances::measurement() const {
    ShotTracking::Measurement m;
    m.inProgress = state->shotTrackingInProgress;
    m.start = {state->startTrackingCoordinateLat, state->startTrackingCoordinateLong};
    m.current = {state->currentTrackingPositionLat, state->currentTrackingPositionLong};
    return m;
}

// m_pending is not written here; it belongs to the screen and not to the StateMachine.
void Distances::keep(const ShotTracking::Measurement& m) {
    state->shotTrackingInProgress = m.inProgress;
    state->startTrackingCoordinateLat = m.start.latitude;
    state->startTrackingCoordinateLong = m.start.longitude;
    state->currentTrackingPositionLat = m.current.latitude;
    state->currentTrackingPositionLong = m.current.longitude;
}

// --- Exits -------------------------------------------------------------------------------

void Distances::leaveFor(int code) {
    // Stopped before the change of state, so no fix can arrive in the middle of it.
    stopListening();
    state->changeState(code);
}
