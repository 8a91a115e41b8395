// A score is never lost: a process plays two holes of a round and is killed outright
// (SIGKILL, as a phone ends an app) right after the second hole change's save reported
// success; a new start on the same storage reopens the round from the rounds menu with
// every entry of both holes.
//
// The test runs itself a second time as that process: `tst_score_durability --play FOLDER`.
#include "Harness.h"
#include "PortalStandIn.h"
#include "RoundFixture.h"

#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "platform/Display.h"
#include "platform/SqlConnection.h"
#include "platform/Toolkit.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

using namespace GameConstants;

namespace {

const QString USER = QStringLiteral("4712345678");
const char* const PLAY = "--play";
const QByteArray SAVED_LINE = "second hole change saved\n";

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

// What each of the two players enters on holes 1 and 2: score "+" presses and putts
// "+" presses, and what the score and putts rows then show (Lindmora: par 4, then 5).
struct Entry {
    int scoreUps, puttsUps;
    QString score, putts;
};
const Entry ENTRIES[2][2] = {{{1, 2, "4", "2"}, {3, 1, "6", "1"}},
                             {{2, 3, "6", "3"}, {1, 2, "5", "2"}}};

int savesLogged(const Harness& h) {
    return int(h.log().filter(QStringLiteral("Round saved")).size());
}

// The process that is killed: plays, reports the second save, then waits to die.
int playTwoHoles(const QString& folder) {
    Harness h(folder);
    h.startLoggedIn(USER);
    if (!RoundFixture::setUp(h.root()->currentRound, *h.portal(), 2)) return 2;
    h.open(SCORE_STATE);
    for (int hole = 0; hole < 2; ++hole) {
        for (int p = 0; p < 2; ++p) {
            chooseTab(h, p);
            for (int i = 0; i < ENTRIES[hole][p].scoreUps; ++i)
                tapButton(h, rowButton(h, 270, 2));
            for (int i = 0; i < ENTRIES[hole][p].puttsUps; ++i)
                tapButton(h, rowButton(h, 450, 2));
        }
        if (!h.tapButton(QStringLiteral(">"))) return 3;
        if (!h.waitFor([&] { return savesLogged(h) == hole + 1; })) return 4;
    }
    std::fwrite(SAVED_LINE.constData(), 1, SAVED_LINE.size(), stdout);
    std::fflush(stdout);
    for (;;)
        pause();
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
        QVERIFY(QTest::qWaitFor(
            [&] {
                player.waitForReadyRead(50);
                said += player.readAll();
                return said.contains(SAVED_LINE) || player.state() == QProcess::NotRunning;
            },
            60000));
        QVERIFY2(said.contains(SAVED_LINE),
                 qPrintable("player ended: " + QString::number(player.exitCode())));
        player.kill(); // SIGKILL
        QVERIFY(player.waitForFinished());
        QCOMPARE(player.exitStatus(), QProcess::CrashExit);

        Harness h(folder.path());
        h.start();
        QCOMPARE(h.screen(), MAIN_MENU_STATE);
        QVERIFY(h.waitForList());
        QCOMPARE(h.rows(), QStringList({"9:05  3/7/2024 - Lindmora Golfklubb"}));
        QVERIFY(h.tapRow(h.list(), 0));
        QVERIFY(h.tapButton(QStringLiteral("Open Round")));
        QVERIFY(h.waitForScreen(SCORE_STATE));
        QVERIFY(h.shows(QStringLiteral("3")));
        for (int hole = 1; hole >= 0; --hole) {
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
};

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], PLAY) == 0) {
        QApplication app(argc, argv);
        return playTwoHoles(QString::fromLocal8Bit(argv[2]));
    }
    QApplication app(argc, argv);
    ScoreDurabilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_score_durability.moc"
