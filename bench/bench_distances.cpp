// The distance screen on a hole of 40 points, driven through the test harness: the work
// of one position update (distances, the exchange sort, the list or green view redrawn)
// up to its frame drawn, and what the screen costs between two updates at a 5-second
// interval. No program draws the same list with less work and the same rows, sorted, so
// the goals are the frame's own: a list update reaches its frame in at most 2 ms
// (median), and an update that changes no distance draws no frame. Prints figures and
// PASS or FAIL against each goal; not a test.
//
//   QT_QPA_PLATFORM=offscreen build/release/bench/bench_distances
#include "CpuTime.h"
#include "Harness.h"
#include "RoundBuilder.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "core/Tarvik.h"
#include "core/UserSettings.h"
#include "platform/PositionSource.h"
#include "platform/StageView.h"
#include "rules/HoleDistances.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

using RoundBuilder::fortyPointHole;

struct Frames {
    int count = 0;
};

// Pushes a fix and runs the event loop until the frame it caused is drawn.
struct UpdateCost {
    double handlerMs = 0; // the screen's handler: distances, sort, rows or plot
    double frameMs = 0;   // from the fix to its frame drawn
};
UpdateCost oneUpdate(FakePositionSource* source, Frames& frames, double latitude) {
    const int before = frames.count;
    QElapsedTimer timer;
    timer.start();
    source->push(latitude, 18.4003);
    const double handler = timer.nsecsElapsed() / 1e6;
    while (frames.count == before && timer.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return {handler, timer.nsecsElapsed() / 1e6};
}

constexpr double LIST_FRAME_GOAL_MS = 2.0;

const char* verdict(bool met) {
    return met ? "PASS" : "FAIL";
}

double measureUpdates(const char* view, FakePositionSource* source, Frames& frames) {
    const int updates = 200;
    std::vector<double> frameTimes;
    double handlerTotal = 0;
    const double cpuStart = cpuSeconds();
    const double mainStart = cpuSeconds(RUSAGE_THREAD);
    const int framesStart = frames.count;
    for (int i = 1; i <= updates; ++i) {
        // A golfer walking up the hole, two metres between updates: every distance changes.
        const UpdateCost cost = oneUpdate(source, frames, -33.899 - i * 0.00002);
        handlerTotal += cost.handlerMs;
        frameTimes.push_back(cost.frameMs);
    }
    const double cpuMs = (cpuSeconds() - cpuStart) * 1e3 / updates;
    const double mainMs = (cpuSeconds(RUSAGE_THREAD) - mainStart) * 1e3 / updates;
    const double framesPerUpdate = double(frames.count - framesStart) / updates;
    std::sort(frameTimes.begin(), frameTimes.end());
    std::printf("%-10s update: the screen's handler %.3f ms; to its frame drawn median %.3f ms, "
                "p95 %.3f ms; CPU %.3f ms (main thread %.3f ms); %.2f frames an update\n",
                view, handlerTotal / updates, frameTimes[updates / 2],
                frameTimes[updates * 95 / 100], cpuMs, mainMs, framesPerUpdate);
    return frameTimes[updates / 2];
}

void measureIdle(const char* view, FakePositionSource* source, Frames& frames, double seconds) {
    oneUpdate(source, frames, -33.8985);
    QTest::qWait(200); // the update's own frame is done
    frames.count = 0;
    const double cpuStart = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    // A plain event loop: it sleeps until something happens (QTest::qWait would poll).
    QEventLoop idle;
    QTimer::singleShot(int(seconds * 1000), &idle, &QEventLoop::quit);
    idle.exec();
    const double elapsed = wall.nsecsElapsed() / 1e9;
    std::printf("%-10s idle between updates (%.0f s): %.3f%% CPU, %d frames drawn\n", view, elapsed,
                100 * (cpuSeconds() - cpuStart) / elapsed, frames.count);
}

// Updates that change no distance; true when they drew no frame.
bool measureSameFix(const char* view, FakePositionSource* source, Frames& frames) {
    oneUpdate(source, frames, -33.8980);
    QTest::qWait(100);
    frames.count = 0;
    for (int i = 0; i < 20; ++i) {
        source->push(-33.8980, 18.4003);
        QCoreApplication::processEvents();
    }
    QTest::qWait(200);
    std::printf("%-10s 20 updates that change no distance: %d frames drawn  %s (goal none)\n", view,
                frames.count, verdict(frames.count == 0));
    return frames.count == 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Harness h;
    h.start();
    (void)QTest::qWaitFor([&] { return h.app()->isReady(); });
    StateMachine* root = h.root();
    (void)QTest::qWaitFor([&] { return root->isDatabaseReady(); });
    FakePositionSource* source = h.positions();
    UserSettings::gpsUpdateInterval.set(5);
    fortyPointHole(root->currentRound);
    Frames frames;
    QObject::connect(h.app()->view(), &StageView::frameDrawn, [&frames] { ++frames.count; });
    root->changeState(GameConstants::DISTANCES_STATE);
    QTest::qWait(500);
    oneUpdate(source, frames, -33.8990);
    std::printf("points on the hole: %d; interval asked after an update: %d ms\n",
                HoleDistances::MAX_HOLE_POINTS, source->updateInterval());

    const double update = measureUpdates("list view", source, frames);
    const bool listMet = update <= LIST_FRAME_GOAL_MS;
    std::printf("list view  update to its frame, median %.3f ms  %s (goal at most %.0f ms)\n",
                update, verdict(listMet), LIST_FRAME_GOAL_MS);
    bool met = measureSameFix("list view", source, frames) && listMet;
    measureIdle("list view", source, frames, 5);

    // The view tabs are a toolkit widget on the stage.
    for (QGraphicsItem* item : h.app()->scene()->items())
        if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item))
            if (auto* tabs = qobject_cast<QTabBar*>(proxy->widget()))
                tabs->setCurrentIndex(GameConstants::COORDINATES_GRAPHIC_VIEW);
    QTest::qWait(200);
    measureUpdates("green view", source, frames);
    met = measureSameFix("green view", source, frames) && met;
    measureIdle("green view", source, frames, 5);
    return met ? 0 : 1;
}
