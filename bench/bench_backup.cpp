// A whole backup and a restore of the saved rounds at a golfer's scale (500 and 1,400
// rounds of four players on a course of 300 points, as score entry saves them, beside a
// few players, clubs and 2,000 tracked shots), driven through the backup screen as a user
// would, against the portal stand-in on this machine. Prints figures; not a test.
//
// The restore is measured against a plain yardstick in the same run: the same answer
// fetched from the same stand-in by a bare network manager read at the end, split at the
// separator and written by one prepared insert-or-replace in one transaction. Each case
// runs in a child process of its own, so that its peak resident memory is its own; the
// stand-in stays in this process and keeps what the backup stored for the restores.
//
//   build/release/bench/bench_backup [ROUNDS...]        (500 1400 unless given)
#include "Harness.h"
#include "RoundBuilder.h"

#include "PortalStandIn.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "objects/RoundData.h"
#include "platform/Display.h"
#include "platform/Endpoints.h"
#include "rules/RoundText.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QUrlQuery>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int SHOTS = 2000;
constexpr int PLAYERS = 20;
constexpr int CLUBS = 14;
const QString USER = QStringLiteral("4712345678");
const QString ROUND_SEPARATOR = QStringLiteral("^!_!^");
constexpr int REPEATS = 2; // each restore and its yardstick, taking the faster
constexpr int WAIT_MS = 600000;

using Result = QMap<QString, double>;

// --- measuring --------------------------------------------------------------------------

// A figure of /proc/self/status in KiB.
qint64 statusKiB(const char* key) {
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Peak resident growth from the moment of start(): the kernel's high-water mark is reset
// to what is resident now.
class PeakMemory {
public:
    void start() {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly)) clear.write("5");
        m_base = statusKiB("VmRSS:");
    }
    double growthMiB() const { return (statusKiB("VmHWM:") - m_base) / 1024.0; }

private:
    qint64 m_base = 0;
};

// The longest wait between turns of the event loop while it runs: a 10 ms timer records
// how late each of its ticks comes.
class TurnGaps {
public:
    TurnGaps() {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_clock.restart()); });
    }
    void start() {
        m_longest = 0;
        m_clock.start();
        m_timer.start(10);
    }
    qint64 stop() {
        m_timer.stop();
        return std::max(m_longest, m_clock.elapsed());
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

void printResult(const Result& result) {
    std::printf("RESULT");
    for (auto it = result.begin(); it != result.end(); ++it)
        std::printf(" %s=%.3f", qPrintable(it.key()), it.value());
    std::printf("\n");
    std::fflush(stdout);
}

// --- the cases, each in a child process -------------------------------------------------------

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

int rowCount(Harness& h, const QString& table) {
    return h.query(QStringLiteral("SELECT count(*) AS n FROM ") + table)
        .value(0)
        .value("n")
        .toInt();
}

// The app on a fresh storage folder, its web API at the given stand-in, the backup screen
// shown.
void startOnBackup(Harness& h, const QString& url) {
    h.startLoggedIn(USER);
    Endpoints::instance().setAll(QUrl(url));
    h.root()->changeState(GameConstants::BACKUP_STATE);
    h.settle();
}

// Taps the button and runs until its mark shows; the figures of the run.
Result tapUntilMarked(Harness& h, const QString& label) {
    PeakMemory peak;
    TurnGaps gaps;
    QElapsedTimer timer;
    peak.start();
    gaps.start();
    timer.start();
    h.tapButton(label);
    const bool marked = runUntil([&] { return !marks(h, label).isEmpty(); }, WAIT_MS);
    const qint64 ms = timer.elapsed();
    const qint64 gap = gaps.stop();
    return {{"ms", double(ms)},
            {"peakMiB", peak.growthMiB()},
            {"gapMs", double(gap)},
            {"ok", marked && marks(h, label).last() == QLatin1String("ok") ? 1.0 : 0.0}};
}

int backupCase(int rounds, const QString& url) {
    Harness h;
    startOnBackup(h, url);
    const qint64 roundBytes = storeSet(h, rounds);
    h.settle();
    Result result = tapUntilMarked(h, QStringLiteral("Backup all data to server"));
    result["requests"] = PLAYERS + CLUBS + SHOTS + rounds;
    result["roundMB"] = roundBytes / 1e6;
    printResult(result);
    return 0;
}

int restoreCase(const QString& url) {
    Harness h;
    startOnBackup(h, url);
    Result result = tapUntilMarked(h, QStringLiteral("Recover Rounds"));
    result["rows"] = rowCount(h, QStringLiteral("rounds"));
    printResult(result);
    return 0;
}

// The yardstick: a bare fetch read at the end, split, and one prepared statement in one
// transaction, on the same database file as the app's, with the app's own pragmas.
int plainCase(const QString& url) {
    Harness h;
    h.startLoggedIn(USER);
    h.settle();
    PeakMemory peak;
    QElapsedTimer timer;
    peak.start();
    timer.start();

    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(url + QStringLiteral("/php_library/ruziraruviv/api.php")));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("cmd"), QStringLiteral("recoverrounds"));
    form.addQueryItem(QStringLiteral("username"), USER);
    QNetworkReply* reply = network.post(request, form.toString(QUrl::FullyEncoded).toUtf8());
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    QByteArray body = reply->readAll();
    const bool fetched = reply->error() == QNetworkReply::NoError;
    reply->deleteLater();

    int rows = 0;
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QDir(h.storage()).filePath(QStringLiteral("Tarvik.db")));
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA synchronous = FULL"));
        db.transaction();
        q.prepare(QStringLiteral("INSERT OR REPLACE INTO rounds (roundkey, date, course, players, "
                                 "data) VALUES (?, ?, ?, ?, ?)"));
        const QByteArray separator = ROUND_SEPARATOR.toUtf8();
        QVariantList fields;
        qsizetype start = 0;
        for (qsizetype end; (end = body.indexOf(separator, start)) >= 0;
             start = end + separator.size()) {
            QByteArrayView field(body.constData() + start, end - start);
            while (field.startsWith('\r') || field.startsWith('\n'))
                field = field.sliced(1);
            fields.append(QString::fromUtf8(field));
            if (fields.size() < 5) continue;
            for (const QVariant& v : fields)
                q.addBindValue(v);
            rows += q.exec() ? 1 : 0;
            fields.clear();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    body.clear();
    const qint64 ms = timer.elapsed();
    printResult({{"ms", double(ms)},
                 {"peakMiB", peak.growthMiB()},
                 {"rows", double(rows)},
                 {"ok", fetched ? 1.0 : 0.0}});
    return 0;
}

int runCase(const QStringList& args) {
    const QString kind = args.value(1);
    const QString url = args.value(3);
    if (kind == QLatin1String("backup")) return backupCase(args.value(2).toInt(), url);
    if (kind == QLatin1String("restore")) return restoreCase(url);
    if (kind == QLatin1String("plain")) return plainCase(url);
    return 2;
}

// --- the run, in this process -------------------------------------------------------------------

// Runs one case in a child process while the stand-in answers here; its figures.
Result child(const QString& kind, int rounds, const QString& url) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("case"), kind, QString::number(rounds), url});
    loop.exec();
    Result result;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("RESULT")) continue;
        for (const QByteArray& pair : line.split(' ').mid(1)) {
            const QList<QByteArray> kv = pair.split('=');
            result[QString::fromLatin1(kv.value(0))] = kv.value(1).toDouble();
        }
    }
    if (result.isEmpty())
        std::printf("%s of %d rounds: no figures (exit %d)\n%s\n", qPrintable(kind), rounds,
                    process.exitCode(), process.readAllStandardError().right(2000).constData());
    return result;
}

// The faster run's time, the larger peak and gap of all runs.
Result merge(const Result& a, const Result& b) {
    if (a.isEmpty()) return b;
    Result out = a.value("ms") <= b.value("ms") ? a : b;
    out["peakMiB"] = std::max(a.value("peakMiB"), b.value("peakMiB"));
    out["gapMs"] = std::max(a.value("gapMs"), b.value("gapMs"));
    out["ok"] = std::min(a.value("ok"), b.value("ok"));
    out["rows"] = std::min(a.value("rows"), b.value("rows"));
    return out;
}

const char* yesNo(bool met) {
    return met ? "met" : "NOT met";
}

int runAll(const QList<int>& sizes) {
    std::printf("rounds | backup ms | backup peak MiB | backup gap ms | plain ms | plain peak MiB "
                "| restore ms | ratio | restore peak MiB | restore gap ms | rows ok\n");
    bool allMet = true;
    for (int rounds : sizes) {
        PortalStandIn portal;
        portal.listen(0);
        const QString url = portal.baseUrl().toString();
        const Result backup = child(QStringLiteral("backup"), rounds, url);
        const qsizetype stored = portal.backupRecords(USER, QStringLiteral("rounds")).size();
        Result plain;
        Result restore;
        for (int k = 0; k < REPEATS; ++k) {
            plain = merge(plain, child(QStringLiteral("plain"), rounds, url));
            restore = merge(restore, child(QStringLiteral("restore"), rounds, url));
        }
        const double ratio = restore.value("ms") / std::max(1.0, plain.value("ms"));
        const bool whole = restore.value("ok") == 1.0 && int(restore.value("rows")) == rounds &&
                           int(plain.value("rows")) == rounds && stored == rounds;
        std::printf("%6d | %9.0f | %15.1f | %13.0f | %8.0f | %14.1f | %10.0f | %5.2f | %16.1f | "
                    "%14.0f | %s\n",
                    rounds, backup.value("ms"), backup.value("peakMiB"), backup.value("gapMs"),
                    plain.value("ms"), plain.value("peakMiB"), restore.value("ms"), ratio,
                    restore.value("peakMiB"), restore.value("gapMs"), whole ? "yes" : "NO");
        // A restore that failed meets no goal, however fast it failed.
        std::printf("       %.1f MB of round text; backup %s; restore %s; within 1.5x: %s; peak at "
                    "most 64 MiB: %s; longest gap at most 100 ms: %s\n",
                    backup.value("roundMB"), backup.value("ok") == 1.0 ? "ok" : "NOT ok",
                    whole ? "whole" : "NOT written", yesNo(whole && ratio <= 1.5),
                    yesNo(whole && restore.value("peakMiB") <= 64),
                    yesNo(whole && restore.value("gapMs") <= 100));
        std::fflush(stdout);
        allMet = allMet && whole && ratio <= 1.5 && restore.value("peakMiB") <= 64 &&
                 restore.value("gapMs") <= 100;
    }
    return allMet ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("case")) return runCase(args);
    QList<int> sizes;
    for (const QString& arg : args)
        sizes << arg.toInt();
    if (sizes.isEmpty()) sizes = {500, 1400};
    return runAll(sizes);
}
