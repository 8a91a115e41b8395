// Peak memory of a whole app process that plays a full 18-hole round of four players,
// visiting score entry, distances, card, statistics, skins and summary on every hole,
// against the first-start floor of bench/startup.sh (the login's first frame drawn by Qt
// alone), whole processes paired run by run in alternating order; also the slowest screen
// change to its first frame. Prints figures and PASS or FAIL against each goal; not a
// test.
//
//   QT_QPA_PLATFORM=offscreen build/release/bench/bench_round_memory [RUNS]
#include "RoundBuilder.h"
#include "app/ScreenTable.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "core/Tarvik.h"
#include "platform/Device.h"
#include "platform/StageView.h"
#include "platform/Storage.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace GameConstants;

namespace {

// The round, in this process; writes each screen's slowest change in ms to `out`.
int playRound(const QString& out) {
    QTemporaryDir dir;
    Storage::setDirectory(dir.path());
    Tarvik window(screenTable());
    window.resize(640, 960);
    window.show();
    if (!QTest::qWaitFor([&] { return window.isReady(); }, 10000)) return 1;
    bool drawn = false;
    QObject::connect(window.view(), &StageView::frameDrawn, [&drawn] { drawn = true; });
    StateMachine* root = window.root();
    RoundBuilder::playedSample(root->currentRound, 4);
    QMap<int, double> worst; // by screen
    for (int hole = 0; hole < 18; ++hole) {
        root->currentRound.currentHole = hole + 1;
        for (int code : {SCORE_STATE, DISTANCES_STATE, SCORECARD_STATE, STATISTICS_STATE,
                         GAMES_STATE, STATISTICS_SUMMARY_STATE}) {
            QCoreApplication::processEvents();
            drawn = false;
            QElapsedTimer timer;
            timer.start();
            root->changeState(code);
            while (!drawn && timer.elapsed() < 2000)
                QCoreApplication::processEvents();
            worst[code] = std::max(worst.value(code), timer.nsecsElapsed() / 1e6);
            // On the first hole the golfer stays on each screen long enough for its large
            // pictures to be rendered; later holes draw them from what was kept.
            if (hole == 0) QTest::qWait(400);
        }
    }
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    for (auto it = worst.cbegin(); it != worst.cend(); ++it)
        file.write(QByteArray::number(it.key()) + ' ' + QByteArray::number(it.value()) + '\n');
    return 0;
}

// Runs a command through run_measured; its wall time in us and peak memory in KiB.
bool measured(const QString& runner, const QStringList& command, double& kib) {
    QProcess process;
    process.start(runner, command);
    if (!process.waitForFinished(120000) || process.exitCode() != 0) return false;
    const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 2) return false;
    kib = figures.at(1).toDouble();
    return true;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--round") {
        Device::keepHeapLean(); // as the app's main does
        QApplication app(argc, argv);
        return playRound(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    const QString here = QCoreApplication::applicationDirPath();
    const QString runner = here + QStringLiteral("/run_measured");
    const QString floor = here + QStringLiteral("/first_start_floor");
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("worst"));
    std::vector<double> appMiB, floorMiB, ratios;
    QMap<int, double> worst;
    for (int i = 0; i < runs; ++i) {
        double b = 0, a = 0;
        const auto floorRun = [&] {
            return measured(runner, {floor, QStringLiteral("640x960")}, b);
        };
        const auto appRun = [&] {
            return measured(
                runner, {QCoreApplication::applicationFilePath(), QStringLiteral("--round"), out},
                a);
        };
        // The order alternates run by run.
        const bool ran = i % 2 ? floorRun() && appRun() : appRun() && floorRun();
        if (!ran) {
            std::printf("a run failed\n");
            return 1;
        }
        QFile file(out);
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray& line : file.readAll().split('\n'))
                if (const QList<QByteArray> f = line.split(' '); f.size() == 2)
                    worst[f[0].toInt()] = std::max(worst.value(f[0].toInt()), f[1].toDouble());
        floorMiB.push_back(b / 1024);
        appMiB.push_back(a / 1024);
        ratios.push_back(a / b);
    }
    std::printf("full 18-hole round of four players, every round view on each hole, %d pairs in "
                "alternating order, medians:\n",
                runs);
    const double ratio = median(ratios);
    std::printf("peak  app %6.1f MiB  first-start floor %6.1f MiB  ratio %.2f  %s (goal at most "
                "1.5)\n",
                median(appMiB), median(floorMiB), ratio, ratio <= 1.5 ? "PASS" : "FAIL");
    double slowest = 0;
    std::printf("slowest change to its first frame, by screen code:");
    for (auto it = worst.cbegin(); it != worst.cend(); ++it) {
        std::printf("  %d: %.1f", it.key(), it.value());
        slowest = std::max(slowest, it.value());
    }
    std::printf("  %s (goal at most 16 ms)\n", slowest <= 16 ? "PASS" : "FAIL");
    return ratio <= 1.5 && slowest <= 16 ? 0 : 1;
}
