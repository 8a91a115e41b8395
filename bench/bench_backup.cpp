// A whole backup and a whole restore of 500 saved rounds and 2,000 tracked shots (with a
// few players and clubs) against the portal stand-in on this machine, driven through the
// backup screen as a user would. Prints figures; not a test.
//
//   build/release/bench/bench_backup
#include "Harness.h"
#include "RoundBuilder.h"

#include "PortalStandIn.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "objects/RoundData.h"
#include "platform/Display.h"
#include "rules/RoundText.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QUuid>
#include <cstdio>
#include <functional>

namespace {

constexpr int ROUNDS = 500;
constexpr int SHOTS = 2000;
constexpr int PLAYERS = 20;
constexpr int CLUBS = 14;
const QString USER = QStringLiteral("4712345678");

// A played round of four on a course of 300 points, as score entry saves it.
QString roundText(int n) {
    RoundData round = RoundBuilder::benchRound(18);
    round.roundkey = QString::number(1700000000000LL + n * 86400000LL);
    round.currentHole = 18;
    return RoundText::CreateDataString(round);
}

// Writes the set straight into the database file, in one transaction.
qint64 storeSet(Harness& h) {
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
        for (int i = 0; i < ROUNDS; ++i) {
            const QString text = roundText(i);
            bytes += text.toUtf8().size();
            for (const QVariant& v : QVariantList{QString::number(1700000000000LL + i * 86400000LL),
                                                  "9:05  3/7/2024", "Hollow Pines", text})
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

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Harness h;
    h.startLoggedIn(USER);
    const qint64 roundBytes = storeSet(h);
    const int records = PLAYERS + CLUBS + SHOTS + ROUNDS;
    std::printf("set: %d rounds (%.1f MB of round text), %d shots, %d players, %d clubs\n", ROUNDS,
                roundBytes / 1e6, SHOTS, PLAYERS, CLUBS);

    h.root()->changeState(GameConstants::BACKUP_STATE);
    h.settle();
    const QString backup = QStringLiteral("Backup all data to server");
    QElapsedTimer timer;
    timer.start();
    h.tapButton(backup);
    if (!runUntil([&] { return !marks(h, backup).isEmpty(); }, 600000)) {
        std::printf("backup: no mark after 10 minutes\n");
        return 1;
    }
    const qint64 backupMs = timer.elapsed();
    std::printf("backup: %lld ms for %d requests (%.2f ms a request), mark %s\n",
                static_cast<long long>(backupMs), records, double(backupMs) / records,
                qPrintable(marks(h, backup).join(',')));

    for (const char* table : {"playersTable", "clubsTable", "shotTrackingTable", "rounds"})
        h.query(QStringLiteral("DELETE FROM ") + table);
    qint64 restoreMs = 0;
    const QList<QPair<QString, QString>> buttons = {{"Recover Golfbag", "clubsTable"},
                                                    {"Recover Strokes", "shotTrackingTable"},
                                                    {"Recover Rounds", "rounds"},
                                                    {"Recover Players", "playersTable"}};
    int restored = 0;
    for (const auto& [label, table] : buttons) {
        timer.restart();
        h.tapButton(label);
        if (!runUntil([&] { return !marks(h, label).isEmpty(); }, 600000)) {
            std::printf("%s: no mark after 10 minutes\n", qPrintable(label));
            return 1;
        }
        const qint64 ms = timer.elapsed();
        restoreMs += ms;
        const int rows = rowCount(h, table);
        restored += rows;
        std::printf("  %s: %lld ms, %d rows, mark %s\n", qPrintable(label),
                    static_cast<long long>(ms), rows, qPrintable(marks(h, label).join(',')));
    }
    std::printf("restore: %lld ms for %d records (%.3f ms a record); goal under 2000 ms: %s\n",
                static_cast<long long>(restoreMs), restored, double(restoreMs) / restored,
                restoreMs < 2000 && restored == records ? "met" : "NOT met");
    return restored == records ? 0 : 1;
}
