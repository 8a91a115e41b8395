#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <limits>
#include <optional>
#include <utility>

struct RoundData;

// Measuring one shot: start where the ball lies, stop where it came to rest.
namespace ShotTracking {

// A position in signed decimal degrees; NaN while not set.
struct Fix {
    double latitude = std::numeric_limits<double>::quiet_NaN();
    double longitude = std::numeric_limits<double>::quiet_NaN();
    bool isSet() const;
};

// The measurement the root keeps across screens, hole steps and rounds.
struct Measurement {
    bool inProgress = false;
    Fix start;   // where the running (or the last) measurement started
    Fix current; // the last position seen by a tracking step
};

// What the distance screen still has to take from its next Track-view update.
struct Pending {
    bool takeStart = false;
    bool takeStop = false;
};

// "Start Tracking": a new measurement whose start is the next Track-view fix. The last
// measurement's start is let go, so a stop before that fix has nothing to measure from.
void startTracking(Measurement& measurement, Pending& pending);
// "Stop and Save": the next Track-view fix ends the measurement and is saved.
void stopTracking(Measurement& measurement, Pending& pending);
// "Cancel - Discard": ends the measurement, stores nothing.
void cancelTracking(Measurement& measurement, Pending& pending);

// Whole units from one fix to another; none when either is not set.
std::optional<int> measuredDistance(const Fix& from, const Fix& to, double unitFactor);

// The measured distance as shown: "152 m", or "---" when there is none.
QString measuredText(std::optional<int> distance, const QString& unitLabel);

// A finished shot as it stood at the stop fix, unit included.
struct Snapshot {
    Fix start;
    Fix stop;
    int distance = 0;
    QString unit; // "m" or "y"
};

struct StepResult {
    std::optional<int> distance;   // the measured distance to show; none without a start
    std::optional<Snapshot> shot;  // set at the stop fix when there is a shot to store
    bool stopWithoutStart = false; // the stop fix came with no start: nothing to store
};

// One position update while the Track view is on display: takes a pending start or stop,
// moves the last position and measures from the start. A fix that is not set is no
// update: nothing changes.
StepResult trackingStep(Measurement& measurement, Pending& pending, const Fix& here,
                        double unitFactor, const QString& unitLabel);

// The row written for a shot: the snapshot, and the round, hole and club at the save.
struct ShotRow {
    QString timestamp;
    QString roundkey;
    QString course;
    int hole = 0;
    QString club;
    QString model;
    QString manufacturer;
    QString startTrackingLat;
    QString startTrackingLon;
    QString stopTrackingLat;
    QString stopTrackingLon;
    int distance = 0;
    QString unit;

    // The columns to write, by name, in table order; fairway and comment stay null.
    QList<std::pair<QString, QVariant>> columns() const;
};
ShotRow shotRow(const Snapshot& shot, const RoundData& round, const QString& club,
                const QString& model, const QString& manufacturer, const QString& timestamp);

// Which of the Track view's buttons show. "Stop and Save", "Cancel - Discard" and the
// measured distance always show and hide together.
struct Controls {
    bool startShown = false;
    bool stopShown = false;
    bool operator==(const Controls&) const = default;
};
enum class Moment {
    ViewOpened, // the Track tab was chosen
    ClubChosen,
    Started,
    Stopped,
    Cancelled,
    ShotDone, // the insert ended (either way), or the stop had nothing to store
};
// The buttons after the moment. "Start Tracking" comes back after a shot only while the
// Track view is on display and no new measurement runs. A club missing at the save is no
// moment: the buttons stay until the next choice of a club.
Controls controlsAfter(Moment moment, bool measuring, bool trackViewShown, Controls now);

} // namespace ShotTracking
