#pragma once

#include "objects/CourseCoordinates.h"

#include <QList>
#include <optional>

struct RoundData;

// The current hole's marked points and their distances from the device.
namespace HoleDistances {

// Distances are worked out on the equatorial radius, in metres times the unit factor.
inline constexpr double RADIUS_OF_EARTH_IN_M = 6378000;
inline constexpr double METER = 1;
inline constexpr double YARD = 1.09361;
// The working list of the distance screen holds at most this many points of a hole.
inline constexpr int MAX_HOLE_POINTS = 40;

// Copies of the points of the round's current hole in stored order (the first 40 when
// the hole has more), signed by their hemisphere letters, "other" replaced by the
// description, each with distance 0. The round is not changed.
QList<CourseCoordinates> FindHoleCoordinates(const RoundData& round);

// Haversine distance between two positions in signed decimal degrees: metres times
// unitFactor, not rounded. NaN when a position is not set.
double distanceBetweenCoordinates(double lat1, double lon1, double lat2, double lon2,
                                  double unitFactor);

// The distance cut toward zero to whole units; none when it cannot be worked out (a
// position not set, values out of every range).
std::optional<int> wholeDistance(double lat1, double lon1, double lat2, double lon2,
                                 double unitFactor);

// Sets every point's distance from the device in whole units (NaN for a point whose own
// position gives no distance) and orders the points farthest first. A device position
// that is not set changes nothing and gives false.
bool CalculateDistances(QList<CourseCoordinates>& points, double latitude, double longitude,
                        double unitFactor);

// The exchange sort of the points by distance, farthest first; points without a distance
// go last. Not stable: equal distances end as the exchange leaves them.
void SortCoordinates(QList<CourseCoordinates>& points);

// The exchange used by every "largest first" list of the distance screen and the golf
// bag: for each i, for each j, rows i and j change places when key(i) > key(j).
template <class T, class Key> void exchangeSortDescending(QList<T>& rows, Key key) {
    const qsizetype n = rows.size();
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype j = 0; j < n; ++j)
            if (key(rows.at(i)) > key(rows.at(j))) rows.swapItemsAt(i, j);
}

} // namespace HoleDistances
