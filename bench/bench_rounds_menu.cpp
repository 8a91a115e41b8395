// The rounds menu on 100, 1,000 and 10,000 saved rounds, each row holding a whole round
// text of four players (about 100 KB) as score entry saves it: the time from opening the
// menu to its list shown, against a plain query filling a plain list in the same run,
// and the peak memory of the process from the app's start to the list shown. Each size
// runs in a process of its own, so that one size's memory does not stay in the next.
// Prints figures; not a test.
//
//   build/release/bench/bench_rounds_menu          (all three sizes)
//   build/release/bench/bench_rounds_menu ROUNDS   (one size)
#include "CaseResult.h"
#include "Harness.h"
#include "RoundBuilder.h"

#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "platform/SettingsStore.h"
#include "platform/Toolkit.h"
#include "rules/RoundText.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QListWidget>
#include <QMap>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int REPEATS = 5;

// Writes the rounds with the app's own save statement, in one transaction. Returns the
// length of one round text.
qint64 storeRounds(const QString& file, int rounds) {
    RoundData round = RoundBuilder::benchRound(18);
    round.currentHole = 18;
    const QString name = QUuid::createUuid().toString();
    qint64 length = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.open();
        db.transaction();
        QSqlQuery q(db);
        q.prepare(RoundText::SAVE_ROUND_STATEMENT);
        for (int i = 0; i < rounds; ++i) {
            round.roundkey = QString::number(1700000000000LL + i * 86400000LL);
            round.courseName = QStringLiteral("Course %1").arg(i % 40);
            const QString text = RoundText::CreateDataString(round);
            length = text.size();
            for (const QVariant& v : RoundText::saveRoundValues(round, text))
                q.addBindValue(v);
            q.exec();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return length;
}

// The fair baseline: the three shown columns read forward-only into a plain list.
double plainList(const QString& file, int rounds) {
    const QString name = QUuid::createUuid().toString();
    double ms = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.open();
        QElapsedTimer timer;
        timer.start();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT roundkey, date, course FROM rounds"));
        QStringList labels;
        QStringList keys;
        while (q.next()) {
            keys.append(q.value(0).toString());
            labels.append(q.value(1).toString() + QStringLiteral(" - ") + q.value(2).toString());
        }
        QListWidget list;
        list.addItems(labels);
        ms = timer.nsecsElapsed() / 1e6;
        if (list.count() != rounds) std::printf("plain list: %d rows\n", int(list.count()));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ms;
}

// Runs the event loop, without naps, until the condition holds.
bool runUntil(const std::function<bool()>& condition, int ms) {
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition()) loop.quit();
    });
    check.start(0);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return condition();
}

double peakMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// Lets the peak start again from what is resident now.
void resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int runOne(int rounds) {
    Harness h;
    h.start();
    h.waitForDatabase();
    h.stop();
    const QString file = QDir(h.storage()).filePath(QStringLiteral("Tarvik.db"));
    const qint64 length = storeRounds(file, rounds);
    SettingsStore().setText(QStringLiteral("userName"), QStringLiteral("4712345678"));

    resetPeak();
    const double startPeak = peakMiB();
    QElapsedTimer timer;
    timer.start();
    h.start(); // the rounds menu is the first screen
    const auto listed = [&] { return h.list() && h.list()->count() == rounds; };
    if (!runUntil(listed, 120000)) {
        std::printf("%d rounds: no list\n", rounds);
        return 1;
    }
    const double firstMs = timer.nsecsElapsed() / 1e6;
    const double firstPeak = peakMiB();

    std::vector<double> app, plain;
    for (int i = 0; i < REPEATS; ++i) {
        plain.push_back(plainList(file, rounds));
        const int built = h.screensBuilt();
        timer.start();
        h.root()->changeState(GameConstants::MAIN_MENU_STATE);
        runUntil([&] { return h.screensBuilt() > built && listed(); }, 120000);
        app.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double a = median(app), p = median(plain);
    const bool met = a / p <= 1.5;
    std::printf("%6d rounds (%lld chars each): start to list %8.1f ms | return to menu %8.1f ms, "
                "plain query and list %6.1f ms, ratio %5.2f %s | peak %7.1f MiB (at start %.1f)\n",
                rounds, length, firstMs, a, p, a / p, met ? "PASS" : "FAIL", firstPeak, startPeak);
    CaseResult::print({{QStringLiteral("peakMiB"), firstPeak}});
    return met ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1) {
        QApplication app(argc, argv);
        return runOne(QString::fromLocal8Bit(argv[1]).toInt());
    }
    QCoreApplication app(argc, argv);
    std::printf("rounds menu: goal within 1.5x of the plain list, peak at 10,000 within 1.2x of "
                "100\n");
    std::fflush(stdout);
    int failed = 0;
    QMap<int, double> peaks;
    for (int rounds : {100, 1000, 10000}) {
        QProcess one;
        one.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        one.start(QCoreApplication::applicationFilePath(), {QString::number(rounds)});
        one.waitForFinished(-1);
        const QByteArray output = one.readAllStandardOutput();
        for (const QByteArray& line : output.split('\n'))
            if (!line.startsWith("RESULT") && !line.isEmpty())
                std::printf("%s\n", line.constData());
        std::fflush(stdout);
        peaks[rounds] = CaseResult::read(output).value(QStringLiteral("peakMiB"));
        failed += one.exitCode() != 0;
    }
    const double growth = peaks.value(10000) / std::max(1.0, peaks.value(100));
    std::printf("peak at 10,000 rounds %.2f times the peak at 100  %s (goal at most 1.2)\n", growth,
                growth <= 1.2 ? "PASS" : "FAIL");
    failed += growth > 1.2;
    return failed;
}
