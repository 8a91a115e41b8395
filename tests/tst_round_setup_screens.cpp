// Setting up a round, driven as a user would against the local portal stand-in: the
// play mode, the course, the players and their tees, up to "Start".
#include "Harness.h"
#include "PortalStandIn.h"
#include "RoundBuilder.h"

#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "platform/Display.h"
#include "platform/Toolkit.h"
#include "rules/TimeStamp.h"
#include "states/Course_Download.h"

#include <QDateTime>
#include <QGraphicsProxyWidget>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

using namespace GameConstants;

namespace {

const QString USER = QStringLiteral("4712345678");
using Fault = PortalStandIn::Fault;

// The y of the tee screen's three rows: handicap, tee, strokes.
constexpr qreal ROW_Y[] = {270, 450, 630};
enum Row { Handicap, Tee, Strokes };

// The app on a fresh storage, logged in, every endpoint on the stand-in.
struct App {
    Harness h;
    App() { h.startLoggedIn(USER); }
    RoundData& round() { return h.root()->currentRound; }

    // A course fetched through the course download, as the user fetches one.
    void downloadCourse(const QString& search, const QString& label) {
        h.open(COURSE_DOWNLOAD_STATE);
        const int stored = courseCount();
        searchByName(search);
        QVERIFY(h.waitForList());
        QVERIFY(h.tapRowLabelled(label));
        QVERIFY(h.waitFor([&] { return courseCount() == stored + 1; }));
    }
    int courseCount() { return int(h.tableRows("courses").size()); }
    // The name input is the top one, its "Search" the upper one.
    void searchByName(const QString& text) {
        h.type(h.inputs().first(), text);
        Stage::Button* search = nullptr;
        for (Stage::Button* b : h.buttons())
            if (b->label() == "Search" && (!search || b->scenePos().y() < search->scenePos().y()))
                search = b;
        QVERIFY(search);
        h.tap(search->mapToScene(search->boundingRect().center()));
    }

    void storePlayer(const QString& first, const QString& last, const QString& gender,
                     const QString& hcp) {
        h.addPlayer({first + " " + last, first, last, gender, QString(), QString(), hcp});
    }

    // From the rounds menu through "New" and a play mode to the course list.
    void newRound(const char* mode = "Distance and Score") {
        h.open(MAIN_MENU_STATE);
        QVERIFY(h.tapButton("New"));
        QCOMPARE(h.screen(), ROUNDS_NEW_STATE);
        QVERIFY(h.tapButton(mode));
        QCOMPARE(h.screen(), SELECT_COURSE_STATE);
    }

    Stage::Button* next() const { return h.button("Next"); }

    // The tee screen's rows: down, value and up, left to right.
    QList<Stage::Button*> row(Row r) const {
        QList<Stage::Button*> found;
        for (Stage::Button* b : h.buttons())
            if (qFuzzyCompare(b->scenePos().y(), ROW_Y[r])) found.append(b);
        std::sort(found.begin(), found.end(),
                  [](auto* a, auto* b) { return a->scenePos().x() < b->scenePos().x(); });
        return found;
    }
    QString shown(Row r) const {
        const QList<Stage::Button*> buttons = row(r);
        return buttons.size() == 3 ? buttons[1]->label() : QString("no row");
    }
    QStringList shownRows() const { return {shown(Handicap), shown(Tee), shown(Strokes)}; }
    void step(Row r, bool up, int times = 1) {
        for (int i = 0; i < times; ++i) {
            Stage::Button* b = row(r).value(up ? 2 : 0);
            QVERIFY(b);
            h.tap(b->mapToScene(b->boundingRect().center()));
        }
    }

    Toolkit::TabBar* tabs() const {
        const QList<Toolkit::TabBar*> bars = h.widgets<Toolkit::TabBar>();
        return bars.isEmpty() ? nullptr : bars.first();
    }
    QStringList tabLabels() const {
        QStringList labels;
        if (Toolkit::TabBar* bar = tabs())
            for (int i = 0; i < bar->count(); ++i)
                labels << bar->tabText(i);
        return labels;
    }
    void tapTab(int index) {
        Toolkit::TabBar* bar = tabs();
        QVERIFY(bar);
        h.tap(bar->graphicsProxyWidget()->mapToScene(QRectF(bar->tabRect(index)).center()));
    }
};

// Asked-for screen codes, the pending ones included.
QList<int> codes(const QSignalSpy& spy) {
    QList<int> found;
    for (const QList<QVariant>& call : spy)
        found << call.first().toInt();
    return found;
}

// A round under way on an 18-hole course of par 4 everywhere with index = hole, one
// player with 20 strokes received (no ratings, so the handicap counts), holes 1 and 2
// scored and their points stored out of date.
void roundUnderWay(RoundData& round) {
    round.roundkey = "1373000000000";
    round.date = "9:05  3/7/2013";
    // The round keeps the course name it holds.
    RoundBuilder::course(round, round.courseName, "4 4 4 4 4 4 4 4 4  4 4 4 4 4 4 4 4 4",
                         "1 2 3 4 5 6 7 8 9  10 11 12 13 14 15 16 17 18");
    round.numberOfPlayers = 1;
    PlayerData& p = round.player[0];
    p.playerName = "Bo Ek";
    p.playerGender = "m";
    p.playerHcp = 20.4;
    p.resetHoles();
    // Two strokes received on each hole: 6 gives 2 points, 9 none, so Blackout lowers it.
    RoundBuilder::fill(p.playerScore, "6 9");
}

} // namespace

class TestRoundSetupScreens : public QObject {
    Q_OBJECT
private slots:
    void roadFromNewToStart();
    void emptyTablesSendTheUserToAdd_data();
    void emptyTablesSendTheUserToAdd();
    void sampleCoursesThroughTheDownload_data();
    void sampleCoursesThroughTheDownload();
    void stoppedLoadStaysAndTheNextChoiceStartsEmpty();
    void cutShortCourseReplyIsNotStored();
    void choosingPlayers();
    void nextWaitsForTheLookups();
    void backStepsResetTheRound();
    void teeRingAndSteps();
    void startAndBackByReturnCode_data();
    void startAndBackByReturnCode();
};

// Courses and players downloaded from the portal, then a round set up from the rounds
// menu to "Start".
void TestRoundSetupScreens::roadFromNewToStart() {
    App app;
    app.downloadCourse("Lindmora", "Lindmora Golfklubb");
    app.downloadCourse("Heron", "Heron's Bluff Links");
    app.h.open(PLAYER_DOWNLOAD_STATE);
    QVERIFY(app.h.waitForList());
    QVERIFY(app.h.tapRowLabelled("\u00C5sa Lindqvist"));
    QVERIFY(app.h.tapRowLabelled("\u00D8ystein Br\u00E5ten"));
    QVERIFY(app.h.tapRowLabelled("Ingrid Haugen"));
    QVERIFY(app.h.tapButton("Download"));
    QVERIFY(app.h.waitFor([&] { return app.h.tableRows("playersTable").size() == 3; }));

    // Whatever the last round left goes with the reset.
    RoundData& round = app.round();
    round.numberOfPlayers = 3;
    round.course.numberOfCoordinates = 90;
    round.player[2].playerName = "Old Player";
    round.player[2].playerScore[4] = HoleValue(7);

    app.h.open(MAIN_MENU_STATE);
    QVERIFY(app.h.tapButton("New"));
    QCOMPARE(app.h.screen(), ROUNDS_NEW_STATE);
    for (const char* text : {"New Round", "Back", "Distance and Score", "Distance Only"})
        QVERIFY2(app.h.shows(text), text);
    QCOMPARE(round.numberOfPlayers, 0);
    QCOMPARE(round.course.numberOfCoordinates, 0);
    QVERIFY(round.player[2].playerName.isNull());
    QCOMPARE(round.player[2].playerScore[4], HoleValue(0));

    QVERIFY(app.h.tapButton("Distance and Score"));
    QCOMPARE(app.h.root()->playMode, double(DISTANCE_AND_SCORE));
    QCOMPARE(app.h.screen(), SELECT_COURSE_STATE);
    QVERIFY(app.h.shows("Select Course"));
    QVERIFY(app.h.waitForList());
    // The table's own order, not by name.
    QCOMPARE(app.h.rows(), (QStringList{"Lindmora Golfklubb", "Herons Bluff Links"}));
    QVERIFY(Harness::isBetweenTheBars(app.h.list()));
    app.h.snap("courses-listed");
    QVERIFY(app.h.tapRowLabelled("Lindmora Golfklubb"));
    QVERIFY(app.h.waitForScreen(SELECT_PLAYERS_STATE));
    QCOMPARE(round.courseName, QString("Lindmora Golfklubb"));
    QCOMPARE(round.numberOfHoles, 18.0);
    QCOMPARE(round.course.courseParTotal, 72);
    QCOMPARE(round.course.numberOfCoordinates, 94);

    QVERIFY(app.h.shows("Select Players"));
    QVERIFY(app.h.waitForList());
    QCOMPARE(app.h.rows(), (QStringList{"\u00D8ystein Br\u00E5ten", "Ingrid Haugen",
                                        "\u00C5sa Lindqvist"})); // by last name
    QVERIFY(Harness::isBetweenTheBars(app.h.list()));
    QVERIFY(!app.next());
    QVERIFY(app.h.tapRowLabelled("\u00C5sa Lindqvist"));
    QVERIFY(app.h.tapRowLabelled("\u00D8ystein Br\u00E5ten"));
    QVERIFY(app.next());
    QCOMPARE(round.numberOfPlayers, 2);
    app.h.snap("players-chosen");
    QVERIFY(app.h.tapButton("Next"));
    QVERIFY(app.h.waitForScreen(SELECT_TEE_STATE));
    QCOMPARE(app.h.root()->currentState, SELECT_PLAYERS_STATE);

    // Slots in list order, filled from the player list.
    QCOMPARE(round.player[0].playerName, QString("\u00D8ystein Br\u00E5ten"));
    QCOMPARE(round.player[1].playerFirstName, QString("\u00C5sa"));
    QCOMPARE(round.player[1].playerLastName, QString("Lindqvist"));
    QCOMPARE(round.player[1].playerHcp, 12.4);
    QVERIFY(app.h.shows("Select TEE"));
    for (const char* text : {"Handicap", "Extra Strokes", "Back", "Start"})
        QVERIFY2(app.h.shows(text), text);
    QCOMPARE(app.tabLabels(), (QStringList{"\u00D8ystein Br\u00E5ten", "\u00C5sa Lindqvist"}));
    // A man from the men's yellow tee: 8.6 x 127 / 113 - 1.3 = 8.37.
    QCOMPARE(app.shownRows(), (QStringList{"8.6", "Yellow", "8"}));
    app.tapTab(1);
    QCOMPARE(round.currentPlayer, 1.0);
    // A woman from the women's red tee: 12.4 x 122 / 113 - 0.2 = 13.19.
    QCOMPARE(app.shownRows(), (QStringList{"12.4", "Red", "13"}));
    app.h.snap("tee-second-player");

    QSignalSpy asked(app.h.root(), &StateMachine::stateRequested);
    const QDateTime before = QDateTime::currentDateTime();
    QVERIFY(app.h.tapButton("Start"));
    const QDateTime after = QDateTime::currentDateTime();
    QCOMPARE(codes(asked), QList<int>{INVITE_AUDIENCE_STATE});
    const qint64 key = round.roundkey.toLongLong();
    QCOMPARE(round.roundkey, QString::number(key));
    QVERIFY(key >= before.toMSecsSinceEpoch() && key <= after.toMSecsSinceEpoch());
    QVERIFY2(round.date == TimeStamp::text(before) || round.date == TimeStamp::text(after),
             qPrintable(round.date));
    QCOMPARE(round.player[0].playerExtraStrokes, 8);
    QCOMPARE(round.player[1].playerExtraStrokes, 13);
    QCOMPARE(round.player[1].playerTee, QString("Red"));
}

// An empty course or player table sends the user to add one, without a list shown.
void TestRoundSetupScreens::emptyTablesSendTheUserToAdd_data() {
    QTest::addColumn<int>("opened");
    QTest::addColumn<int>("sentTo");
    QTest::newRow("no course") << SELECT_COURSE_STATE << COURSE_DOWNLOAD_STATE;
    QTest::newRow("no player") << SELECT_PLAYERS_STATE << PLAYERS_NEW_STATE;
}

void TestRoundSetupScreens::emptyTablesSendTheUserToAdd() {
    QFETCH(int, opened);
    QFETCH(int, sentTo);
    App app;
    QSignalSpy shown(app.h.root(), &StateMachine::screenChanged);
    app.h.open(opened);
    QVERIFY(app.h.waitForScreen(sentTo));
    QCOMPARE(codes(shown), (QList<int>{opened, sentTo}));
    QVERIFY(!app.h.list());
}

// The largest and the nine-hole sample courses, fetched and chosen: the play mode decides
// where the round goes.
void TestRoundSetupScreens::sampleCoursesThroughTheDownload_data() {
    QTest::addColumn<QString>("course");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("holes");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("parTotal");
    QTest::addColumn<int>("opens");
    QTest::newRow("400 points") << "Ravnmose Heath"
                                << "Distance and Score" << 18 << 400 << 72 << SELECT_PLAYERS_STATE;
    QTest::newRow("nine holes") << "Quillby Meadows"
                                << "Distance and Score" << 9 << 45 << 36 << SELECT_PLAYERS_STATE;
    QTest::newRow("nine holes, distance only")
        << "Quillby Meadows"
        << "Distance Only" << 9 << 45 << 36 << DISTANCES_STATE;
}

void TestRoundSetupScreens::sampleCoursesThroughTheDownload() {
    QFETCH(QString, course);
    QFETCH(QString, mode);
    QFETCH(int, holes);
    QFETCH(int, points);
    QFETCH(int, parTotal);
    QFETCH(int, opens);
    App app;
    app.downloadCourse(course.left(5), course);
    app.newRound(qPrintable(mode));
    QVERIFY(app.h.waitForList());
    QSignalSpy asked(app.h.root(), &StateMachine::stateRequested);
    QVERIFY(app.h.tapRowLabelled(course));
    QVERIFY(app.h.waitFor([&] { return !asked.isEmpty(); }));
    QCOMPARE(codes(asked), QList<int>{opens});

    const RoundData& round = app.round();
    QCOMPARE(round.courseName, course);
    QCOMPARE(round.numberOfHoles, double(holes));
    QCOMPARE(round.course.numberOfHoles, holes);
    QCOMPARE(round.course.courseParTotal, parTotal);
    QCOMPARE(round.course.numberOfCoordinates, points);
    QVERIFY(!round.course.courseCoords[points - 1].coordinateObject.isEmpty());
    QVERIFY(round.course.courseCoords[points - 1].coordinateLat != 0);
    for (int h = 0; h < 18; ++h)
        QCOMPARE(round.course.par[h].toInt() > 0, h < holes);
    QCOMPARE(round.numberOfPlayers, 0);
}

// A course whose record stops the loading keeps the user on the list; the course chosen
// next keeps nothing of it.
void TestRoundSetupScreens::stoppedLoadStaysAndTheNextChoiceStartsEmpty() {
    App app;
    QString tooMany = app.h.portal()->courseRecord("Ravnmose Heath");
    tooMany.replace("CGCOOCNT;400;", "CGCOOCNT;401;");
    QVERIFY(app.h.storeCourse(tooMany));
    QVERIFY(app.h.storeSampleCourse("Quillby Meadows"));
    app.newRound();
    QVERIFY(app.h.waitForList());
    const int statements = app.h.statementsDone();
    QVERIFY(app.h.tapRowLabelled("Ravnmose Heath"));
    QVERIFY(app.h.waitForStatements(statements + 1));
    app.h.settle(100);
    QCOMPARE(app.h.screen(), SELECT_COURSE_STATE);
    QCOMPARE(app.h.rows(), (QStringList{"Ravnmose Heath", "Quillby Meadows"}));
    QCOMPARE(app.round().course.numberOfCoordinates, 400);
    QCOMPARE(app.round().course.courseParTotal, 72);

    QVERIFY(app.h.tapRowLabelled("Quillby Meadows"));
    QVERIFY(app.h.waitForScreen(SELECT_PLAYERS_STATE));
    const CourseData& course = app.round().course;
    QCOMPARE(course.courseParTotal, 36);
    QCOMPARE(course.numberOfCoordinates, 45);
    QCOMPARE(course.par[9], HoleValue(0));
    QCOMPARE(course.index[17], HoleValue(0));
    for (int j : {45, 399}) {
        QCOMPARE(course.courseCoords[j].coordinateObject, QString(""));
        QCOMPARE(course.courseCoords[j].coordinateLat, 0.0);
    }
}

// A reply whose connection closed halfway reads like a whole one: it is not stored, and
// the course list is not opened a second time.
void TestRoundSetupScreens::cutShortCourseReplyIsNotStored() {
    App app;
    app.h.open(COURSE_DOWNLOAD_STATE);
    app.searchByName("Ravn");
    QVERIFY(app.h.waitForList());
    app.h.portal()->pushFault(Fault::cutShort());
    QSignalSpy shown(app.h.root(), &StateMachine::screenChanged);
    const int replies = app.h.repliesDone();
    QVERIFY(app.h.tapRowLabelled("Ravnmose Heath"));
    QVERIFY(app.h.waitForReplies(replies + 1));
    app.h.settle(200);
    QCOMPARE(app.courseCount(), 0);
    // The course list the tap opened is built again, saying so.
    QCOMPARE(codes(shown), (QList<int>{COURSES_STATE, COURSES_STATE}));
    QVERIFY(app.h.shows(Course_Download::NOT_DOWNLOADED_TEXT));
    const QStringList log = app.h.log();
    QVERIFY(std::any_of(log.begin(), log.end(),
                        [](const QString& l) { return l.contains("Course download failed"); }));

    // Fetched again whole, it is stored.
    app.downloadCourse("Ravn", "Ravnmose Heath");
}

// The slots follow the chosen rows in list order, at most four; "Next" shows while a row
// is chosen.
void TestRoundSetupScreens::choosingPlayers() {
    App app;
    app.storePlayer("Ann", "Alm", "f", "18.8");
    app.storePlayer("Bo", "Berg", "m", "");
    app.storePlayer("Cy", "Cole", "m", "scratch");
    app.storePlayer("Di", "Dahl", "f", "-1.5");
    app.storePlayer("Ed", "Ek", "m", "30");
    RoundData& round = app.round();
    for (PlayerData& slot : round.player)
        slot.playerName = "Last Round";
    app.h.open(SELECT_PLAYERS_STATE);
    QVERIFY(app.h.waitForList());
    for (const PlayerData& slot : round.player)
        QCOMPARE(slot.playerName, QString(""));
    app.h.snap("players-listed");

    QVERIFY(app.h.tapRowLabelled("Ann Alm"));
    QVERIFY(app.h.tapRowLabelled("Bo Berg"));
    QVERIFY(app.h.tapRowLabelled("Ann Alm")); // deselected: Bo moves up
    app.h.settle();
    QCOMPARE(round.numberOfPlayers, 1);
    QCOMPARE(round.player[0].playerName, QString("Bo Berg"));
    QCOMPARE(round.player[0].playerHcp, 0.0);                 // an empty handicap counts 0
    QCOMPARE(round.player[1].playerName, QString("Bo Berg")); // left from before, read by none

    for (const char* name : {"Ed Ek", "Di Dahl", "Cy Cole", "Ann Alm"})
        QVERIFY(app.h.tapRowLabelled(name));
    app.h.settle();
    QCOMPARE(app.h.list()->selectedRows().size(), 5);
    QCOMPARE(round.numberOfPlayers, 4);
    QStringList names;
    for (const PlayerData& slot : round.player)
        names << slot.playerName;
    QCOMPARE(names, (QStringList{"Ann Alm", "Bo Berg", "Cy Cole", "Di Dahl"}));
    QCOMPARE(round.player[0].playerGender, QString("f"));
    QCOMPARE(round.player[3].playerHcp, -1.5);
    QVERIFY(std::isnan(round.player[2].playerHcp)); // no number
    QVERIFY(app.next());

    for (const char* name : {"Ann Alm", "Bo Berg", "Cy Cole", "Di Dahl", "Ed Ek"})
        QVERIFY(app.h.tapRowLabelled(name));
    QCOMPARE(round.numberOfPlayers, 0);
    QVERIFY(!app.next());

    // Four players: the tabs show first names; a handicap that is no number gives none.
    for (const char* name : {"Bo Berg", "Cy Cole", "Di Dahl", "Ed Ek"})
        QVERIFY(app.h.tapRowLabelled(name));
    QVERIFY(app.h.tapButton("Next"));
    QVERIFY(app.h.waitForScreen(SELECT_TEE_STATE));
    QCOMPARE(app.tabLabels(), (QStringList{"Bo", "Cy", "Di", "Ed"}));
    app.tapTab(1);
    QCOMPARE(app.shownRows(), (QStringList{"-", "Yellow", "0"}));
    app.h.snap("tee-four-players");
}

// Slots still holding the last round's players are filled before the tee screen reads
// them, however quickly "Next" follows the choice.
void TestRoundSetupScreens::nextWaitsForTheLookups() {
    App app;
    app.storePlayer("Ann", "Alm", "f", "10");
    app.storePlayer("Bo", "Berg", "f", "11");
    app.storePlayer("Cy", "Cole", "f", "12");
    app.storePlayer("Di", "Dahl", "f", "13");
    RoundData& round = app.round();
    for (PlayerData& slot : round.player) {
        slot.playerFirstName = "Last";
        slot.playerGender = "m";
        slot.playerHcp = 54;
    }
    app.h.open(SELECT_PLAYERS_STATE);
    QVERIFY(app.h.waitForList());
    for (int row = 0; row < 4; ++row)
        QVERIFY(app.h.tapRow(app.h.list(), row));
    QVERIFY(app.h.tapButton("Next")); // no pause: the lookups are still running
    QVERIFY(app.h.waitForScreen(SELECT_TEE_STATE));
    QCOMPARE(app.tabLabels(), (QStringList{"Ann", "Bo", "Cy", "Di"}));
    for (int p = 0; p < 4; ++p) {
        QCOMPARE(round.player[p].playerHcp, 10.0 + p);
        QCOMPARE(round.player[p].playerTee, QString("Red"));
    }
    QCOMPARE(app.shownRows(), (QStringList{"10", "Red", "10"}));
}

// "Back" walks the set-up backwards; each course choice empties the round again.
void TestRoundSetupScreens::backStepsResetTheRound() {
    App app;
    QVERIFY(app.h.storeSampleCourse("Quillby Meadows"));
    app.storePlayer("Ann", "Alm", "f", "10");
    app.newRound();
    QVERIFY(app.h.waitForList());
    QVERIFY(app.h.tapRowLabelled("Quillby Meadows"));
    QVERIFY(app.h.waitForScreen(SELECT_PLAYERS_STATE));
    QVERIFY(app.h.waitForList());
    QVERIFY(app.h.tapRowLabelled("Ann Alm"));
    app.h.settle();
    QCOMPARE(app.round().player[0].playerName, QString("Ann Alm"));

    QVERIFY(app.h.tapButton("Back"));
    QCOMPARE(app.h.screen(), SELECT_COURSE_STATE);
    QCOMPARE(app.round().course.numberOfCoordinates, 0);
    QCOMPARE(app.round().numberOfPlayers, 0);
    QVERIFY(app.round().player[0].playerName.isNull());
    QCOMPARE(app.round().player[0].playerFirstName, QString("Ann")); // kept until chosen again
    QVERIFY(app.h.tapButton("Back"));
    QCOMPARE(app.h.screen(), ROUNDS_NEW_STATE);
    QVERIFY(app.h.tapButton("Back"));
    QCOMPARE(app.h.screen(), MAIN_MENU_STATE);
}

// The tee ring, the handicap in tenths and the strokes row, on screen and in the round.
void TestRoundSetupScreens::teeRingAndSteps() {
    App app;
    RoundData& round = app.round();
    round.numberOfPlayers = 2;
    round.course.courseParTotal = 72;
    round.course.slopeMenYellowTee = 125;
    round.course.ratingMenYellowTee = 71.2;
    round.player[0].playerName = "Bo Ek";
    round.player[0].playerGender = "m";
    round.player[0].playerHcp = 18.8;
    round.player[0].playerTee = "Blue"; // an earlier visit's tee gives way to the default
    round.player[1].playerName = "Al Ny";
    round.player[1].playerGender = "F";
    round.player[1].playerHcp = 0;
    app.h.root()->currentState = SELECT_PLAYERS_STATE;
    app.h.open(SELECT_TEE_STATE);
    QCOMPARE(app.tabLabels(), (QStringList{"Bo Ek", "Al Ny"}));
    QCOMPARE(app.shownRows(), (QStringList{"18.8", "Yellow", "20"}));
    app.h.snap("tee-opened");

    app.step(Handicap, false, 2);
    QCOMPARE(round.player[0].playerHcp, 18.6);
    QCOMPARE(app.shownRows(), (QStringList{"18.6", "Yellow", "20"})); // 18.6 x 125 / 113 - 0.8
    app.step(Handicap, false, 8);
    QCOMPARE(app.shownRows(), (QStringList{"17.8", "Yellow", "19"})); // 19.69 - 0.8 = 18.89

    app.tapTab(1);
    QCOMPARE(app.shownRows(), (QStringList{"0", "Red", "0"}));
    app.step(Handicap, false);
    app.step(Strokes, false);
    QCOMPARE(app.shownRows(), (QStringList{"-0.1", "Red", "-1"}));
    app.h.snap("tee-below-zero");
    QCOMPARE(round.player[1].playerExtraStrokes, -1);
    app.step(Tee, false, 5);
    QCOMPARE(app.shown(Tee), QString("White"));
    app.step(Tee, true);
    QCOMPARE(app.shown(Tee), QString("Red"));
    QCOMPARE(round.player[1].playerTee, QString("Red"));
    app.step(Strokes, true, 3); // by hand, until the tab is chosen again
    QCOMPARE(app.shown(Strokes), QString("3"));
    app.tapTab(1); // the tab shown: nothing changes
    QCOMPARE(app.shown(Strokes), QString("3"));
    app.tapTab(0);
    app.tapTab(1);
    QCOMPARE(app.shownRows(), (QStringList{"-0.1", "Red", "0"}));
    QCOMPARE(round.player[0].playerHcp, 17.8);
    QCOMPARE(round.player[1].playerHcp, -0.1);
}

// "Start" and "Back" by the return code the opener left: a new round is stamped, a round
// under way has its strokes spread and its holes scored again (Blackout on here).
void TestRoundSetupScreens::startAndBackByReturnCode_data() {
    QTest::addColumn<int>("returnCode");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("asked");
    QTest::addColumn<bool>("stamped");
    QTest::addColumn<bool>("rescored");
    QTest::newRow("new round, Start")
        << SELECT_PLAYERS_STATE << "Start" << INVITE_AUDIENCE_STATE << true << false;
    QTest::newRow("new round, Back")
        << SELECT_PLAYERS_STATE << "Back" << SELECT_PLAYERS_STATE << false << false;
    QTest::newRow("under way, Start")
        << STATISTICS_STATE << "Start" << INVITE_AUDIENCE_STATE << false << true;
    QTest::newRow("under way, Back")
        << STATISTICS_STATE << "Back" << STATISTICS_STATE << false << true;
}

void TestRoundSetupScreens::startAndBackByReturnCode() {
    QFETCH(int, returnCode);
    QFETCH(QString, button);
    QFETCH(int, asked);
    QFETCH(bool, stamped);
    QFETCH(bool, rescored);
    App app;
    app.storePlayer("Bo", "Ek", "m", "20.4"); // the player choice, should "Back" lead there
    app.h.root()->storeBlackout(true);
    RoundData& round = app.round();
    roundUnderWay(round);
    app.h.root()->currentState = returnCode;
    app.h.open(SELECT_TEE_STATE);
    QCOMPARE(app.shownRows(), (QStringList{"20.4", "Yellow", "20"}));

    QSignalSpy requested(app.h.root(), &StateMachine::stateRequested);
    QVERIFY(app.h.tapButton(button));
    if (app.h.screen() == SELECT_TEE_STATE) QVERIFY(app.h.tapButton(button)); // acts once
    QCOMPARE(codes(requested), QList<int>{asked});
    QCOMPARE(app.h.root()->currentState, returnCode);
    QCOMPARE(round.roundkey != "1373000000000", stamped);
    QCOMPARE(round.date != "9:05  3/7/2013", stamped);

    const PlayerData& p = round.player[0];
    const auto perHole = [&](int hole) { return p.playerExtraStrokesPerHole[hole].toInt(); };
    if (rescored) {
        QCOMPARE(perHole(0), 2);
        QCOMPARE(perHole(2), 1);
        QCOMPARE(perHole(17), 1);
        QCOMPARE(p.playerStableford[0].toInt(), 2);
        QCOMPARE(p.playerScore[1].toInt(), 8); // 0 points: one down under Blackout
        QCOMPARE(p.playerPenalties[1].toInt(), 1);
        QCOMPARE(p.playerToPar[1].toInt(), 4);
    } else {
        QCOMPARE(perHole(0), 0);
        QCOMPARE(p.playerStableford[0].toInt(), 0);
        QCOMPARE(p.playerScore[1].toInt(), 9);
    }
    if (asked == SELECT_PLAYERS_STATE) QVERIFY(app.h.waitForScreen(SELECT_PLAYERS_STATE));
}

QTEST_MAIN(TestRoundSetupScreens)
#include "tst_round_setup_screens.moc"
