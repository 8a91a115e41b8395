/*
 * Maps what happened on the distance screen to the wait before the next position update, or to no
 * request at all.
 */
#include "rules/PositionRequests.h"

#include <algorithm>
#include <cmath>

namespace PositionRequests {

int storedIntervalMs(std::optional<double> storedSeconds) {
    // NaN has to be caught here, because clamp would let it through to the rounding.
    if (!storedSeconds || std::isnan(*storedSeconds)) return 1000;
    // Rounded to whole seconds before scaling: 3.6 gives 4000, 0 gives 1000 and 42 gives 9000.
    return static_cast<int>(std::lround(std::clamp(*storedSeconds, 1.0, 9.0))) * 1000;
}

std::optional<int> intervalAfter(Event event, std::optional<double> storedSeconds) {
    switch (event) {
    case Event::ScreenBuilt:
        return FIRST_UPDATE_MS;
    case Event::PositionUpdate:
        return storedIntervalMs(storedSeconds);
    case Event::TabChanged:
    case Event::HoleStep:
    case Event::TrackingStarted:
    case Event::TrackingStopped:
        return QUICK_UPDATE_MS;
    case Event::TrackingCancelled:
    case Event::UnitToggled:
    case Event::ClubChosen:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace PositionRequests
