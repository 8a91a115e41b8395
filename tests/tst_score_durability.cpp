// A score is never lost: a process plays two holes of a round and is killed outright
// (SIGKILL, as a phone ends an app) right after the second hole change's save reported
// success; a new start on the same storage reopens the round from the rounds menu with
// every entry of both holes. Saves that a full disk refuses are said on the screen and
// stored once the disk takes them again; the database file alone, without its
// write-ahead log, holds what was saved once the round is left or the app goes away.
//
// The test runs itself a second time as that process: `tst_score_durability --play FOLDER`.
#include "Harness.h"
#include "PortalStandIn.h"

#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "core/Tarvik.h"
#include "platform/Display.h"
#include "platform/SqlConnection.h"
#include "platform/Toolkit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

using namespace GameConstants;

namespace {

const QString USER = QStringLiteral("4712345678");
const char* const PLAY = "--play";
const QByteArray SAVED_LINE = "second hole change saved\n";
const char* const PLAY_UNTIL_SIGNALLED = "--play-until-signalled";
const QByteArray ENTERED_LINE = "second hole entered\n";
const QByteArray QUITTING_LINE = "quitting\n";

// The value button of a row (score 270, putts 450) and the taps on its arms.
Stage::Button* rowButton(Harness& h, qreal y, int column) {
    QList<Stage::Button*> row;
    for (Stage::Button* b : h.buttons())
        if (qFuzzyCompare(b->scenePos().y(), y) && b->scenePos().x() >= 270) row.append(b);
    std::sort(row.begin(), row.end(),
              [](auto* a, auto* b) { return a->scenePos().x() < b->scenePos().x(); });
    return row.value(column);
}
void tapButton(Harness& h, Stage::Button* b) {
    if (b) h.tap(b->mapToScene(b->boundingRect().center()));
}
void chooseTab(Harness& h, int index) {
    Toolkit::TabBar* bar = h.widgets<Toolkit::TabBar>().value(0);
    if (bar) h.tap(bar->graphicsProxyWidget()->mapToScene(QRectF(bar->tabRect(index)).center()));
}

// What each of the two players enters on holes 1 to 3: score "+" presses and putts
// "+" presses, and what the score and putts rows then show (Lindmora: par 4, 5, 3).
struct Entry {
    int scoreUps, puttsUps;
    QString score, putts;
};
const Entry ENTRIES[3][2] = {{{1, 2, "4", "2"}, {3, 1, "6", "1"}},
                             {{2, 3, "6", "3"}, {1, 2, "5", "2"}},
                             {{1, 1, "3", "1"}, {2, 2, "4", "2"}}};

const QString NOT_SAVED = QStringLiteral("The round could not be saved on this device.");

int savesLogged(const Harness& h) {
    return int(h.log().filter(QStringLiteral("Round saved")).size());
}
int failuresLogged(const Harness& h) {
    return int(h.log().filter(QStringLiteral("Round save failed")).size());
}

void enterHole(Harness& h, int hole) {
    for (int p = 0; p < 2; ++p) {
        chooseTab(h, p);
        for (int i = 0; i < ENTRIES[hole][p].scoreUps; ++i)
            tapButton(h, rowButton(h, 270, 2));
        for (int i = 0; i < ENTRIES[hole][p].puttsUps; ++i)
            tapButton(h, rowButton(h, 450, 2));
    }
}

// Score entry on a round of two players, set up as the set-up screens leave it.
bool startRound(Harness& h) {
    h.startLoggedIn(USER);
    if (!h.startSampleRound(h.root()->currentRound, 2)) return false;
    h.open(SCORE_STATE);
    return h.screen() == SCORE_STATE;
}

// Score entry after the first hole's entries were saved by the step to hole 2.
bool firstHoleSaved(Harness& h) {
    if (!startRound(h)) return false;
    enterHole(h, 0);
    return h.tapButton(QStringLiteral(">")) && h.waitFor([&] { return savesLogged(h) == 1; });
}

// A new start on the storage: the rounds menu lists the round once, and "Open Round"
// shows every entry of the first `holes` holes.
void reopenShowsHoles(Harness& h, int holes) {
    h.start();
    QCOMPARE(h.screen(), MAIN_MENU_STATE);
    QVERIFY(h.waitForList());
    QCOMPARE(h.rows(), QStringList({"9:05  3/7/2024 - Lindmora Golfklubb"}));
    QVERIFY(h.tapRow(h.list(), 0));
    QVERIFY(h.tapButton(QStringLiteral("Open Round")));
    QVERIFY(h.waitForScreen(SCORE_STATE));
    QVERIFY(h.shows(QString::number(holes + 1)));
    for (int hole = holes - 1; hole >= 0; --hole) {
        QVERIFY(h.tapButton(QStringLiteral("<")));
        for (int p = 0; p < 2; ++p) {
            chooseTab(h, p);
            const Entry& e = ENTRIES[hole][p];
            QCOMPARE(rowButton(h, 270, 1)->label(), e.score);
            QCOMPARE(rowButton(h, 450, 1)->label(), e.putts);
            const PlayerData& player = h.root()->currentRound.player[p];
            QVERIFY(player.playerScoreComplete[hole].isTrue());
        }
    }
}

// The disk is full for as long as this lives: no file may grow past 2 KiB (a limit that
// binds root too; tests run as root, whom file modes do not stop). Reads go on.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_limit;
        small.rlim_cur = 2048;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &m_limit); }

private:
    rlimit m_limit{};
};

// The `data` of the stored rounds, read from a copy of the database file alone.
QStringList roundsInTheFileAlone(const QString& storage) {
    QTemporaryDir copy;
    const QString file = QDir(copy.path()).filePath("Tarvik.db");
    if (!QFile::copy(QDir(storage).filePath("Tarvik.db"), file)) return {"(no copy)"};
    QStringList found;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "copy");
        db.setDatabaseName(file);
        QSqlQuery q(db);
        if (!db.open() || !q.exec("SELECT data FROM rounds")) found.append("(no rounds table)");
        while (q.next())
            found.append(q.value(0).toString());
    }
    QSqlDatabase::removeDatabase("copy");
    return found;
}

void say(const QByteArray& line) {
    std::fwrite(line.constData(), 1, line.size(), stdout);
    std::fflush(stdout);
}

// The process that is killed: plays, reports the second save, then waits to die.
int playTwoHoles(const QString& folder) {
    Harness h(folder);
    if (!startRound(h)) return 2;
    for (int hole = 0; hole < 2; ++hole) {
        enterHole(h, hole);
        if (!h.tapButton(QStringLiteral(">"))) return 3;
        if (!h.waitFor([&] { return savesLogged(h) == hole + 1; })) return 4;
    }
    say(SAVED_LINE);
    for (;;)
        pause();
}

// The process that is asked to end: hole 1 saved by the step to hole 2, whose entries are
// then made and not saved; it ends as the app does on SIGTERM, SIGINT or SIGHUP. Its end
// (the save and the copy into the file) is slowed, so that a second signal comes during it.
int playUntilSignalled(const QString& folder) {
    Harness h(folder);
    if (!startRound(h)) return 2;
    enterHole(h, 0);
    if (!h.tapButton(QStringLiteral(">"))) return 3;
    if (!h.waitFor([&] { return savesLogged(h) == 1; })) return 4;
    enterHole(h, 1);
    h.app()->endOnQuitSignals();
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
        SqlConnection::setStepDelayForTesting(2000);
        say(QUITTING_LINE);
    });
    say(ENTERED_LINE);
    return QApplication::exec();
}

// Reads the child's output until it has said `line` or has ended.
bool waitForLine(QProcess& child, QByteArray& said, const QByteArray& line) {
    return QTest::qWaitFor(
               [&] {
                   child.waitForReadyRead(50);
                   said += child.readAll();
                   return said.contains(line) || child.state() == QProcess::NotRunning;
               },
               60000) &&
           said.contains(line);
}

} // namespace

class ScoreDurabilityTest : public QObject {
    Q_OBJECT
private slots:
    // A killed process keeps what the disk cache holds; power loss keeps only what was
    // synced. The app's connection syncs every commit.
    void everyCommitIsSynced() {
        Harness h;
        h.start();
        QVERIFY(h.waitForDatabase());
        QStringList answers;
        for (const char* pragma : {"PRAGMA synchronous", "PRAGMA journal_mode"})
            h.root()->conn.execute(QString::fromLatin1(pragma), [&](const SqlResult& result) {
                answers.append(result.rows ? result.rows->first().first().toString() : "none");
            });
        QVERIFY(h.waitFor([&] { return answers.size() == 2; }));
        QCOMPARE(answers, QStringList({"2", "wal"})); // 2: FULL
    }

    void killedAfterTheSaveKeepsBothHoles() {
        QTemporaryDir folder;
        QProcess player;
        player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        player.start(QCoreApplication::applicationFilePath(), {PLAY, folder.path()});
        QVERIFY(player.waitForStarted());
        QByteArray said;
        QVERIFY2(waitForLine(player, said, SAVED_LINE),
                 qPrintable("player ended: " + QString::number(player.exitCode())));
        player.kill(); // SIGKILL
        QVERIFY(player.waitForFinished());
        QCOMPARE(player.exitStatus(), QProcess::CrashExit);

        Harness h(folder.path());
        reopenShowsHoles(h, 2);
    }

    // Every save of holes 2 and 3 and the "Stop" meets a full disk: each time the line
    // is shown at once, on score entry and then over the rounds menu, and the entries
    // stay in memory. Once the disk takes writes again, closing the app stores them all.
    void fullDiskMidRoundIsShownAndLosesNothing() {
        Harness h;
        QVERIFY(firstHoleSaved(h));
        {
            FullDisk full;
            QVERIFY(!h.showsContaining(NOT_SAVED));
            for (int hole = 1; hole < 3; ++hole) {
                enterHole(h, hole);
                QVERIFY(h.tapButton(QStringLiteral(">")));
                QVERIFY(h.waitFor([&] { return failuresLogged(h) == hole; }));
                QVERIFY(h.showsContaining(NOT_SAVED));
                QVERIFY(h.root()->changesMadeToScore);
            }
            QVERIFY(h.tapMenu(QStringLiteral("Stop")));
            QVERIFY(h.waitForScreen(MAIN_MENU_STATE));
            QVERIFY(h.waitFor([&] { return failuresLogged(h) == 3; }));
            QVERIFY(h.showsContaining(NOT_SAVED));
            QVERIFY(h.waitForList()); // with the last save that worked
            QCOMPARE(h.rows().size(), 1);
            QCOMPARE(h.root()->currentRound.player[1].playerScore[2].toInt(), 4);
            QCOMPARE(savesLogged(h), 1);
        }
        h.snap("round-not-saved"); // the notice is still up; a picture needs the disk
        h.stop();
        QCOMPARE(savesLogged(h), 2);
        reopenShowsHoles(h, 3);
    }

    // A round whose saves fail and that the user then deletes stays deleted: closing the
    // app does not store its unsaved entries back.
    void roundDeletedWhileUnsavedStaysDeleted() {
        Harness h;
        QVERIFY(firstHoleSaved(h));
        {
            FullDisk full;
            enterHole(h, 1);
            QVERIFY(h.tapMenu(QStringLiteral("Stop")));
            QVERIFY(h.waitForScreen(MAIN_MENU_STATE));
            QVERIFY(h.waitFor([&] { return failuresLogged(h) >= 1; }));
        }
        QVERIFY(h.waitForList());
        QVERIFY(h.tapRow(h.list(), 0));
        QVERIFY(h.tapButton(QStringLiteral("Delete Round")));
        QVERIFY(h.waitFor([&] { return h.tableRows(QStringLiteral("rounds")).isEmpty(); }));
        const int saves = savesLogged(h);
        h.stop();
        QCOMPARE(savesLogged(h), saves);
        h.start();
        QVERIFY(h.waitForDatabase());
        QVERIFY(h.tableRows(QStringLiteral("rounds")).isEmpty());
    }

    // A logout, Ctrl+C or a service stop ends the app as closing its window does: the
    // entries of the hole shown are saved and copied into the file, and a second signal
    // during that end cuts none of it short.
    void quitSignalSavesTheEntries_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("twice");
        QTest::newRow("SIGTERM") << int(SIGTERM) << false;
        QTest::newRow("SIGINT") << int(SIGINT) << false;
        QTest::newRow("SIGHUP") << int(SIGHUP) << false;
        QTest::newRow("SIGTERM, then SIGTERM during the end") << int(SIGTERM) << true;
    }
    void quitSignalSavesTheEntries() {
        QFETCH(int, signal);
        QFETCH(bool, twice);
        QTemporaryDir folder;
        QProcess player;
        player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        player.start(QCoreApplication::applicationFilePath(),
                     {PLAY_UNTIL_SIGNALLED, folder.path()});
        QVERIFY(player.waitForStarted());
        QByteArray said;
        QVERIFY2(waitForLine(player, said, ENTERED_LINE),
                 qPrintable("player ended: " + QString::number(player.exitCode())));
        ::kill(pid_t(player.processId()), signal);
        if (twice) {
            QVERIFY(waitForLine(player, said, QUITTING_LINE));
            QTest::qWait(200);
            ::kill(pid_t(player.processId()), SIGTERM);
        }
        QVERIFY(player.waitForFinished(30000));
        QCOMPARE(player.exitStatus(), QProcess::NormalExit);
        QCOMPARE(player.exitCode(), 0);
        const QStringList rounds = roundsInTheFileAlone(folder.path());
        QCOMPARE(rounds.size(), 1);
        QVERIFY(rounds.first().contains("^playerScore01^6^"));
        QVERIFY(rounds.first().contains("^playerPutts11^2^"));
    }

    // After the saves of holes 2 and 3 and the "Stop" met a full disk, nothing entered is
    // lost whichever way the user goes on before closing the app: the round opened again
    // (what is held while the disk is still full, its row once the save worked), a new
    // round begun, another round deleted, the rounds menu shown again.
    void heldEntriesSurviveTheWayOn_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Open Round, disk still full") << "open while full";
        QTest::newRow("Open Round, room made") << "open";
        QTest::newRow("a new round") << "new";
        QTest::newRow("another round deleted") << "delete another";
        QTest::newRow("the rounds menu again") << "menu";
    }
    void heldEntriesSurviveTheWayOn() {
        QFETCH(QString, way);
        Harness h;
        QVERIFY(firstHoleSaved(h));
        const QString another = QStringLiteral("8:00  1/1/2024 - Kungsbacka");
        if (way == "delete another")
            QVERIFY(h.exec("REPLACE INTO rounds (roundkey, date, course, data) VALUES "
                           "('1', '8:00  1/1/2024', 'Kungsbacka', '')"));
        std::optional<FullDisk> full(std::in_place);
        for (int hole = 1; hole < 3; ++hole) {
            enterHole(h, hole);
            QVERIFY(h.tapButton(QStringLiteral(">")));
        }
        QVERIFY(h.tapMenu(QStringLiteral("Stop")));
        QVERIFY(h.waitForScreen(MAIN_MENU_STATE));
        QVERIFY(h.waitFor([&] { return failuresLogged(h) == 3; }));
        QVERIFY(h.waitForList());
        if (way != "open while full") full.reset();
        if (way.startsWith("open")) {
            QVERIFY(h.tapRow(h.list(), 0));
            QVERIFY(h.tapButton(QStringLiteral("Open Round")));
            QVERIFY(h.waitForScreen(SCORE_STATE));
            QCOMPARE(h.root()->currentRound.currentHole, 4);
            QCOMPARE(h.root()->currentRound.player[1].playerScore[2].toInt(), 4);
            full.reset();
            QVERIFY(h.tapMenu(QStringLiteral("Stop")));
            QVERIFY(h.waitForScreen(MAIN_MENU_STATE));
        } else if (way == "new") {
            QVERIFY(h.tapButton(QStringLiteral("New")));
            QVERIFY(h.waitForScreen(ROUNDS_NEW_STATE));
            QVERIFY(h.tapButton(QStringLiteral("Back")));
            QVERIFY(h.waitForScreen(MAIN_MENU_STATE));
        } else if (way == "delete another") {
            QVERIFY(h.tapRowLabelled(another));
            QVERIFY(h.tapButton(QStringLiteral("Delete Round")));
            QVERIFY(h.waitFor([&] { return h.tableRows(QStringLiteral("rounds")).size() == 1; }));
        } else {
            QVERIFY(h.tapMenu(QStringLiteral("Courses")));
            QVERIFY(h.waitForScreen(COURSES_STATE));
            QVERIFY(h.tapMenu(QStringLiteral("Rounds")));
            QVERIFY(h.waitForScreen(MAIN_MENU_STATE));
        }
        h.stop();
        reopenShowsHoles(h, 3);
    }

    // Saved rows sit in the write-ahead log until a checkpoint. After the round is left,
    // the app goes to the background or is closed, the file alone (a device backup, a
    // copy of "Tarvik.db") holds the round with every entry, also those made after the
    // last hole change.
    void databaseFileAloneHoldsTheRound_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("round left") << "Stop";
        QTest::newRow("app to the background") << "background";
        QTest::newRow("app closed") << "closed";
    }
    void databaseFileAloneHoldsTheRound() {
        QFETCH(QString, way);
        Harness h;
        QVERIFY(firstHoleSaved(h));
        enterHole(h, 1);
        if (way == "Stop") {
            QVERIFY(h.tapMenu(QStringLiteral("Stop")));
            QVERIFY(h.waitForScreen(MAIN_MENU_STATE));
            QVERIFY(h.waitForList());
        } else if (way == "background") {
            emit qGuiApp->applicationStateChanged(Qt::ApplicationSuspended);
            QVERIFY(h.waitFor([&] { return savesLogged(h) == 2; }));
        } else {
            h.stop();
        }
        // The checkpoint runs beside the event loop: it is done once nothing is pending.
        if (way != "closed") QVERIFY(h.waitFor([&] { return h.root()->conn.pendingCount() == 0; }));
        const QStringList rounds = roundsInTheFileAlone(h.storage());
        QCOMPARE(rounds.size(), 1);
        QVERIFY(rounds.first().contains("^playerScore00^4^"));
        QVERIFY(rounds.first().contains("^playerScore01^6^"));
        QVERIFY(rounds.first().contains("^playerPutts11^2^"));
    }
};

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], PLAY) == 0) {
        QApplication app(argc, argv);
        return playTwoHoles(QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 3 && qstrcmp(argv[1], PLAY_UNTIL_SIGNALLED) == 0) {
        QApplication app(argc, argv);
        return playUntilSignalled(QString::fromLocal8Bit(argv[2]));
    }
    QApplication app(argc, argv);
    ScoreDurabilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_score_durability.moc"
