// The rounds menu, driven as a user would: the saved rounds it lists, selection,
// "Back", "Delete Round" and "Open Round", and what lands in the tables.
#include "Harness.h"

#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "platform/Display.h"
#include "platform/SettingsStore.h"
#include "platform/Toolkit.h"
#include "rules/RoundText.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace GameConstants;

namespace {

struct Round {
    QString key, date, course;
};

// The rounds menu as the user sees it: the app started with a logged-in user, so the
// menu is the first screen.
struct RoundsMenu {
    Harness h;

    // Saves the rounds in this order (a key saved twice moves to the end, as score
    // entry's insert-or-replace does), then starts the app on them.
    explicit RoundsMenu(const QList<Round>& rounds) {
        h.start();
        h.waitForDatabase();
        for (const Round& r : rounds)
            h.query("REPLACE INTO rounds (roundkey, date, course, data) VALUES (?, ?, ?, ?)",
                    {r.key, r.date, r.course, "data of " + r.key});
        h.stop();
        SettingsStore().setText("userName", "4712345678");
        h.start();
    }

    Toolkit::IconList* list() const { return h.list(); }
    bool waitForList() { return h.waitForList(); }
    QStringList labels() const { return h.rows(); }
    void tapRow(int row) { QVERIFY(h.tapRow(list(), row)); }
    QStringList storedKeys() {
        QStringList keys;
        for (const QVariantMap& row : h.query("SELECT roundkey FROM rounds"))
            keys.append(row.value("roundkey").toString());
        return keys;
    }
    int generation() const { return h.screensBuilt(); }
    // Waits until the screen has been built anew and its list (if any) has arrived.
    bool waitForRebuild(int since) {
        return h.waitFor([&] { return generation() > since; }) && (h.settle(), true);
    }
};

// The process's peak resident memory, in MiB.
double peakMiB() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1;
}

// Lets the peak start again from what is resident now; false where the system cannot.
bool resetPeak() {
    QFile refs("/proc/self/clear_refs");
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

const QList<Round> THREE = {{"1372835100000", "9:05  3/7/2013", "Heath"},
                            {"1372921500000", "9:05  4/7/2013", "Links"},
                            {"1373007900000", "9:05  5/7/2013", "Moor"}};

} // namespace

class MainMenuTest : public QObject {
    Q_OBJECT

private slots:
    void listsRoundsInTableOrderAtStartUp();
    void selectionShowsBackAndBar();
    void backRebuildsTheScreen();
    void deleteActsOnTheLatestSelection();
    void emptyTableShowsNoList();
    void failedStatementsLeaveTheScreenUsable();
    void openRoundReadsWhatTheTextHolds();
    void openRoundOfADeletedRowStays();
    void lateResultsAfterLeaving();
    void tenThousandRoundsListWithoutTheirTexts();
};

void MainMenuTest::listsRoundsInTableOrderAtStartUp() {
    // Heath is saved again last, so it comes last. The menu is built, and issues its
    // query, while the database is still opening.
    RoundsMenu m({THREE[0], THREE[1], THREE[2], THREE[0]});
    QCOMPARE(m.h.screen(), MAIN_MENU_STATE);
    QVERIFY(m.waitForList());
    QCOMPARE(m.labels(), QStringList({"9:05  4/7/2013 - Links", "9:05  5/7/2013 - Moor",
                                      "9:05  3/7/2013 - Heath"}));
    QVERIFY(m.h.shows("Rounds"));
    QVERIFY(m.h.button("New"));
    QVERIFY(!m.h.button("Back"));
    QVERIFY(!m.h.button("Open Round"));
    // The list sits between the bars.
    const QRectF area = m.list()->graphicsProxyWidget()->sceneBoundingRect();
    QCOMPARE(area.top(), 100.0);
    QVERIFY(area.bottom() <= 860);
    m.h.snap("rounds");
}

void MainMenuTest::selectionShowsBackAndBar() {
    RoundsMenu m(THREE);
    QVERIFY(m.waitForList());
    m.tapRow(1);
    QVERIFY(m.h.button("Back"));
    QVERIFY(m.h.button("Open Round"));
    QVERIFY(m.h.button("Delete Round"));
    QCOMPARE(m.h.root()->currentRound.roundkey, THREE[1].key);
    // The bar covers the menu bar.
    QCOMPARE(m.h.button("Open Round")->scenePos(), QPointF(0, 860));
    QCOMPARE(m.h.button("Delete Round")->scenePos(), QPointF(319, 860));
    m.h.snap("selected");
}

void MainMenuTest::backRebuildsTheScreen() {
    RoundsMenu m(THREE);
    QVERIFY(m.waitForList());
    m.tapRow(2);
    const int before = m.generation();
    QVERIFY(m.h.tapButton("Back"));
    QVERIFY(m.waitForRebuild(before));
    QCOMPARE(m.generation(), before + 1);
    QCOMPARE(m.h.screen(), MAIN_MENU_STATE);
    QVERIFY(m.waitForList());
    QCOMPARE(m.labels().size(), 3);
    QVERIFY(m.list()->selectedRows().isEmpty());
    QVERIFY(!m.h.button("Back"));
    QVERIFY(!m.h.button("Open Round"));
    // The selection is gone from the screen, not from the current round.
    QCOMPARE(m.h.root()->currentRound.roundkey, THREE[2].key);
}

void MainMenuTest::deleteActsOnTheLatestSelection() {
    RoundsMenu m(THREE);
    QVERIFY(m.waitForList());
    m.h.waitForDatabase();
    m.h.query("INSERT INTO shotTrackingTable (roundkey, club) VALUES (?, ?)", {THREE[1].key, "7i"});
    m.h.root()->currentRound.courseName = "Links";

    m.tapRow(0);
    m.tapRow(1);
    const int before = m.generation();
    QVERIFY(m.h.tapButton("Delete Round"));
    QVERIFY(m.waitForRebuild(before));
    QCOMPARE(m.storedKeys(), QStringList({THREE[0].key, THREE[2].key}));
    QVERIFY(m.waitForList());
    QCOMPARE(m.labels(), QStringList({"9:05  3/7/2013 - Heath", "9:05  5/7/2013 - Moor"}));
    // Only the round's row goes: its shots stay, and the round in memory is untouched.
    QCOMPARE(m.h.query("SELECT * FROM shotTrackingTable").size(), 1);
    QCOMPARE(m.h.root()->currentRound.courseName, QString("Links"));
    QCOMPARE(m.h.root()->currentRound.roundkey, THREE[1].key);
}

void MainMenuTest::emptyTableShowsNoList() {
    RoundsMenu m({});
    QVERIFY(m.h.waitForDatabase());
    m.h.settle(100);
    QVERIFY(m.h.lists().isEmpty());
    QCOMPARE(m.h.textFields().size(), 0);
    m.h.snap("empty");
    QSignalSpy requested(m.h.root(), &StateMachine::stateRequested);
    QVERIFY(m.h.tapButton("New"));
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.at(0).at(0).toInt(), ROUNDS_NEW_STATE);
}

void MainMenuTest::failedStatementsLeaveTheScreenUsable() {
    RoundsMenu m(THREE);
    QVERIFY(m.waitForList());
    m.h.query("CREATE TRIGGER refuse BEFORE DELETE ON rounds BEGIN SELECT RAISE(ABORT, 'kept'); "
              "END");

    // A failed deletion: the screen stays and the pressed button no longer acts.
    m.tapRow(0);
    const int before = m.generation();
    QVERIFY(m.h.tapButton("Delete Round"));
    QVERIFY(m.h.waitFor([&] { return m.h.log().join('\n').contains("Failed deleting"); }));
    m.h.settle(100);
    QCOMPARE(m.generation(), before);
    m.h.query("DROP TRIGGER refuse");
    QVERIFY(m.h.tapButton("Delete Round"));
    m.h.settle(100);
    QCOMPARE(m.generation(), before);
    QCOMPARE(m.storedKeys().size(), 3);
    // A new selection brings a new button that acts.
    m.tapRow(2);
    QVERIFY(m.h.tapButton("Delete Round"));
    QVERIFY(m.waitForRebuild(before));
    QCOMPARE(m.storedKeys(), QStringList({THREE[0].key, THREE[1].key}));

    // A failed list query: no list, and the screen still works.
    m.h.query("DROP TABLE rounds");
    m.h.root()->changeState(MAIN_MENU_STATE);
    QVERIFY(m.h.waitFor([&] { return m.h.log().join('\n').contains("Failed listing rounds"); }));
    m.h.settle();
    QVERIFY(m.h.lists().isEmpty());
    QSignalSpy requested(m.h.root(), &StateMachine::stateRequested);
    QVERIFY(m.h.tapButton("New"));
    QCOMPARE(requested.size(), 1);
}

// The rows hold no round data text ("data of KEY"): the round opens as far as the text
// goes, within the round's limits, under the selected key.
void MainMenuTest::openRoundReadsWhatTheTextHolds() {
    RoundsMenu m(THREE);
    QVERIFY(m.waitForList());
    m.h.root()->playMode = DISTANCE_ONLY;
    m.tapRow(1);
    QVERIFY(m.h.tapButton("Open Round"));
    QCOMPARE(m.h.root()->playMode, double(DISTANCE_AND_SCORE));
    QVERIFY(m.h.waitForScreen(SCORE_STATE));
    const RoundData& round = m.h.root()->currentRound;
    QCOMPARE(round.roundkey, THREE[1].key);
    QCOMPARE(round.numberOfPlayers, 1);
    QCOMPARE(round.currentHole, 1.0);
    QVERIFY(m.h.shows("1"));
    QCOMPARE(m.storedKeys().size(), 3);
}

// A round deleted after it was listed: nothing opens, the menu stays as it was.
void MainMenuTest::openRoundOfADeletedRowStays() {
    RoundsMenu m(THREE);
    QVERIFY(m.waitForList());
    m.tapRow(0);
    m.h.query("DELETE FROM rounds WHERE roundkey = ?", {THREE[0].key});
    m.h.root()->currentRound.courseName = "Links";
    const int before = m.generation();
    QVERIFY(m.h.tapButton("Open Round"));
    m.h.settle(100);
    QCOMPARE(m.generation(), before);
    QCOMPARE(m.h.screen(), MAIN_MENU_STATE);
    QCOMPARE(m.h.root()->currentRound.courseName, QString("Links"));
}

void MainMenuTest::lateResultsAfterLeaving() {
    // The list arrives after the user has left: nothing is drawn, nothing breaks.
    {
        RoundsMenu m(THREE);
        m.h.root()->changeState(SETTINGS_STATE);
        QVERIFY(m.h.waitForDatabase());
        m.h.settle(100);
        QVERIFY(m.h.lists().isEmpty());
    }
    // A deletion completes after the user has left: the row goes, the user stays.
    RoundsMenu m(THREE);
    QVERIFY(m.waitForList());
    m.tapRow(0);
    // Leave within the same tap, before the statement can have run.
    StateMachine* root = m.h.root();
    QObject::connect(m.h.button("Delete Round"), &Stage::Button::triggered, root,
                     [root] { root->changeState(SETTINGS_STATE); });
    QVERIFY(m.h.tapButton("Delete Round"));
    QVERIFY(m.h.waitFor([&] { return m.h.query("SELECT * FROM rounds").size() == 2; }));
    m.h.settle(100);
    QCOMPARE(m.h.screen(), SETTINGS_STATE);
}

// Ten thousand saved rounds, each with a long round text: the menu lists them all in
// table order without bringing their texts into memory, and "Open Round" still reads
// the chosen round's own text.
void MainMenuTest::tenThousandRoundsListWithoutTheirTexts() {
    constexpr int ROUNDS = 10000;
    constexpr int TEXT_LENGTH = 20000; // 200 MB of texts in all, 400 MB once read as text
    RoundsMenu m({});
    QVERIFY(m.h.waitForDatabase());
    // Made inside the database, so that making them costs this process no memory.
    m.h.query(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                             "WHERE i < %1) INSERT INTO rounds (roundkey, date, course, data) "
                             "SELECT 1700000000000 + i, '9:05  3/7/2024', 'Course ' || i, "
                             "printf('%.*c', %2, 'x') FROM n")
                  .arg(ROUNDS - 1)
                  .arg(TEXT_LENGTH));
    // Round 5000 is saved again, with a whole round text: it comes last.
    RoundData saved;
    saved.roundkey = "1700000005000";
    saved.date = "9:05  4/7/2024";
    saved.courseName = "Heath";
    saved.numberOfPlayers = 3;
    saved.currentHole = 7;
    saved.player[2].playerName = "Ann Heath";
    m.h.query(RoundText::SAVE_ROUND_STATEMENT, RoundText::saveRoundValues(saved));

    // Back to the menu, as after a round.
    if (!resetPeak()) QSKIP("the peak memory cannot be measured here");
    const double before = peakMiB();
    m.h.root()->changeState(MAIN_MENU_STATE);
    QVERIFY(m.h.waitFor([&] { return m.list() && m.list()->count() == ROUNDS; }, 60000));
    m.h.settle();
    // Far less than the texts: half of them as stored (read, they would take twice that).
    QVERIFY2(peakMiB() - before < ROUNDS * TEXT_LENGTH / 2.0 / (1 << 20),
             qPrintable(QString("peak grew by %1 MiB").arg(peakMiB() - before)));

    const QStringList labels = m.labels();
    QCOMPARE(labels.first(), QString("9:05  3/7/2024 - Course 0"));
    QCOMPARE(labels.at(5000), QString("9:05  3/7/2024 - Course 5001"));
    QCOMPARE(labels.last(), QString("9:05  4/7/2024 - Heath"));

    m.tapRow(ROUNDS - 1);
    QVERIFY(m.h.tapButton("Open Round"));
    QVERIFY(m.h.waitForScreen(SCORE_STATE, 20000));
    const RoundData& round = m.h.root()->currentRound;
    QCOMPARE(round.roundkey, saved.roundkey);
    QCOMPARE(round.courseName, QString("Heath"));
    QCOMPARE(round.currentHole, 7.0);
    QCOMPARE(round.player[2].playerName, QString("Ann Heath"));
}

QTEST_MAIN(MainMenuTest)
#include "tst_mainmenu.moc"
