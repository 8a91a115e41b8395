// A whole backup and a restore of the saved rounds at a golfer's scale (500 and 1,400
// rounds of four players on a course of 300 points, as score entry saves them, beside a
// few players, clubs and 2,000 tracked shots), driven through the backup screen as a user
// would, against the portal stand-in on this machine. Prints figures and PASS or FAIL
// against each goal; not a test.
//
// Each is paired, run by run in alternating order, with a yardstick: a program of its own
// that links Qt (and, for the upload's form fields, the rules) and does the least for the
// same outcome, on a copy of the same data folder.
// - The backup against backup_floor: the same rows read through Qt's driver and posted as
//   the same forms by a bare network manager, as many on the way at a time as the app
//   sends (Qt's plain path). Goals: the median of the paired ratios at most 1.0; no turn of
//   the event loop over 16 ms from the tap to the mark.
// - The restore against restore_floor: the answer fetched by a bare network manager, split,
//   one prepared insert-or-replace in one transaction with the app's pragmas. Goals: the
//   median of the paired ratios at most 1.3; no turn of the event loop over 16 ms from the
//   tap until the commit and the checkpoint after it have ended; peak growth at most
//   64 MiB (the yardstick holds the whole answer).
// Each run is a process of its own, so that its peak resident memory is its own; the
// stand-ins stay in this process.
//
//   build/release/bench/bench_backup [--pairs N] [ROUNDS...]    (7 pairs; 500 1400)
#include "CaseResult.h"
#include "EventLoopTurns.h"
#include "Harness.h"
#include "RoundBuilder.h"

#include "PortalStandIn.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "objects/RoundData.h"
#include "platform/Display.h"
#include "platform/Endpoints.h"
#include "platform/SqlConnection.h"
#include "rules/RoundText.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int SHOTS = 2000;
constexpr int PLAYERS = 20;
constexpr int CLUBS = 14;
const QString USER = QStringLiteral("4712345678");
constexpr int PAIRS = 7;
constexpr int TURN_GOAL_MS = EventLoopTurns::GOAL_MS;
constexpr int WAIT_MS = 600000;

using Result = CaseResult::Figures;

// --- the app's cases, each in a child process ------------------------------------------------

QString roundKey(int n) {
    return QString::number(1700000000000LL + n * 86400000LL);
}

// A played round of four on a course of 300 points, as score entry saves it.
QString roundText(int n) {
    RoundData round = RoundBuilder::benchRound(18);
    round.roundkey = roundKey(n);
    round.currentHole = 18;
    return RoundText::CreateDataString(round);
}

// Writes the set straight into the database file, in one transaction.
qint64 storeSet(Harness& h, int rounds) {
    qint64 bytes = 0;
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QDir(h.storage()).filePath(QStringLiteral("Tarvik.db")));
        db.open();
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO playersTable VALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < PLAYERS; ++i) {
            const QString first = QStringLiteral("First%1").arg(i);
            const QString last = QStringLiteral("Last%1").arg(i);
            for (const QVariant& v :
                 QVariantList{first + ' ' + last, first, last, "m", "p@example.org", "", "12.4"})
                q.addBindValue(v);
            q.exec();
        }
        q.prepare(QStringLiteral(
            "INSERT INTO clubsTable (club, model, manufacturer, distance) VALUES (?, ?, ?, ?)"));
        for (int i = 0; i < CLUBS; ++i) {
            for (const QVariant& v :
                 QVariantList{QStringLiteral("Club %1").arg(i), "Model", "Maker", 100 + 10 * i})
                q.addBindValue(v);
            q.exec();
        }
        q.prepare(QStringLiteral("INSERT INTO shotTrackingTable (timestamp, roundkey, course, "
                                 "hole, club, model, manufacturer, startTrackingLat, "
                                 "startTrackingLon, stopTrackingLat, stopTrackingLon, distance, "
                                 "unit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < SHOTS; ++i) {
            for (const QVariant& v :
                 QVariantList{"9:05  3/7/2024", "1700000000000", "Hollow Pines", 1 + i % 18,
                              QStringLiteral("Club %1").arg(i % CLUBS), "Model", "Maker",
                              "52.98765", "6.876543", "52.98901", "6.87812", 100 + i % 150, "m"})
                q.addBindValue(v);
            q.exec();
        }
        q.prepare(QStringLiteral("INSERT INTO rounds (roundkey, date, course, data) VALUES (?, ?, "
                                 "?, ?)"));
        for (int i = 0; i < rounds; ++i) {
            const QString text = roundText(i);
            bytes += text.toUtf8().size();
            for (const QVariant& v :
                 QVariantList{roundKey(i), "9:05  3/7/2024", "Hollow Pines", text})
                q.addBindValue(v);
            q.exec();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return bytes;
}

QStringList marks(const Harness& h, const QString& label) {
    const Stage::Button* button = h.button(label);
    return button ? h.pictures(QRectF(30, button->scenePos().y() + 10, 40, 40)) : QStringList();
}

// Runs the event loop until the condition holds. The harness's waits sleep between
// turns, which would add their naps to every round trip measured here.
bool runUntil(const std::function<bool()>& condition, int ms) {
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition()) loop.quit();
    });
    check.start(1);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return condition();
}

// The app on the data folder, its web API at the given stand-in, the backup screen shown.
void startOnBackup(Harness& h, const QString& url) {
    h.startLoggedIn(USER);
    Endpoints::instance().setAll(QUrl(url));
    h.root()->changeState(GameConstants::BACKUP_STATE);
    h.settle();
}

// A statement run on the app's connection after all it has issued (a restore's commit,
// the checkpoint after it): its one value, -1 when it failed.
int countRows(Harness& h, EventLoopTurns& turns) {
    int count = -1;
    bool ended = false;
    h.root()->conn.execute(
        QStringLiteral("SELECT count(*) AS n FROM rounds"), {},
        [&](const SqlResult& result) {
            if (result.rows && !result.rows->isEmpty())
                count = result.rows->first().value(QStringLiteral("n")).toInt();
            ended = true;
        },
        [&](const SqlError&) { ended = true; });
    runUntil([&] { return ended; }, WAIT_MS);
    turns.pause();
    return count;
}

// Taps the button and runs until its mark shows; the figures of the run.
Result tapUntilMarked(Harness& h, const QString& label, EventLoopTurns& turns) {
    const CaseResult::Span span;
    turns.resume();
    h.tapButton(label);
    const bool marked = runUntil([&] { return !marks(h, label).isEmpty(); }, WAIT_MS);
    Result result = span.figures();
    result["ok"] = marked && marks(h, label).last() == QLatin1String("ok") ? 1.0 : 0.0;
    return result;
}

void addTurns(Result& result, const EventLoopTurns& turns) {
    result["longestTurnMs"] = double(turns.longest());
    result["turnsOver"] = turns.over();
}

// The data folder of a run: the app's tables made by its first start, and the set (none
// for a restore).
int prepareCase(const QString& folder, int rounds) {
    Harness h(folder);
    h.startLoggedIn(USER);
    const qint64 roundBytes = storeSet(h, rounds);
    h.settle();
    h.stop();
    CaseResult::print({{"roundMB", roundBytes / 1e6}});
    return 0;
}

int backupCase(const QString& folder, const QString& url) {
    Harness h(folder);
    startOnBackup(h, url);
    EventLoopTurns turns;
    Result result = tapUntilMarked(h, QStringLiteral("Backup all data to server"), turns);
    turns.pause();
    addTurns(result, turns);
    CaseResult::print(result);
    return 0;
}

// A restore into a folder with the tables and no rounds; the time is to the mark, the
// turns until the commit and its checkpoint have ended.
int restoreCase(const QString& folder, const QString& url) {
    Harness h(folder);
    startOnBackup(h, url);
    EventLoopTurns turns;
    Result result = tapUntilMarked(h, QStringLiteral("Recover Rounds"), turns);
    result["rows"] = countRows(h, turns);
    addTurns(result, turns);
    CaseResult::print(result);
    return 0;
}

int runCase(const QStringList& args) {
    const QString kind = args.value(1);
    if (kind == QLatin1String("prepare")) return prepareCase(args.value(2), args.value(3).toInt());
    if (kind == QLatin1String("backup")) return backupCase(args.value(2), args.value(3));
    if (kind == QLatin1String("restore")) return restoreCase(args.value(2), args.value(3));
    return 2;
}

// --- the run, in this process -------------------------------------------------------------------

// Runs a program while the stand-ins answer here; its figures, empty when it gave none.
Result run(const QString& program, const QStringList& args) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    process.start(program, args);
    loop.exec();
    const Result result = CaseResult::read(process.readAllStandardOutput());
    if (result.isEmpty())
        std::printf("%s %s: no figures (exit %d)\n%s\n", qPrintable(program),
                    qPrintable(args.join(' ')), process.exitCode(),
                    process.readAllStandardError().right(2000).constData());
    return result;
}

Result appCase(const QStringList& args) {
    return run(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("case")} + args);
}

Result floorCase(const QString& name, const QStringList& args) {
    return run(QCoreApplication::applicationDirPath() + '/' + name, args);
}

// A copy of the prepared data folder for one run.
QString copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        QFile::copy(from + '/' + name, to + '/' + name);
    return to;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The paired runs of one kind: medians of both and of their ratios, the worst of the rest.
struct Pairs {
    std::vector<double> app, floor, ratio, appPeak, floorPeak;
    double longestTurn = 0;
    int turnsOver = 0;
    bool whole = true;

    void add(const Result& a, const Result& f, bool ok) {
        whole = whole && ok && !a.isEmpty() && !f.isEmpty();
        if (a.isEmpty() || f.isEmpty()) return;
        app.push_back(a.value("ms"));
        floor.push_back(f.value("ms"));
        ratio.push_back(a.value("ms") / std::max(1.0, f.value("ms")));
        appPeak.push_back(a.value("peakMiB"));
        floorPeak.push_back(f.value("peakMiB"));
        longestTurn = std::max(longestTurn, a.value("longestTurnMs"));
        turnsOver += int(a.value("turnsOver"));
    }
    double worstPeak() const {
        return appPeak.empty() ? 0 : *std::max_element(appPeak.begin(), appPeak.end());
    }
};

// The app's run and the floor's of pair k, the order alternating pair by pair.
void inTurn(int k, Result& a, const std::function<Result()>& app, Result& f,
            const std::function<Result()>& floor) {
    if (k % 2 == 0) {
        a = app();
        f = floor();
    } else {
        f = floor();
        a = app();
    }
}

const char* verdict(bool met) {
    return met ? "PASS" : "FAIL";
}

bool runSize(int rounds, int pairs, const QString& work) {
    const QString prepared = work + QStringLiteral("/prepared");
    const QString empty = work + QStringLiteral("/empty");
    const double roundMB =
        appCase({QStringLiteral("prepare"), prepared, QString::number(rounds)}).value("roundMB");
    appCase({QStringLiteral("prepare"), empty, QStringLiteral("0")});
    // The restores fetch what one plain backup stored.
    PortalStandIn restorePortal;
    restorePortal.listen(0);
    floorCase(QStringLiteral("backup_floor"),
              {restorePortal.baseUrl().toString(), prepared + "/Tarvik.db", USER});
    Pairs backup, restore;
    for (int k = 0; k < pairs; ++k) {
        QString appFolder = copyFolder(prepared, work + QStringLiteral("/app%1").arg(k));
        QString floorFolder = copyFolder(prepared, work + QStringLiteral("/floor%1").arg(k));
        // Each backup posts to a stand-in of its own, empty at the start.
        PortalStandIn appPortal, floorPortal;
        appPortal.listen(0);
        floorPortal.listen(0);
        const auto appBackup = [&] {
            return appCase({QStringLiteral("backup"), appFolder, appPortal.baseUrl().toString()});
        };
        const auto floorBackup = [&] {
            return floorCase(QStringLiteral("backup_floor"),
                             {floorPortal.baseUrl().toString(), floorFolder + "/Tarvik.db", USER});
        };
        const auto appRestore = [&] {
            return appCase(
                {QStringLiteral("restore"), appFolder, restorePortal.baseUrl().toString()});
        };
        const auto floorRestore = [&] {
            return floorCase(QStringLiteral("restore_floor"), {restorePortal.baseUrl().toString(),
                                                               floorFolder + "/Tarvik.db", USER});
        };
        Result a, f;
        inTurn(k, a, appBackup, f, floorBackup);
        const auto stored = [&](PortalStandIn& p) {
            return p.backupRecords(USER, QStringLiteral("rounds")).size() == rounds;
        };
        backup.add(a, f,
                   a.value("ok") == 1.0 && f.value("ok") == 1.0 && stored(appPortal) &&
                       stored(floorPortal));
        // The restores start on the tables without a round.
        QDir(appFolder).removeRecursively();
        QDir(floorFolder).removeRecursively();
        appFolder = copyFolder(empty, appFolder);
        floorFolder = copyFolder(empty, floorFolder);
        inTurn(k, a, appRestore, f, floorRestore);
        restore.add(a, f,
                    a.value("ok") == 1.0 && int(a.value("rows")) == rounds &&
                        f.value("ok") == 1.0 && int(f.value("rows")) == rounds);
        QDir(appFolder).removeRecursively();
        QDir(floorFolder).removeRecursively();
    }
    QDir(prepared).removeRecursively();
    QDir(empty).removeRecursively();

    const double backupRatio = median(backup.ratio);
    const double restoreRatio = median(restore.ratio);
    const bool backupMet = backup.whole && backupRatio <= 1.0;
    const bool restoreMet = restore.whole && restoreRatio <= 1.3;
    const bool turnsMet = restore.whole && restore.longestTurn <= TURN_GOAL_MS;
    const bool backupTurnsMet = backup.whole && backup.longestTurn <= TURN_GOAL_MS;
    const bool peakMet = restore.whole && restore.worstPeak() <= 64;
    std::printf("%d rounds (%.1f MB of round text), %d pairs in alternating order, medians:\n",
                rounds, roundMB, int(backup.ratio.size()));
    std::printf("  backup   app %8.0f ms  Qt's plain path %8.0f ms  ratio %.2f  %s (goal at most "
                "1.0)%s\n",
                median(backup.app), median(backup.floor), backupRatio, verdict(backupMet),
                backup.whole ? "" : "  NOT every row stored");
    std::printf("           longest turn %.0f ms, %d turns over %d ms (all runs)  %s (goal none "
                "over %d ms); peak growth app %.1f MiB, plain %.1f MiB\n",
                backup.longestTurn, backup.turnsOver, TURN_GOAL_MS, verdict(backupTurnsMet),
                TURN_GOAL_MS, median(backup.appPeak), median(backup.floorPeak));
    std::printf("  restore  app %8.0f ms  floor %8.0f ms  ratio %.2f  %s (goal at most 1.3)%s\n",
                median(restore.app), median(restore.floor), restoreRatio, verdict(restoreMet),
                restore.whole ? "" : "  NOT every row written");
    std::printf("           longest turn %.0f ms, %d turns over %d ms (all runs, to the end of "
                "the checkpoint)  %s (goal none over %d ms)\n",
                restore.longestTurn, restore.turnsOver, TURN_GOAL_MS, verdict(turnsMet),
                TURN_GOAL_MS);
    std::printf("           peak growth app %.1f MiB at most (floor %.1f MiB)  %s (goal at most "
                "64 MiB)\n",
                restore.worstPeak(), median(restore.floorPeak), verdict(peakMet));
    std::fflush(stdout);
    return backupMet && backupTurnsMet && restoreMet && turnsMet && peakMet;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("case")) return runCase(args);
    const CaseResult::Sizes sizes = CaseResult::sizes(args, PAIRS, {500, 1400});
    QTemporaryDir work;
    bool allMet = true;
    for (int rounds : sizes.rounds)
        allMet = runSize(rounds, sizes.pairs, work.path()) && allMet;
    return allMet ? 0 : 1;
}
