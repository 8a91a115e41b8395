// Stores saved rounds in the database of an app data folder, with the statement score
// entry saves a round with: the returning user of bench/startup.sh.
//
//   saved_rounds DATABASE_FILE COUNT
#include "RoundBuilder.h"
#include "platform/SqlConnection.h"
#include "rules/RoundText.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <cstdio>

// Opens the database and queues one save per round on a connection that answers through signals
// and callbacks. An event loop turns each wait into a plain step, first for the opening, then for
// the saves. The exit code is 2 for a wrong number of arguments, 1 if the opening or a save
// failed, otherwise 0.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: saved_rounds DATABASE_FILE COUNT\n");
        return 2;
    }
    SqlConnection conn;
    QEventLoop opening;
    bool opened = false;
    QObject::connect(&conn, &SqlConnection::opened, &opening, [&] {
        opened = true;
        opening.quit();
    });
    QObject::connect(&conn, &SqlConnection::failed, &opening, &QEventLoop::quit);
    conn.open(QString::fromLocal8Bit(argv[1]), SqlConnection::OpenMode::Update);
    opening.exec();
    conn.endHold();
    if (!opened) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    const int count = QByteArray(argv[2]).toInt();
    int failed = 0, left = count;
    QEventLoop saving;
    for (int i = 0; i < count; ++i) {
        RoundData round = RoundBuilder::benchRound(18);
        round.roundkey = QString::number(1700000000000LL + i * 86400000LL);
        // Days stay within 1 to 28, so each exists in every month: i = 30 gives 3/2/2024. The
        // dates repeat after 336 rounds; the keys do not.
        round.date = QStringLiteral("9:05  %1/%2/2024").arg(1 + i % 28).arg(1 + i / 28 % 12);
        conn.execute(
            RoundText::SAVE_ROUND_STATEMENT, RoundText::saveRoundValues(round),
            [&](const SqlResult&) {
                if (--left == 0) saving.quit();
            },
            [&](const SqlError&) {
                ++failed;
                if (--left == 0) saving.quit();
            });
    }
    // With a count of 0 no callback would ever quit the loop, so it is entered only while answers
    // are outstanding.
    if (left > 0) saving.exec();
    if (failed) std::fprintf(stderr, "%d of %d saves failed\n", failed, count);
    return failed ? 1 : 0;
}
