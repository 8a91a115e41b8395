/*
 * Runs a shot measurement as a small state machine fed by position updates. Starting and stopping
 * only raise a flag in Pending, and the next trackingStep with a set position consumes it, so a
 * button press never needs a fix at hand. The step that takes the stop returns a Snapshot, which
 * shotRow combines with the round and club into column values. All state lives in the caller's
 * Measurement and Pending, which must be the same objects from call to call.
 */
#include "rules/ShotTracking.h"

#include "objects/RoundData.h"
#include "rules/DistanceViews.h"
#include "rules/HoleDistances.h"
#include "rules/NumberText.h"

#include <algorithm>
#include <cmath>

namespace ShotTracking {

bool Fix::isSet() const {
    // An infinite coordinate counts as unset too, and one bad coordinate is enough to reject the
    // fix.
    return std::isfinite(latitude) && std::isfinite(longitude);
}

void startTracking(Measurement& measurement, Pending& pending) {
    measurement.inProgress = true;
    measurement.start = Fix();
    pending.takeStart = true;
    pending.takeStop = false;
}

void stopTracking(Measurement& measurement, Pending& pending) {
    measurement.inProgress = false;
    // Drops a start not yet taken. trackingStep looks at takeStart first, so it would otherwise
    // use the stop fix as the start and leave the stop waiting.
    pending.takeStart = false;
    pending.takeStop = true;
}

// The start stays in the measurement, so later steps still return a distance from it until
// startTracking clears it.
void cancelTracking(Measurement& measurement, Pending& pending) {
    measurement.inProgress = false;
    pending.takeStart = false;
    pending.takeStop = false;
}

std::optional<int> measuredDistance(const Fix& from, const Fix& to, double unitFactor) {
    if (!from.isSet() || !to.isSet()) return std::nullopt;
    return HoleDistances::wholeDistance(from.latitude, from.longitude, to.latitude, to.longitude,
                                        unitFactor);
}

QString measuredText(std::optional<int> distance, const QString& unitLabel) {
    if (!distance) return DistanceViews::NO_DISTANCE;
    return QString::number(*distance) + QLatin1Char(' ') + unitLabel;
}

StepResult trackingStep(Measurement& measurement, Pending& pending, const Fix& here,
                        double unitFactor, const QString& unitLabel) {
    StepResult result;
    // Pending flags are left raised here, so the start or stop waits for the next set fix, and the
    // distance shown stays that of the last known position.
    if (!here.isSet()) {
        result.distance = measuredDistance(measurement.start, measurement.current, unitFactor);
        return result;
    }
    bool stopping = false;
    if (pending.takeStart) {
        pending.takeStart = false;
        measurement.start = here;
    } else if (pending.takeStop) {
        pending.takeStop = false;
        stopping = true;
    }
    measurement.current = here;
    result.distance = measuredDistance(measurement.start, here, unitFactor);
    if (stopping) {
        // The fix is known to be set here, so a missing distance can only mean that no start was
        // taken.
        if (result.distance)
            result.shot = Snapshot{measurement.start, here, *result.distance, unitLabel};
        else
            result.stopWithoutStart = true;
    }
    return result;
}

QList<std::pair<QString, QVariant>> ShotRow::columns() const {
    return {
        {QStringLiteral("timestamp"), timestamp},
        {QStringLiteral("roundkey"), roundkey},
        {QStringLiteral("course"), course},
        {QStringLiteral("hole"), hole},
        {QStringLiteral("club"), club},
        {QStringLiteral("model"), model},
        {QStringLiteral("manufacturer"), manufacturer},
        {QStringLiteral("startTrackingLat"), startTrackingLat},
        {QStringLiteral("startTrackingLon"), startTrackingLon},
        {QStringLiteral("stopTrackingLat"), stopTrackingLat},
        {QStringLiteral("stopTrackingLon"), stopTrackingLon},
        {QStringLiteral("distance"), distance},
        {QStringLiteral("unit"), unit},
    };
}

ShotRow shotRow(const Snapshot& shot, const RoundData& round, const QString& club,
                const QString& model, const QString& manufacturer, const QString& timestamp) {
    ShotRow row;
    row.timestamp = timestamp;
    row.roundkey = round.roundkey;
    row.course = round.courseName;
    // Unlike the index used for score entry, hole 0 is kept as 0; a stored 25 becomes 18.
    row.hole =
        static_cast<int>(std::clamp<long long>(NumberText::wholeNumber(round.currentHole), 0, 18));
    row.club = club;
    row.model = model;
    row.manufacturer = manufacturer;
    row.startTrackingLat = NumberText::plain(shot.start.latitude);
    row.startTrackingLon = NumberText::plain(shot.start.longitude);
    row.stopTrackingLat = NumberText::plain(shot.stop.latitude);
    row.stopTrackingLon = NumberText::plain(shot.stop.longitude);
    row.distance = shot.distance;
    row.unit = shot.unit;
    return row;
}

Controls controlsAfter(Moment moment, bool measuring, bool trackViewShown, Controls now) {
    switch (moment) {
    case Moment::ViewOpened:
        return {false, measuring};
    case Moment::ClubChosen:
        // Choosing another club during a measurement leaves the stop controls up and does not
        // offer a second start.
        return {!measuring, measuring};
    case Moment::Started:
        return {false, true};
    case Moment::Stopped:
        return {false, false};
    case Moment::Cancelled:
        return {true, false};
    case Moment::ShotDone:
        // The stop controls keep their state because a new measurement may already be running when
        // the previous shot's insert ends.
        return {trackViewShown && !measuring, now.stopShown};
    }
    return now;
}

} // namespace ShotTracking
