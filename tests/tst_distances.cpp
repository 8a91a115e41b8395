// The distance screen driven as a golfer would, with the position fixes pushed by hand:
// the intervals it asks for, the list and green views, the unit button, the hole bar,
// shot tracking into shotTrackingTable, the exits and its one position listener.
#include "Harness.h"

#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "core/Tarvik.h"
#include "core/UserSettings.h"
#include "device/NmeaLog.h"
#include "platform/Display.h"
#include "platform/PositionSource.h"
#include "platform/StageView.h"
#include "platform/Toolkit.h"
#include "rules/CourseLoader.h"
#include "rules/DistanceViews.h"
#include "rules/RoundReset.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <limits>

using namespace GameConstants;

namespace {

const QString USER = QStringLiteral("4712345678");

// The device stands at (-33, 19); every point lies due south of it, so its distance is
// its offset in latitude: 0.00126 degrees are 140 m (153 y), 0.00154 are 171 m (187 y),
// 0.0009 are 100 m (109 y), 0.002 are 222 m, 0.01 are 1113 m (1217 y).
constexpr double HERE_LAT = -33;
constexpr double HERE_LON = 19;

struct Point {
    int hole; // from 0
    const char* object;
    const char* on;
    const char* side;
    const char* description;
    double southOffset;
};

// Hole 1: the green's front and back and a fairway bunker (an "other" point); hole 2: the
// green's centre only; holes 3 to 18: nothing. Latitudes are stored unsigned with "S".
void craftedCourse(RoundData& round) {
    RoundReset::resetRoundData(round);
    round.courseName = QStringLiteral("Crafted Links");
    round.roundkey = QStringLiteral("1700000000000");
    round.numberOfHoles = 18;
    round.course.numberOfHoles = 18;
    round.course.par[0] = HoleValue(QStringLiteral("4"));
    round.course.index[0] = HoleValue(QStringLiteral("7"));
    round.course.par[1] = HoleValue(QStringLiteral("3"));
    round.course.index[1] = HoleValue(QStringLiteral("12"));
    const Point points[] = {
        {0, "green", "front", "middle", "", 0.00126},
        {0, "other", "", "right", "Fairway bunker", 0.0009},
        {0, "green", "back", "middle", "", 0.00154},
        {1, "green", "center", "middle", "", 0.002},
    };
    int k = 0;
    for (const Point& p : points) {
        CourseCoordinates& c = round.course.courseCoords[size_t(k++)];
        c.coordinateHoleNumber = p.hole;
        c.coordinateObject = QString::fromLatin1(p.object);
        c.coordinateOnObject = QString::fromLatin1(p.on);
        c.coordinateSideFW = QString::fromLatin1(p.side);
        c.coordinateDescription = QString::fromLatin1(p.description);
        c.coordinateLat = -HERE_LAT + p.southOffset;
        c.coordinateLatNS = QStringLiteral("S");
        c.coordinateLong = HERE_LON;
        c.coordinateLongEW = QStringLiteral("E");
    }
    round.course.numberOfCoordinates = k;
    round.currentHole = 1;
}

// A sample course of the portal stand-in, loaded as the course choice loads it.
void sampleCourse(Harness& h, const QString& name) {
    RoundData& round = h.root()->currentRound;
    RoundReset::resetRoundData(round);
    QVERIFY(CourseLoader::loadCourse(round, name, h.sampleCourseText(name)).loaded);
    round.currentHole = 1;
}

void addClub(Harness& h, const QString& club, const QString& model, const QString& maker,
             const QString& distance) {
    h.addClub(club, model, maker, distance);
}

Toolkit::TabBar* viewTabs(Harness& h) {
    const auto tabs = h.widgets<Toolkit::TabBar>();
    return tabs.isEmpty() ? nullptr : tabs.first();
}

void tapTab(Harness& h, int index) {
    Toolkit::TabBar* tabs = viewTabs(h);
    QVERIFY(tabs);
    h.tap(tabs->graphicsProxyWidget()->mapToScene(QRectF(tabs->tabRect(index)).center()));
}

// The point list: the list under the tab bar that spans the stage.
Toolkit::IconList* pointList(Harness& h) {
    for (Toolkit::IconList* list : h.lists())
        if (list->graphicsProxyWidget()->x() == 0 &&
            list->graphicsProxyWidget()->sceneBoundingRect().width() > 600)
            return list;
    return nullptr;
}

// Pushes a fix and lets the screen settle (the quick updates it asks for come from here).
void fix(Harness& h, double latitude, double longitude) {
    h.positions()->push(latitude, longitude);
    QCoreApplication::processEvents();
}

void openOn(Harness& h, void (*course)(RoundData&)) {
    h.startLoggedIn(USER);
    course(h.root()->currentRound);
    h.open(DISTANCES_STATE);
    QCOMPARE(h.screen(), DISTANCES_STATE);
}

} // namespace

class DistancesTest : public QObject {
    Q_OBJECT
private slots:
    void intervalsFollowEachAction() {
        Harness h;
        h.startLoggedIn(USER);
        UserSettings::gpsUpdateInterval.set(3);
        addClub(h, "Driver", "D1", "Acme", "230");
        craftedCourse(h.root()->currentRound);
        h.open(DISTANCES_STATE);
        FakePositionSource* source = h.positions();
        QVERIFY(source->isActive());
        QCOMPARE(source->updateInterval(), 1000);

        int requests = source->requests();
        // Each step: what the user or the device does, and the interval it asks for
        // (0: no request at all).
        auto expect = [&](const char* what, std::function<void()> act, int interval) {
            act();
            h.settle(10);
            const int asked = source->requests() - requests;
            requests = source->requests();
            if (interval == 0) {
                QVERIFY2(asked == 0, what);
            } else {
                QVERIFY2(asked >= 1, what);
                QVERIFY2(source->updateInterval() == interval, what);
            }
        };
        expect(
            "update", [&] { fix(h, HERE_LAT, HERE_LON); }, 3000);
        expect(
            "tab change", [&] { tapTab(h, 1); }, 10);
        expect(
            "update", [&] { fix(h, HERE_LAT, HERE_LON); }, 3000);
        expect(
            "hole step", [&] { QVERIFY(h.tapButton(">")); }, 10);
        expect(
            "unit button", [&] { QVERIFY(h.tapButton("M")); }, 0);
        expect(
            "track tab", [&] { tapTab(h, 2); }, 10);
        QVERIFY(h.waitForList());
        expect(
            "club chosen", [&] { QVERIFY(h.tapRowLabelled("Driver")); }, 0);
        expect(
            "start", [&] { QVERIFY(h.tapButton("Start Tracking")); }, 10);
        expect(
            "update", [&] { fix(h, HERE_LAT, HERE_LON); }, 3000);
        expect(
            "cancel", [&] { QVERIFY(h.tapButton("Cancel - Discard")); }, 0);
        expect(
            "start", [&] { QVERIFY(h.tapButton("Start Tracking")); }, 10);
        expect(
            "stop", [&] { QVERIFY(h.tapButton("Stop and Save")); }, 10);
    }

    void listViewShowsTheHoleFarthestFirst() {
        Harness h;
        openOn(h, craftedCourse);
        QVERIFY(h.shows("1"));
        QVERIFY(h.shows("Par: 4"));
        QVERIFY(h.shows("Hcp: 7"));
        Toolkit::IconList* list = pointList(h);
        QVERIFY(list);
        // Before any fix: stored order, object first.
        QCOMPARE(h.rows(list), (QStringList{"green - 0 m", "Fairway bunker - 0 m", "green - 0 m"}));

        fix(h, HERE_LAT, HERE_LON);
        QCOMPARE(h.rows(list),
                 (QStringList{"171 m - GREEN", "140 m - GREEN", "100 m - FAIRWAY BUNKER"}));

        // The unit switches the store and the root at once, the rows at the next update.
        QVERIFY(h.tapButton("M"));
        QVERIFY(h.shows("Y"));
        QCOMPARE(UserSettings::unit.get(), false);
        QCOMPARE(h.root()->unitLabel, QString("y"));
        QCOMPARE(h.rows(list).first(), QString("171 m - GREEN"));
        fix(h, HERE_LAT, HERE_LON);
        QCOMPARE(h.rows(list),
                 (QStringList{"187 y - GREEN", "153 y - GREEN", "109 y - FAIRWAY BUNKER"}));
        QVERIFY(h.tapButton("Y"));
        QCOMPARE(UserSettings::unit.get(), true);

        // The hole bar steps in place; the new hole's rows come with the next update.
        QVERIFY(h.tapButton(">"));
        QVERIFY(h.shows("2"));
        QVERIFY(h.shows("Par: 3"));
        QVERIFY(h.shows("Hcp: 12"));
        QCOMPARE(h.root()->currentRound.currentHole, 2.0);
        QCOMPARE(h.rows(list).size(), 3);
        fix(h, HERE_LAT, HERE_LON);
        QCOMPARE(h.rows(list), QStringList{"222 m - GREEN"});

        // A hole without points: no list at all after the next update.
        QVERIFY(h.tapButton("<"));
        QVERIFY(h.tapButton("<"));
        QVERIFY(h.shows("18"));
        QVERIFY(h.shows("Par: -"));
        fix(h, HERE_LAT, HERE_LON);
        QVERIFY(!pointList(h));
        QCOMPARE(h.screen(), DISTANCES_STATE);
    }

    void greenViewShowsFrontCentreAndBack() {
        Harness h;
        openOn(h, craftedCourse);
        tapTab(h, 1);
        QVERIFY(!pointList(h));
        // Nothing is drawn before a fix arrives.
        QVERIFY(!h.shows("140 m"));
        QVERIFY(!h.shows(DistanceViews::NO_COORDINATES_MESSAGE));
        fix(h, HERE_LAT, HERE_LON);
        // No centre point: the centre is the middle of front and back.
        QVERIFY(h.shows("140 m"));
        QVERIFY(h.shows("155 m"));
        QVERIFY(h.shows("171 m"));
        QVERIFY(!h.shows(DistanceViews::NO_COORDINATES_MESSAGE));

        QVERIFY(h.tapButton(">"));
        fix(h, HERE_LAT, HERE_LON);
        QVERIFY(h.shows("222 m"));
        QVERIFY(!h.shows("140 m"));
        QVERIFY(!h.shows("171 m"));

        QVERIFY(h.tapButton(">")); // hole 3 has no points
        fix(h, HERE_LAT, HERE_LON);
        QVERIFY(h.shows(DistanceViews::NO_COORDINATES_MESSAGE));
        QVERIFY(!h.shows("222 m"));
        QVERIFY(h.tapButton("<"));
        fix(h, HERE_LAT, HERE_LON);
        QVERIFY(!h.shows(DistanceViews::NO_COORDINATES_MESSAGE));
        QVERIFY(h.shows("222 m"));
    }

    // Standing 4 m from hole 2's centre, the figure is 4 in metres and in yards: the unit
    // alone changes, and the next update still shows it.
    void greenViewShowsTheNewUnitWhenItsFiguresStay() {
        Harness h;
        openOn(h, craftedCourse);
        QVERIFY(h.tapButton(">"));
        tapTab(h, 1);
        const double nearCentre = HERE_LAT - 0.002 + 0.000036;
        fix(h, nearCentre, HERE_LON);
        QVERIFY(h.shows("4 m"));
        QVERIFY(h.tapButton("M"));
        QVERIFY(h.shows("4 m")); // redrawn only by the next update
        fix(h, nearCentre, HERE_LON);
        QVERIFY(h.shows("4 y"));
        QVERIFY(!h.shows("4 m"));
    }

    // The list's scroll position at the last update or row choice comes back after each
    // update, a hole step and the next visit.
    void thePointListKeepsItsScrollPosition() {
        Harness h;
        h.startLoggedIn(USER);
        RoundData& round = h.root()->currentRound;
        craftedCourse(round);
        for (int k = 0; k < 12; ++k) { // a long hole 1: the list scrolls
            CourseCoordinates& c = round.course.courseCoords[size_t(4 + k)];
            c.coordinateObject = QStringLiteral("marker %1").arg(k);
            c.coordinateLat = -HERE_LAT + 0.0001 * k;
            c.coordinateLatNS = QStringLiteral("S");
            c.coordinateLong = HERE_LON;
        }
        round.course.numberOfCoordinates = 16;
        h.open(DISTANCES_STATE);
        Toolkit::IconList* list = pointList(h);
        QVERIFY(list->verticalScrollBar()->maximum() > 200);
        list->verticalScrollBar()->setValue(200);
        fix(h, HERE_LAT, HERE_LON);
        QCOMPARE(h.root()->currentVerticalScrollPosition, 200);
        QCOMPARE(list->verticalScrollBar()->value(), 200);

        list->verticalScrollBar()->setValue(150);
        QVERIFY(h.tapRow(list, 5)); // a row choice keeps the position too
        const int chosen = list->verticalScrollBar()->value();
        QCOMPARE(h.root()->currentVerticalScrollPosition, chosen);
        QVERIFY(h.tapButton(">"));
        QVERIFY(h.tapButton("<"));
        fix(h, HERE_LAT, HERE_LON);
        QCOMPARE(list->verticalScrollBar()->value(), chosen);

        list->verticalScrollBar()->setValue(0); // after the last update: not kept
        QVERIFY(h.tapMenu("Stop"));
        QVERIFY(h.waitForScreen(MAIN_MENU_STATE));
        h.open(DISTANCES_STATE);
        QCOMPARE(pointList(h)->verticalScrollBar()->value(), chosen);
    }

    void anUnchangedFixDrawsNothing() {
        Harness h;
        openOn(h, craftedCourse);
        int frames = 0;
        connect(h.app()->view(), &StageView::frameDrawn, [&frames] { ++frames; });
        fix(h, HERE_LAT, HERE_LON);
        QVERIFY(h.waitFor([&] { return frames > 0; }));
        h.settle(100);
        frames = 0;
        // A step of a few centimetres changes no whole metre.
        fix(h, HERE_LAT - 0.0000001, HERE_LON);
        fix(h, HERE_LAT, HERE_LON);
        h.settle(300);
        QCOMPARE(frames, 0);
        fix(h, HERE_LAT + 0.0001, HERE_LON); // eleven metres closer
        QVERIFY(h.waitFor([&] { return frames > 0; }));

        tapTab(h, 1);
        fix(h, HERE_LAT, HERE_LON);
        h.settle(100);
        frames = 0;
        fix(h, HERE_LAT, HERE_LON);
        h.settle(300);
        QCOMPARE(frames, 0);
    }

    void aTrackedShotIsStoredAsItStoodAtTheStop() {
        Harness h;
        h.startLoggedIn(USER);
        addClub(h, "Driver", "D1", "Acme", "250");
        addClub(h, "Wedge", "W5", "Bolt", "90");
        addClub(h, "7 Iron", "I7", "Crest", "150");
        craftedCourse(h.root()->currentRound);
        h.open(DISTANCES_STATE);
        tapTab(h, 2);
        QVERIFY(h.waitForList());
        QCOMPARE(h.rows(), (QStringList{"Driver", "7 Iron", "Wedge"})); // by value, not text
        QVERIFY(h.shows("Select Club"));
        QVERIFY(!h.shows("Start Tracking"));
        QVERIFY(h.tapRowLabelled("7 Iron"));
        QCOMPARE(h.root()->currentClub, QString("7 Iron"));
        QVERIFY(h.shows("\n\nDistance:"));
        h.snap("club-chosen");

        // On the right above the menu bar: "Stop and Save" takes its place, "Cancel -
        // Discard" 20 under it ends 10 above the bar.
        const QRectF start = h.button("Start Tracking")->sceneBoundingRect();
        QVERIFY(start.left() >= 320 && start.right() <= 640);
        QVERIFY(h.tapButton("Start Tracking"));
        QVERIFY(h.root()->shotTrackingInProgress);
        QCOMPARE(h.button("Stop and Save")->sceneBoundingRect(), start);
        const QRectF cancel = h.button("Cancel - Discard")->sceneBoundingRect();
        QCOMPARE(cancel.top(), start.bottom() + 20);
        QCOMPARE(cancel.bottom(), h.button("GPS")->sceneBoundingRect().top() - 10);
        fix(h, HERE_LAT, HERE_LON); // the start
        QVERIFY(h.shows("0 m"));
        QVERIFY(h.tapButton(">")); // walked on to the next hole
        fix(h, HERE_LAT - 0.005, HERE_LON);
        QVERIFY(h.shows("556 m"));
        QVERIFY(h.tapButton("M")); // the unit now in yards
        const int done = h.statementsDone();
        QVERIFY(h.tapButton("Stop and Save"));
        QVERIFY(!h.shows("Stop and Save"));
        QVERIFY(!h.shows("Start Tracking"));
        fix(h, HERE_LAT - 0.01, HERE_LON); // the stop
        fix(h, HERE_LAT - 0.02, HERE_LON); // comes before the club's row: changes nothing
        QVERIFY(h.waitForStatements(done + 2));
        QVERIFY(h.waitFor([&] { return h.shows("Start Tracking"); }));

        const QList<QVariantMap> rows = h.tableRows("shotTrackingTable");
        QCOMPARE(rows.size(), 1);
        const QVariantMap& shot = rows.first();
        QCOMPARE(shot["hole"].toInt(), 2);
        QCOMPARE(shot["club"].toString(), QString("7 Iron"));
        QCOMPARE(shot["model"].toString(), QString("I7"));
        QCOMPARE(shot["manufacturer"].toString(), QString("Crest"));
        QCOMPARE(shot["distance"].toInt(), 1217);
        QCOMPARE(shot["unit"].toString(), QString("y"));
        QCOMPARE(shot["startTrackingLat"].toString(), QString("-33"));
        QCOMPARE(shot["startTrackingLon"].toString(), QString("19"));
        QCOMPARE(shot["stopTrackingLat"].toString(), QString("-33.01"));
        QCOMPARE(shot["stopTrackingLon"].toString(), QString("19"));
        QCOMPARE(shot["roundkey"].toString(), QString("1700000000000"));
        QCOMPARE(shot["course"].toString(), QString("Crafted Links"));
        QVERIFY(QRegularExpression("^\\d{1,2}:\\d\\d  \\d{1,2}/\\d{1,2}/\\d{4}$")
                    .match(shot["timestamp"].toString())
                    .hasMatch());
        QVERIFY(shot["fairway"].isNull());
        QVERIFY(shot["comment"].isNull());
        QVERIFY(h.log().contains("Shot Tracking saved successfully in database"));
        QVERIFY(!h.root()->shotTrackingInProgress);
    }

    void aStopWithoutAStartFixStoresNothing() {
        Harness h;
        h.startLoggedIn(USER);
        addClub(h, "Driver", "D1", "Acme", "250");
        craftedCourse(h.root()->currentRound);
        // An earlier shot's start is still held: the new shot must not measure from it.
        h.root()->startTrackingCoordinateLat = HERE_LAT;
        h.root()->startTrackingCoordinateLong = HERE_LON;
        h.open(DISTANCES_STATE);
        tapTab(h, 2);
        QVERIFY(h.waitForList());
        QVERIFY(h.tapRowLabelled("Driver"));
        QVERIFY(h.tapButton("Start Tracking"));
        QVERIFY(h.tapButton("Stop and Save")); // before any fix came
        const int done = h.statementsDone();
        fix(h, HERE_LAT - 0.01, HERE_LON);
        h.settle(100);
        QCOMPARE(h.statementsDone(), done);
        QVERIFY(h.tableRows("shotTrackingTable").isEmpty());
        QVERIFY(h.shows("Start Tracking"));

        // Cancelling stores nothing either and offers the start again at once.
        QVERIFY(h.tapButton("Start Tracking"));
        fix(h, HERE_LAT, HERE_LON);
        QVERIFY(h.tapButton("Cancel - Discard"));
        QVERIFY(h.shows("Start Tracking"));
        fix(h, HERE_LAT - 0.01, HERE_LON);
        h.settle(100);
        QVERIFY(h.tableRows("shotTrackingTable").isEmpty());
    }

    void leavingAndReturningLeavesOneListener() {
        Harness h;
        h.startLoggedIn(USER);
        addClub(h, "Driver", "D1", "Acme", "250");
        craftedCourse(h.root()->currentRound);
        FakePositionSource* source = h.positions();
        h.open(DISTANCES_STATE);
        QCOMPARE(source->listeners(), 1);

        // A measurement started here goes on across leaving the screen.
        tapTab(h, 2);
        QVERIFY(h.waitForList());
        QVERIFY(h.tapRowLabelled("Driver"));
        QVERIFY(h.tapButton("Start Tracking"));
        fix(h, HERE_LAT, HERE_LON);
        fix(h, HERE_LAT - 0.005, HERE_LON);

        QVERIFY(h.tapMenu("Stop"));
        QVERIFY(h.waitForScreen(MAIN_MENU_STATE));
        QCOMPARE(source->listeners(), 0);
        QVERIFY(!source->isActive());

        for (int visit = 0; visit < 3; ++visit) {
            h.open(DISTANCES_STATE);
            QCOMPARE(source->listeners(), 1);
            QVERIFY(source->isActive());
        }
        tapTab(h, 2);
        QVERIFY(h.shows("Stop and Save"));
        QVERIFY(h.shows("556 m")); // from the kept start to the last position
        QVERIFY(h.shows("Select Club"));
        fix(h, HERE_LAT - 0.01, HERE_LON);
        QVERIFY(h.shows("1113 m"));
    }

    void distanceOnlyPlayGreysTheRoundSlots() {
        Harness h;
        h.startLoggedIn(USER);
        craftedCourse(h.root()->currentRound);
        h.root()->playMode = DISTANCE_ONLY;
        h.open(DISTANCES_STATE);
        QSignalSpy asked(h.root(), &StateMachine::stateRequested);
        for (const char* slot : {"Score", "Stats", "GPS", "Card"}) {
            QVERIFY(h.tapMenu(slot));
            const unsigned expected =
                QString(slot) == "GPS" ? SELECTED_MENU_BUTTON_COLOR : GREY_COLOR;
            QCOMPARE(h.button(slot)->labelColor(), expected);
        }
        QCOMPARE(asked.count(), 0);
        QVERIFY(h.tapMenu("Stop"));
        QVERIFY(h.waitForScreen(MAIN_MENU_STATE));

        // With the score kept too, the slots open their screens.
        h.root()->playMode = DISTANCE_AND_SCORE;
        h.open(DISTANCES_STATE);
        asked.clear();
        QCOMPARE(h.button("Score")->labelColor(), MENU_BUTTON_COLOR);
        QVERIFY(h.tapMenu("Score"));
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.at(0).at(0).toInt(), SCORE_STATE);
        QVERIFY(h.waitForScreen(SCORE_STATE));
        QCOMPARE(h.positions()->listeners(), 0);
    }

    // A shot whose club left the golf bag while it was measured is not stored; a failed
    // insert is logged with its error and stores nothing. Either way the start comes back.
    void shotsThatCannotBeStored() {
        Harness h;
        h.startLoggedIn(USER);
        addClub(h, "Driver", "D1", "Acme", "250");
        addClub(h, "Wedge", "W5", "Bolt", "90");
        craftedCourse(h.root()->currentRound);
        h.open(DISTANCES_STATE);
        tapTab(h, 2);
        QVERIFY(h.waitForList());
        const auto trackShot = [&](const QString& club) {
            QVERIFY(h.tapRowLabelled(club));
            QVERIFY(h.tapButton("Start Tracking"));
            fix(h, HERE_LAT, HERE_LON);
            QVERIFY(h.tapButton("Stop and Save"));
        };

        trackShot("Wedge");
        h.query("DELETE FROM clubsTable WHERE club = 'Wedge'");
        int done = h.statementsDone();
        fix(h, HERE_LAT - 0.001, HERE_LON);
        QVERIFY(h.waitForStatements(done + 1));
        h.settle(100);
        QVERIFY(h.tableRows("shotTrackingTable").isEmpty());
        QVERIFY(h.log().join('\n').contains("Shot Tracking not saved"));

        h.query("CREATE TRIGGER refuseShots BEFORE INSERT ON shotTrackingTable "
                "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
        trackShot("Driver");
        done = h.statementsDone();
        fix(h, HERE_LAT - 0.001, HERE_LON);
        QVERIFY(h.waitForStatements(done + 2));
        QVERIFY(h.waitFor([&] { return h.shows("Start Tracking"); }));
        QVERIFY(h.tableRows("shotTrackingTable").isEmpty());
        const QString log = h.log().join('\n');
        const qsizetype failed = log.indexOf("Shot Tracking save in database failed");
        QVERIFY(failed >= 0);
        QVERIFY(log.indexOf("Error message:", failed) > failed);
        QVERIFY(log.indexOf("the disk is full", failed) > failed);
        QVERIFY(log.indexOf("Details:", failed) > failed);
        QVERIFY(!log.contains("Shot Tracking saved successfully in database"));
    }

    void anEmptyBagLeadsToTheGolfBag() {
        Harness h;
        openOn(h, craftedCourse);
        QVERIFY(h.waitFor([&] { return h.shows("Configure Clubs in GolfBag"); }));
        h.snap("empty-bag-list");
        tapTab(h, 2);
        QVERIFY(h.shows("Configure Clubs in GolfBag"));
        QVERIFY(h.shows("Select Club"));
        h.snap("empty-bag-track");
        QSignalSpy asked(h.root(), &StateMachine::stateRequested);
        QVERIFY(h.tapButton("Configure Clubs in GolfBag"));
        QCOMPARE(h.root()->currentState, DISTANCES_STATE);
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.at(0).at(0).toInt(), GOLFBAG_STATE);
    }

    // The walk that scripts/run.sh --walk replays starts on the first tee of the sample
    // course; the views on its first fix, as a golfer sees them there.
    void sampleHoleFromTheFirstTee() {
        QFile walk(QStringLiteral(TARVIK_SOURCE_DIR "/tools/portal/data/walk.nmea"));
        QVERIFY(walk.open(QIODevice::ReadOnly));
        const NmeaLog log = NmeaLog::read(walk);
        QVERIFY(log.lengthMs() > 10 * 60 * 1000);
        const NmeaLog::Fix tee = *log.at(0);

        Harness h;
        h.startLoggedIn(USER);
        addClub(h, "Driver", "D1", "Acme", "230");
        addClub(h, "Pitching Wedge", "PW", "Acme", "110");
        sampleCourse(h, QStringLiteral("Karoo Ridge Golf Estate"));
        h.open(DISTANCES_STATE);
        fix(h, tee.latitude, tee.longitude);
        const QStringList rows = h.rows(pointList(h));
        QCOMPARE(rows.size(), 5);
        int previous = std::numeric_limits<int>::max();
        for (const QString& row : rows) {
            const int metres = row.section(' ', 0, 0).toInt();
            QVERIFY2(metres <= previous, qPrintable(rows.join(", ")));
            previous = metres;
        }
        QVERIFY(rows.contains("404 m - GREEN")); // the centre: the yellow tee's length
        h.snap("list-view");

        tapTab(h, 1);
        fix(h, tee.latitude, tee.longitude);
        QVERIFY(h.shows("404 m"));
        h.snap("green-view");

        tapTab(h, 2);
        QVERIFY(h.tapRowLabelled("Driver"));
        QVERIFY(h.tapButton("Start Tracking"));
        fix(h, tee.latitude, tee.longitude);
        const NmeaLog::Fix later = *log.at(120 * 1000);
        fix(h, later.latitude, later.longitude);
        h.snap("track-view");
    }

    // The app's own source replaying the walk: the distances change as the golfer walks.
    void theReplayedWalkMovesTheDistances() {
        qputenv("TARVIK_NMEA_LOG", TARVIK_SOURCE_DIR "/tools/portal/data/walk.nmea");
        const auto unset = qScopeGuard([] { qunsetenv("TARVIK_NMEA_LOG"); });
        Harness h;
        h.startLoggedIn(USER);
        h.root()->setPositionSource(new QtPositionSource);
        sampleCourse(h, QStringLiteral("Karoo Ridge Golf Estate"));
        h.open(DISTANCES_STATE);
        auto rows = [&] { return h.rows(pointList(h)); };
        QVERIFY(h.waitFor([&] { return rows().value(0).endsWith(" m - GREEN"); }, 3000));
        const QStringList onTheTee = rows();
        QVERIFY2(h.waitFor([&] { return rows() != onTheTee; }, 8000),
                 qPrintable(onTheTee.join(", ")));
    }
};

QTEST_MAIN(DistancesTest)
#include "tst_distances.moc"
