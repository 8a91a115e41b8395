// One round save as score entry makes it: the round data text of four players on 18
// holes built, then its one REPLACE of four bound values run on the app's connection
// to a database file, until the statement reports success. Measured with the rollback
// journal and with the write-ahead log, both in SQLite's full synchronous mode, each save
// paired with a plain insert-or-replace of the same row, with the same pragmas, on a
// connection of its own: the medians of both and of the paired ratios. Then the
// checkpoint that copies a day's saves (four rounds of 18 hole changes) from the log into
// the file, as the app runs it when a round is left. Meanwhile the event loop must keep
// turning: the longest turn of the loop during the saves and during the checkpoint, with
// PASS or FAIL against none over 16 ms in the app's own journal mode, the write-ahead log.
// Prints figures; not a test.
//
//   build/release/bench/bench_round_save
#include "EventLoopTurns.h"
#include "RoundBuilder.h"
#include "platform/SqlConnection.h"
#include "rules/RoundText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Runs one statement and waits for its outcome; false when it failed.
bool run(SqlConnection& conn, const QString& sql, const QVariantList& values = {},
         QString* answer = nullptr) {
    QEventLoop loop;
    bool ok = false;
    conn.execute(
        sql, values,
        [&](const SqlResult& result) {
            ok = true;
            if (answer && result.rows) *answer = result.rows->first().values().value(0).toString();
            loop.quit();
        },
        [&](const SqlError&) { loop.quit(); });
    loop.exec();
    return ok;
}

struct Figures {
    QString mode;
    double medianUs = 0, worstUs = 0, plainUs = 0, ratio = 0;
    double checkpointUs = 0; // after the last save, the log copied into the file
    qint64 saveTurnMs = 0, checkpointTurnMs = 0; // the longest turns of the event loop
    int saveTurnsOver = 0, checkpointTurnsOver = 0;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The yardstick: the same row written by one prepared insert-or-replace, nothing else.
class PlainReplace {
public:
    PlainReplace(const QString& file, const QString& journal) {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), file);
        m_db.setDatabaseName(file);
        m_db.open();
        QSqlQuery(m_db).exec(QStringLiteral("PRAGMA journal_mode = ") + journal);
        QSqlQuery(m_db).exec(QStringLiteral("PRAGMA synchronous = FULL"));
        QSqlQuery(m_db).exec(QStringLiteral("CREATE TABLE IF NOT EXISTS rounds (roundkey TEXT "
                                            "PRIMARY KEY, date TEXT, course TEXT, players "
                                            "TEXT, data TEXT)"));
        m_query = QSqlQuery(m_db);
        m_query.prepare(QStringLiteral("INSERT OR REPLACE INTO rounds (roundkey, date, course, "
                                       "data) VALUES (?, ?, ?, ?)"));
    }
    ~PlainReplace() {
        const QString name = m_db.connectionName();
        m_query = QSqlQuery();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    double us(const QVariantList& values) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < values.size(); ++i)
            m_query.bindValue(i, values.at(i));
        if (!m_query.exec()) std::printf("plain replace failed\n");
        return timer.nsecsElapsed() / 1e3;
    }

private:
    QSqlDatabase m_db;
    QSqlQuery m_query;
};

// Median and worst of `count` saves, each a fresh text and its statement.
Figures saves(const QString& folder, const QString& journal, const RoundData& round, int count) {
    SqlConnection conn;
    QEventLoop opening;
    QObject::connect(&conn, &SqlConnection::opened, &opening, &QEventLoop::quit);
    QObject::connect(&conn, &SqlConnection::failed, &opening, &QEventLoop::quit);
    conn.open(folder + QStringLiteral("/") + journal + QStringLiteral(".db"),
              SqlConnection::OpenMode::Create);
    opening.exec();
    conn.endHold();
    Figures figures;
    run(conn, QStringLiteral("PRAGMA journal_mode = ") + journal, {}, &figures.mode);
    QString synchronous;
    run(conn, QStringLiteral("PRAGMA synchronous"), {}, &synchronous);
    figures.mode += QStringLiteral(", synchronous ") + synchronous;
    run(conn, QStringLiteral("CREATE TABLE IF NOT EXISTS rounds (roundkey TEXT PRIMARY KEY, "
                             "date TEXT, course TEXT, players TEXT, data TEXT)"));
    PlainReplace plain(folder + QStringLiteral("/plain-") + journal + QStringLiteral(".db"),
                       journal);
    const QVariantList values = RoundText::saveRoundValues(round);
    std::vector<double> times, plains, ratios;
    EventLoopTurns saveTurns;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        saveTurns.resume();
        const QString text = RoundText::CreateDataString(round);
        if (!run(conn, RoundText::SAVE_ROUND_STATEMENT, RoundText::saveRoundValues(round, text)))
            std::printf("save failed\n");
        saveTurns.pause();
        times.push_back(timer.nsecsElapsed() / 1e3);
        plains.push_back(plain.us(values));
        ratios.push_back(times.back() / plains.back());
    }
    // The checkpoint as a round's end issues it; a statement issued after it waits for it.
    EventLoopTurns checkpointTurns;
    QElapsedTimer timer;
    timer.start();
    checkpointTurns.resume();
    conn.checkpoint();
    run(conn, QStringLiteral("SELECT 1"));
    checkpointTurns.pause();
    figures.checkpointUs = timer.nsecsElapsed() / 1e3;
    figures.saveTurnMs = saveTurns.longest();
    figures.saveTurnsOver = saveTurns.over();
    figures.checkpointTurnMs = checkpointTurns.longest();
    figures.checkpointTurnsOver = checkpointTurns.over();
    figures.medianUs = median(times);
    figures.worstUs = *std::max_element(times.begin(), times.end());
    figures.plainUs = median(plains);
    figures.ratio = median(ratios);
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const RoundData round = RoundBuilder::benchRound();
    QTemporaryDir folder(QStringLiteral("bench-round-save-XXXXXX"));
    const int count = 200;

    std::printf("one save: the text built and its statement run to success, %d saves each, "
                "paired with a plain insert-or-replace of the row\n",
                count);
    const auto turns = [](const char* what, qint64 longest, int over) {
        const bool met = longest <= EventLoopTurns::GOAL_MS;
        std::printf("  %s: longest turn of the event loop %lld ms, %d over %d ms  %s (goal "
                    "none over %d ms)\n",
                    what, static_cast<long long>(longest), over, EventLoopTurns::GOAL_MS,
                    met ? "PASS" : "FAIL", EventLoopTurns::GOAL_MS);
        return met;
    };
    bool met = true;
    for (const char* journal : {"DELETE", "WAL"}) {
        const Figures f = saves(folder.path(), QString::fromLatin1(journal), round, count);
        std::printf("journal %-6s  median %9.1f us  worst %9.1f us  plain %9.1f us  paired "
                    "ratio %5.2f  [%s]\n",
                    journal, f.medianUs, f.worstUs, f.plainUs, f.ratio, qPrintable(f.mode));
        // The app keeps the write-ahead log; the rollback journal is the comparison.
        if (QByteArray(journal) == "WAL")
            met = turns("the saves", f.saveTurnMs, f.saveTurnsOver) && met;
        else
            std::printf("  the saves: longest turn of the event loop %lld ms\n",
                        static_cast<long long>(f.saveTurnMs));
    }
    const int daySaves = 4 * 18;
    const Figures day = saves(folder.path(), QStringLiteral("WAL"), round, daySaves);
    std::printf("checkpoint after %d WAL saves %9.1f us  (%5.1f x one save)\n", daySaves,
                day.checkpointUs, day.checkpointUs / day.medianUs);
    met = turns("the checkpoint", day.checkpointTurnMs, day.checkpointTurnsOver) && met;
    return met ? 0 : 1;
}
