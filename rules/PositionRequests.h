#pragma once

#include <optional>

// How often the distance screen asks for position updates.
namespace PositionRequests {

// What happened on the distance screen.
enum class Event {
    ScreenBuilt,
    PositionUpdate,
    TabChanged,
    HoleStep,
    TrackingStarted,
    TrackingStopped,
    TrackingCancelled,
    UnitToggled,
    ClubChosen,
};

// A request this short brings the next update almost at once.
inline constexpr int QUICK_UPDATE_MS = 10;
inline constexpr int FIRST_UPDATE_MS = 1000;

// The stored GPSUpdateInterval in milliseconds: the seconds as the settings screen shows
// them (whole, 1 to 9; 1 when nothing usable is stored) times 1000.
int storedIntervalMs(std::optional<double> storedSeconds);

// The interval to request after the event, or none when the event requests nothing.
std::optional<int> intervalAfter(Event event, std::optional<double> storedSeconds);

} // namespace PositionRequests
