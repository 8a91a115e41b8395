// The rules' share of one position update on the distance screen with a full hole of
// 40 points: distances, the exchange sort, the list rows and the green view's figures.
// Prints figures; not a test.
//
//   build/release/bench/bench_hole_distances
#include "CpuTime.h"
#include "RoundBuilder.h"
#include "objects/RoundData.h"
#include "rules/DistanceViews.h"
#include "rules/HoleDistances.h"

#include <QElapsedTimer>
#include <cstdio>
#include <memory>

int main() {
    auto round = std::make_unique<RoundData>();
    RoundBuilder::fortyPointHole(*round);
    auto points = HoleDistances::FindHoleCoordinates(*round);

    const int updates = 20000;
    qsizetype sink = 0;
    QElapsedTimer wall;
    const double cpuStart = cpuSeconds();
    wall.start();
    for (int i = 0; i < updates; ++i) {
        // A player walking up the hole, a metre or so per update.
        const double lat = -33.899 - i * 0.00001;
        HoleDistances::CalculateDistances(points, lat, 18.4003, HoleDistances::YARD);
        const auto rows = DistanceViews::DisplayDistances(points, QStringLiteral("y"));
        const auto plot = DistanceViews::PlotCoordinates(points, QStringLiteral("y"));
        sink += rows.size() + plot.front.value_or(0);
    }
    const double wallUs = wall.nsecsElapsed() / 1e3 / updates;
    const double cpuUs = (cpuSeconds() - cpuStart) * 1e6 / updates;
    std::printf("points per hole            %d\n", HoleDistances::MAX_HOLE_POINTS);
    std::printf("rules per update, wall     %.1f us\n", wallUs);
    std::printf("rules per update, CPU      %.1f us\n", cpuUs);
    return sink == 0 ? 1 : 0;
}
