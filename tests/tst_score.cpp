// Score entry driven as a user would: entries hole by hole, what the rows, tabs and dots
// show, the round saved into `rounds` and read back from the rounds menu, and the live
// score the portal stand-in receives.
#include "Harness.h"
#include "PortalStandIn.h"

#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "core/Tarvik.h"
#include "platform/Display.h"
#include "platform/Toolkit.h"
#include "rules/LiveScore.h"
#include "rules/RoundReset.h"
#include "rules/RoundText.h"

#include <QGraphicsScene>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

using namespace GameConstants;

namespace {

const QString USER = QStringLiteral("4712345678");
constexpr qreal SCORE_ROW = 270;
constexpr qreal PUTTS_ROW = 450;
constexpr qreal FAIRWAY_ROW = 630;

// The screen of one round, set up as the set-up screens leave it.
struct ScoreScreen {
    Harness h;

    explicit ScoreScreen(int players, bool publish = true, bool blackout = false) {
        h.startLoggedIn(USER);
        h.root()->storeLivescore(publish);
        h.root()->storeBlackout(blackout);
        ready = h.startSampleRound(round(), players);
        h.open(SCORE_STATE);
    }

    RoundData& round() const { return h.root()->currentRound; }
    bool ready = false;

    // The down, value and up buttons of a row, left to right.
    QList<Stage::Button*> row(qreal y) const {
        QList<Stage::Button*> found;
        for (Stage::Button* b : h.buttons())
            if (qFuzzyCompare(b->scenePos().y(), y) && b->scenePos().x() >= 270) found.append(b);
        std::sort(found.begin(), found.end(),
                  [](auto* a, auto* b) { return a->scenePos().x() < b->scenePos().x(); });
        return found;
    }
    void tapIn(qreal y, int column) {
        Stage::Button* b = row(y).value(column);
        QVERIFY(b);
        h.tap(b->mapToScene(b->boundingRect().center()));
    }
    void down(qreal y) { tapIn(y, 0); }
    void value(qreal y) { tapIn(y, 1); }
    void up(qreal y) { tapIn(y, 2); }
    QString shown(qreal y) const {
        const auto buttons = row(y);
        return buttons.size() == 3 ? buttons[1]->label() : QStringLiteral("(no row)");
    }
    // Score, putts and fairway as the rows show them.
    QStringList rows() const { return {shown(SCORE_ROW), shown(PUTTS_ROW), shown(FAIRWAY_ROW)}; }

    Toolkit::TabBar* tabs() const { return h.widgets<Toolkit::TabBar>().value(0); }
    void chooseTab(int index) {
        Toolkit::TabBar* bar = tabs();
        QVERIFY(bar);
        h.tap(bar->graphicsProxyWidget()->mapToScene(QRectF(bar->tabRect(index)).center()));
        QCOMPARE(bar->currentIndex(), index);
    }
    // Which score-complete dots show, by their place from left to right.
    int dotsShown() const {
        int shown = 0;
        for (QGraphicsItem* item : h.app()->scene()->items())
            if (dynamic_cast<Stage::Image*>(item) && item->scale() == 0.5 &&
                h.isVisibleOnStage(item))
                ++shown;
        return shown;
    }
    QString holeLabel() const {
        for (Stage::Button* b : h.buttons())
            if (b->scenePos() == QPointF(0, 0) && b->width() == 640) return b->label();
        return {};
    }

    int saves() const { return int(h.log().filter("Round saved").size()); }
    bool waitForSaves(int n) {
        return h.waitFor([&] { return saves() >= n; });
    }
    QList<PortalStandIn::Request> roundMessages() {
        QList<PortalStandIn::Request> found;
        for (const PortalStandIn::Request& r : h.portal()->requests())
            if (r.fields.value(5) == "Round" && r.fields.value(3) == "TopicStoreReq")
                found.append(r);
        return found;
    }
    QString storedText() {
        const QList<QVariantMap> rows = h.tableRows("rounds");
        return rows.isEmpty() ? QString() : rows.last().value("data").toString();
    }
};

// Taps for one player on one hole, and what the rows then show.
struct HoleEntry {
    int scoreUps, puttsUps;
    bool twoPutts;
    int fairwaySteps; // < 0: "<<" that often; > 0: ">>"
    QStringList shown;
};

void enter(ScoreScreen& s, const HoleEntry& e) {
    for (int i = 0; i < e.scoreUps; ++i)
        s.up(SCORE_ROW);
    if (e.twoPutts) s.value(PUTTS_ROW);
    for (int i = 0; i < e.puttsUps; ++i)
        s.up(PUTTS_ROW);
    for (int i = 0; i < std::abs(e.fairwaySteps); ++i)
        e.fairwaySteps < 0 ? s.down(FAIRWAY_ROW) : s.up(FAIRWAY_ROW);
}

// Three holes of Lindmora (par 4, 5, 3) for Ann and Bo.
const HoleEntry PLAYED[3][2] = {
    {{1, 0, true, 0, {"4", "2", "Hit"}}, {2, 1, false, -1, {"5", "1", "Miss Left"}}},
    {{2, 0, true, 1, {"6", "2", "Miss Right"}}, {1, 3, false, 0, {"5", "3", "Hit"}}},
    {{1, 1, false, 0, {"3", "1", "Hit"}}, {3, 0, true, 1, {"5", "2", "Miss Right"}}},
};

} // namespace

class ScoreTest : public QObject {
    Q_OBJECT
private slots:
    void playThreeHolesLeaveAndReopen();
    void publishingOffSendsNothing();
    void leavingSavesBeforeTheNextScreenLists();
    void blackoutShowsTheMark();
    void fourPlayersTabsDotsAndSteps();
    void failedSaveIsTriedAgain();
    void stopFromTheScorecardRetriesAFailedSave();
    void summaryBarSavesAndSends_data();
    void summaryBarSavesAndSends();
};

void ScoreTest::playThreeHolesLeaveAndReopen() {
    ScoreScreen s(2);
    QVERIFY(s.ready);
    QCOMPARE(s.tabs()->tabText(0), QString("Ann Lee"));
    QCOMPARE(s.tabs()->tabText(1), QString("Bo Berg"));
    QVERIFY(s.h.shows("Par: 4"));
    QVERIFY(s.h.shows("Hcp: 7"));
    QCOMPARE(s.rows(), QStringList({" ", " ", "Hit"}));

    for (int hole = 0; hole < 3; ++hole) {
        for (int p = 0; p < 2; ++p) {
            s.chooseTab(p);
            enter(s, PLAYED[hole][p]);
            QCOMPARE(s.rows(), PLAYED[hole][p].shown);
        }
        QCOMPARE(s.dotsShown(), 2);
        QVERIFY(s.h.tapButton(">"));
        // The player shown stays; the rows show the new hole, empty.
        QCOMPARE(s.tabs()->currentIndex(), 1);
        QCOMPARE(s.rows(), QStringList({" ", " ", "Hit"}));
        QCOMPARE(s.dotsShown(), 0);
        QVERIFY(s.waitForSaves(hole + 1));
    }
    QCOMPARE(s.holeLabel(), QString("4"));
    QVERIFY(!s.h.root()->changesMadeToScore);

    // One Round message per hole change with a change, each the whole round so far.
    QVERIFY(s.h.waitFor([&] { return s.h.portal()->rounds().size() == 3; }));
    const QList<PortalStandIn::Request> sent = s.roundMessages();
    QCOMPARE(sent.size(), 3);
    QCOMPARE(sent.last().fields.mid(0, 8), QStringList({"Subscriber", USER, "M2T", "TopicStoreReq",
                                                        "Topic", "Round", "UserAgent", VERSION}));
    const PortalRound last = s.h.portal()->rounds().last();
    QCOMPARE(last.subscriber, USER);
    QCOMPARE(last.package, LiveScore::package(s.round()));
    QVERIFY(last.package.contains("|RR01|1:6:2:0:|"));
    QVERIFY(last.package.contains("|RR12|2:5:2:0:|"));
    QVERIFY(s.h.portal()->rounds().first().package.contains("|RR11|1:0:0:0:|"));

    // "Card" saves once more and sends nothing: no entry changed since.
    // (The scorecard shows its first player, so the round is taken as it was left.)
    const QString asLeft = RoundText::CreateDataString(s.round());
    QSignalSpy asked(s.h.root(), &StateMachine::stateRequested);
    QVERIFY(s.h.tapMenu("Card"));
    QCOMPARE(asked.value(0).value(0).toInt(), SCORECARD_STATE);
    QVERIFY(s.waitForSaves(4));
    QCOMPARE(s.h.tableRows("rounds").size(), 1);
    const QString saved = s.storedText();
    QCOMPARE(saved, asLeft);
    s.h.settle(100);
    QCOMPARE(s.roundMessages().size(), 3);

    // Gone from memory, back from the rounds menu.
    const RoundData played = s.round();
    RoundReset::resetRoundData(s.round());
    s.h.open(MAIN_MENU_STATE);
    QVERIFY(s.h.waitForList());
    QCOMPARE(s.h.rows(), QStringList({"9:05  3/7/2024 - Lindmora Golfklubb"}));
    QVERIFY(s.h.tapRow(s.h.list(), 0));
    QVERIFY(s.h.tapButton("Open Round"));
    QVERIFY(s.h.waitForScreen(SCORE_STATE));
    QCOMPARE(s.holeLabel(), QString("4"));
    QCOMPARE(s.tabs()->currentIndex(), 0);
    QCOMPARE(s.round().roundkey, played.roundkey);
    for (int hole = 2; hole >= 0; --hole) {
        QVERIFY(s.h.tapButton("<"));
        QCOMPARE(s.holeLabel(), QString::number(hole + 1));
        QCOMPARE(s.dotsShown(), 2);
        for (int p = 0; p < 2; ++p) {
            s.chooseTab(p);
            QCOMPARE(s.rows(), PLAYED[hole][p].shown);
        }
    }
    // Moving about changed nothing: no save, and apart from the hole and player shown
    // the round writes the same text as before.
    s.h.settle(50);
    QCOMPARE(s.saves(), 4);
    RoundData reopened = s.round();
    reopened.currentHole = played.currentHole;
    reopened.currentPlayer = played.currentPlayer;
    QCOMPARE(RoundText::CreateDataString(reopened), RoundText::CreateDataString(played));
}

// With publishing off the hole buttons save and never send; the menu bar saves and,
// sending nothing, keeps the flag set for the next save.
void ScoreTest::publishingOffSendsNothing() {
    ScoreScreen s(1, false);
    QVERIFY(s.ready);
    s.up(SCORE_ROW);
    QVERIFY(s.h.root()->changesMadeToScore);
    QVERIFY(s.h.tapButton(">"));
    QVERIFY(s.waitForSaves(1));
    QVERIFY(!s.h.root()->changesMadeToScore);
    QVERIFY(s.h.tapButton("<"));
    s.down(PUTTS_ROW); // changes nothing, still counts as an entry
    QCOMPARE(s.shown(PUTTS_ROW), QString(" "));
    QVERIFY(s.h.root()->changesMadeToScore);
    QVERIFY(s.h.tapMenu("Card"));
    QVERIFY(s.waitForSaves(2));
    QVERIFY(s.h.root()->changesMadeToScore);
    s.h.settle(100);
    QCOMPARE(s.roundMessages().size(), 0);
}

// "Stop" right after an entry of a round never saved: the rounds menu lists it, and the
// portal gets the round once.
void ScoreTest::leavingSavesBeforeTheNextScreenLists() {
    ScoreScreen s(1);
    QVERIFY(s.ready);
    s.value(SCORE_ROW);
    QCOMPARE(s.shown(SCORE_ROW), QString("4"));
    QVERIFY(s.h.tapMenu("Stop"));
    QVERIFY(s.h.waitForScreen(MAIN_MENU_STATE));
    QVERIFY(s.h.waitForList());
    QCOMPARE(s.h.rows().size(), 1);
    QVERIFY(!s.h.root()->changesMadeToScore);
    QVERIFY(s.h.waitFor([&] { return s.roundMessages().size() == 1; }));
    QVERIFY(s.storedText().contains("^playerScore00^4^"));
}

void ScoreTest::blackoutShowsTheMark() {
    // Ann receives a stroke on hole 1 (par 4): 6 is her last score worth a point.
    ScoreScreen s(1, true, true);
    QVERIFY(s.ready);
    const PlayerData& ann = s.round().player[0];
    QCOMPARE(ann.playerExtraStrokesPerHole[0].toInt(), 1);
    for (const char* shown : {"4", "5", "6"}) {
        s.up(SCORE_ROW);
        QCOMPARE(s.shown(SCORE_ROW), QString(shown));
    }
    s.up(SCORE_ROW);
    QCOMPARE(s.shown(SCORE_ROW), QString("Black\nOut"));
    QCOMPARE(ann.playerScore[0].toInt(), 6);
    QCOMPARE(ann.playerPenalties[0].toInt(), 1);
    QCOMPARE(ann.playerStableford[0].toInt(), 0);
    QCOMPARE(ann.playerToPar[0].toInt(), 2);
    s.h.snap("blackout");
    // The label fits on its picture.
    Stage::Button* value = s.row(SCORE_ROW).value(1);
    QVERIFY(value->drawnFontSize() < 42);
    s.up(SCORE_ROW);
    QCOMPARE(s.shown(SCORE_ROW), QString("Black\nOut"));
    QCOMPARE(ann.playerScore[0].toInt(), 6);
    s.down(SCORE_ROW);
    QCOMPARE(s.shown(SCORE_ROW), QString("5"));
    QCOMPARE(ann.playerPenalties[0].toInt(), 0);
    // The mark is saved with the round.
    s.up(SCORE_ROW);
    s.up(SCORE_ROW);
    QVERIFY(s.h.tapButton(">"));
    QVERIFY(s.waitForSaves(1));
    QVERIFY(s.storedText().contains("^playerPenalties00^1^"));
}

void ScoreTest::fourPlayersTabsDotsAndSteps() {
    ScoreScreen s(4);
    QVERIFY(s.ready);
    QCOMPARE(s.tabs()->count(), 4);
    QCOMPARE(s.tabs()->tabText(3), QString("Di"));
    s.chooseTab(2);
    s.up(SCORE_ROW);
    s.chooseTab(3);
    s.value(SCORE_ROW);
    s.value(PUTTS_ROW);
    QCOMPARE(s.dotsShown(), 2);
    s.h.snap("four-players");

    // The fairway scale does not wrap; a score "+" sets the fairway hit, "-" to 0
    // clears the hole.
    s.down(FAIRWAY_ROW);
    s.down(FAIRWAY_ROW);
    QCOMPARE(s.shown(FAIRWAY_ROW), QString("Miss Left"));
    s.up(FAIRWAY_ROW);
    s.up(FAIRWAY_ROW);
    s.up(FAIRWAY_ROW);
    QCOMPARE(s.shown(FAIRWAY_ROW), QString("Miss Right"));
    QVERIFY(s.row(FAIRWAY_ROW).value(1)->drawnFontSize() < 36);
    s.up(SCORE_ROW);
    QCOMPARE(s.rows(), QStringList({"5", "2", "Hit"}));
    for (int i = 0; i < 5; ++i)
        s.down(SCORE_ROW);
    QCOMPARE(s.rows(), QStringList({" ", " ", "Hit"}));
    QCOMPARE(s.round().player[3].playerFwHit[0].toInt(), -10);
    QCOMPARE(s.dotsShown(), 1);

    // Tabs and the summary save nothing; the summary is asked for once.
    QSignalSpy asked(s.h.root(), &StateMachine::stateRequested);
    s.chooseTab(0);
    Stage::Button* summary = nullptr;
    for (Stage::Button* b : s.h.buttons())
        if (b->scale() == 1.5) summary = b;
    QVERIFY(summary);
    QCOMPARE(summary->sceneBoundingRect().bottom(), 830.0);
    const QPointF summaryAt = summary->sceneBoundingRect().center();
    s.h.tap(summaryAt); // the summary replaces this screen: the second tap meets it
    s.h.tap(summaryAt);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.at(0).at(0).toInt(), STATISTICS_SUMMARY_STATE);
    s.h.settle(50);
    QCOMPARE(s.saves(), 0);
    QVERIFY(s.h.root()->changesMadeToScore);
    QVERIFY(s.h.tapButton("Back")); // from the summary, with the flag still set
    QVERIFY(s.h.waitForScreen(SCORE_STATE));
    QVERIFY(s.h.root()->changesMadeToScore);

    // A new visit shows the first player, whoever was shown before, on the same hole.
    s.chooseTab(2);
    QVERIFY(s.h.tapButton("<"));
    QCOMPARE(s.holeLabel(), QString("18"));
    QVERIFY(s.waitForSaves(1));
    s.h.open(SCORE_STATE);
    QCOMPARE(s.tabs()->currentIndex(), 0);
    QCOMPARE(s.round().currentPlayer, 0.0);
    QCOMPARE(s.holeLabel(), QString("18"));
}

// A save the database refuses is not taken as done: the next hole change saves (and
// sends) again.
void ScoreTest::failedSaveIsTriedAgain() {
    ScoreScreen s(1);
    QVERIFY(s.ready);
    s.h.query("CREATE TRIGGER refuse BEFORE INSERT ON rounds BEGIN SELECT RAISE(ABORT, 'full'); "
              "END");
    s.up(SCORE_ROW);
    QVERIFY(s.h.tapButton(">"));
    QVERIFY(s.h.waitFor([&] { return !s.h.log().filter("Round save failed").isEmpty(); }));
    QVERIFY(s.h.root()->changesMadeToScore);
    QCOMPARE(s.h.tableRows("rounds").size(), 0);
    QVERIFY(s.h.waitFor([&] { return s.roundMessages().size() == 1; }));
    s.h.query("DROP TRIGGER refuse");
    QVERIFY(s.h.tapButton(">"));
    QVERIFY(s.waitForSaves(1));
    QVERIFY(!s.h.root()->changesMadeToScore);
    QVERIFY(s.storedText().contains("^playerScore00^4^"));
    QVERIFY(s.h.waitFor([&] { return s.roundMessages().size() == 2; }));
}

// The last save failed while the scorecard opened: its "Stop" (which saves nothing of its
// own) tries once more, and the notice was up over the scorecard.
void ScoreTest::stopFromTheScorecardRetriesAFailedSave() {
    ScoreScreen s(1, false);
    QVERIFY(s.ready);
    s.h.query("CREATE TRIGGER refuse BEFORE INSERT ON rounds BEGIN SELECT RAISE(ABORT, 'full'); "
              "END");
    s.up(SCORE_ROW);
    QVERIFY(s.h.tapMenu("Card"));
    QVERIFY(s.h.waitForScreen(SCORECARD_STATE));
    QVERIFY(s.h.waitFor([&] { return !s.h.log().filter("Round save failed").isEmpty(); }));
    QVERIFY(s.h.showsContaining("The round could not be saved on this device."));
    s.h.query("DROP TRIGGER refuse");
    QVERIFY(s.h.tapMenu("Stop"));
    QVERIFY(s.h.waitForScreen(MAIN_MENU_STATE));
    QVERIFY(s.waitForSaves(1));
    QVERIFY(s.h.waitForList());
    QCOMPARE(s.h.rows().size(), 1);
    QVERIFY(s.storedText().contains("^playerScore00^4^"));
}

// An entry made just before the summary was opened is saved and sent when the summary is
// left through its menu bar, as score entry's own exits do.
void ScoreTest::summaryBarSavesAndSends_data() {
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("opens");
    QTest::newRow("Stop") << "Stop" << MAIN_MENU_STATE;
    QTest::newRow("Card") << "Card" << SCORECARD_STATE;
}
void ScoreTest::summaryBarSavesAndSends() {
    QFETCH(QString, slot);
    QFETCH(int, opens);
    ScoreScreen s(1);
    QVERIFY(s.ready);
    s.value(SCORE_ROW);
    Stage::Button* summary = nullptr;
    for (Stage::Button* b : s.h.buttons())
        if (b->scale() == 1.5) summary = b;
    QVERIFY(summary);
    s.h.tap(summary->sceneBoundingRect().center());
    QVERIFY(s.h.waitForScreen(STATISTICS_SUMMARY_STATE));
    QVERIFY(s.h.tapMenu(slot));
    QVERIFY(s.h.waitForScreen(opens));
    QVERIFY(s.waitForSaves(1));
    QVERIFY(s.storedText().contains("^playerScore00^4^"));
    if (opens == MAIN_MENU_STATE) {
        QVERIFY(s.h.waitForList());
        QCOMPARE(s.h.rows().size(), 1);
    }
    QVERIFY(s.h.waitFor([&] { return s.roundMessages().size() == 1; }));
    QVERIFY(!s.h.root()->changesMadeToScore);
}

QTEST_MAIN(ScoreTest)
#include "tst_score.moc"
