// One round save as score entry makes it: the round data text of four players on 18
// holes built, then its one REPLACE of four bound values run on the app's connection
// to a database file, until the statement reports success. Measured with the rollback
// journal and with the write-ahead log, both in SQLite's full synchronous mode, against
// a plain split and join of the same text in the same run. Then the checkpoint that
// copies a day's saves (four rounds of 18 hole changes) from the log into the file, as
// the app runs it when a round is left. Prints figures; not a test.
//
//   build/release/bench/bench_round_save
#include "BenchRound.h"
#include "platform/SqlConnection.h"
#include "rules/RoundText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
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
    double medianUs = 0, worstUs = 0;
    double checkpointUs = 0; // after the last save, the log copied into the file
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
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QString text = RoundText::CreateDataString(round);
        if (!run(conn, RoundText::SAVE_ROUND_STATEMENT, RoundText::saveRoundValues(round, text)))
            std::printf("save failed\n");
        times.push_back(timer.nsecsElapsed() / 1e3);
    }
    QElapsedTimer timer;
    timer.start();
    conn.finish();
    figures.checkpointUs = timer.nsecsElapsed() / 1e3;
    std::sort(times.begin(), times.end());
    figures.medianUs = times[times.size() / 2];
    figures.worstUs = times.back();
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const RoundData round = BenchRound::fullRound();
    const QString text = RoundText::CreateDataString(round);
    QTemporaryDir folder(QStringLiteral("bench-round-save-XXXXXX"));
    const int count = 200;

    qsizetype sink = 0;
    std::vector<double> plain;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        sink += text.split(QLatin1Char('^')).join(QLatin1Char('^')).size();
        plain.push_back(timer.nsecsElapsed() / 1e3);
    }
    std::sort(plain.begin(), plain.end());
    const double plainUs = plain[plain.size() / 2];

    std::printf("one save: the text built and its statement run to success, %d saves each\n",
                count);
    std::printf("plain split and join    %9.1f us (median)\n", plainUs);
    for (const char* journal : {"DELETE", "WAL"}) {
        const Figures f = saves(folder.path(), QString::fromLatin1(journal), round, count);
        std::printf("journal %-6s  median %9.1f us  worst %9.1f us  (%5.1f x plain)  [%s]\n",
                    journal, f.medianUs, f.worstUs, f.medianUs / plainUs, qPrintable(f.mode));
    }
    const int daySaves = 4 * 18;
    const Figures day = saves(folder.path(), QStringLiteral("WAL"), round, daySaves);
    std::printf("checkpoint after %d WAL saves %9.1f us  (%5.1f x one save)\n", daySaves,
                day.checkpointUs, day.checkpointUs / day.medianUs);
    return sink == 0;
}
