#pragma once

#include <QList>
#include <QString>
#include <optional>

// The tracked shots of one club: their list and their figures.
namespace ClubShots {

// A row of shotTrackingTable as the shot list and the club statistics read it. The
// distance is kept as text because a restored row may hold it as text.
struct ShotEntry {
    qint64 id = 0;
    QString timestamp;
    QString distance;
    QString unit; // "m" or "y"; anything else counts as the unit shown
    bool operator==(const ShotEntry&) const = default;
};

// Longest first by the distance's numeric value, whatever its stored type; equal
// distances newest (highest id) first; a distance that is no number last.
QList<ShotEntry> orderShots(QList<ShotEntry> shots);

// "14:05  3/7/2024 - 212 y": time stamp, distance as stored, the shot's own unit.
QString shotRowLabel(const ShotEntry& shot);

// Longest and average of a club's shots in the unit shown; none without shots.
struct ClubFigures {
    std::optional<int> longest;
    std::optional<int> average;
    bool operator==(const ClubFigures&) const = default;
};

// Each shot is turned from its own unit into the unit shown ("m" or "y") before it is
// added or compared; the longest starts from 0 and both figures are cut toward zero.
ClubFigures clubStatistics(const QList<ShotEntry>& shots, const QString& unitShown);

// A figure as shown: the plain whole number, or "---" for none.
QString figureText(std::optional<int> figure);

} // namespace ClubShots
