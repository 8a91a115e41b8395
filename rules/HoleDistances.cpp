/*
 * Copies the current hole's points out of the round and works on that copy from then on.
 * FindHoleCoordinates comes first, since it gives the degrees the signs that the haversine formula
 * needs; CalculateDistances then fills in the distances from a device position and sorts the list.
 * It can run again on the same list for a new position, as it overwrites the distances and leaves
 * the degrees alone.
 */
#include "rules/HoleDistances.h"

#include "objects/RoundData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace HoleDistances {

namespace {
constexpr double PI = 3.141592653589793;
constexpr double NO_DISTANCE = std::numeric_limits<double>::quiet_NaN();
} // namespace

QList<CourseCoordinates> FindHoleCoordinates(const RoundData& round) {
    QList<CourseCoordinates> points;
    const CourseData& course = round.course;
    const int stored = RoundLimits::clampPoints(course.numberOfCoordinates);
    // The points count holes from 0 and the round from 1: on hole 5, points marked 4 match.
    const double holeFromZero = round.currentHole - 1;
    // The limit counts matching points, not slots, so points of other holes use none of it.
    for (int k = 0; k < stored && points.size() < MAX_HOLE_POINTS; ++k) {
        const CourseCoordinates& source = course.courseCoords[k];
        if (source.coordinateHoleNumber != holeFromZero) continue;
        CourseCoordinates point = source;
        point.distance = 0;
        // Letters are compared exactly: only a capital W or S flips the sign.
        if (point.coordinateLongEW == QLatin1String("W") && point.coordinateLong > 0)
            point.coordinateLong = -point.coordinateLong;
        // The test for above 0 keeps degrees that are already negative from being turned back.
        if (point.coordinateLatNS == QLatin1String("S") && point.coordinateLat > 0)
            point.coordinateLat = -point.coordinateLat;
        if (point.coordinateObject == QLatin1String("other"))
            point.coordinateObject = point.coordinateDescription;
        points.append(point);
    }
    return points;
}

double distanceBetweenCoordinates(double lat1, double lon1, double lat2, double lon2,
                                  double unitFactor) {
    const double dPhi = (lat2 - lat1) * PI / 180;
    const double dLambda = (lon2 - lon1) * PI / 180;
    const double phi1 = lat1 * PI / 180;
    const double phi2 = lat2 * PI / 180;
    const double sinPhi = std::sin(dPhi / 2);
    const double sinLambda = std::sin(dLambda / 2);
    // Rounding can lift a near the antipode just past 1, where the root of 1 - a fails.
    const double a =
        std::min(sinPhi * sinPhi + sinLambda * sinLambda * std::cos(phi1) * std::cos(phi2), 1.0);
    // std::min returns its first argument when a comparison with NaN fails, so an unset position
    // stays NaN here. With its arguments swapped it would give 1, half the way round the earth.
    // One degree of latitude gives c = 0.0174533, about 111317 m.
    const double c = 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
    return RADIUS_OF_EARTH_IN_M * c * unitFactor;
}

std::optional<int> wholeDistance(double lat1, double lon1, double lat2, double lon2,
                                 double unitFactor) {
    const double d = distanceBetweenCoordinates(lat1, lon1, lat2, lon2, unitFactor);
    // Half the earth's girth in yards still fits; anything past the int range is no
    // distance of this planet.
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<int>::max()) return std::nullopt;
    // Reached only within the int range, as casting a larger double is undefined. 152.9 gives 152.
    return static_cast<int>(std::trunc(d));
}

bool CalculateDistances(QList<CourseCoordinates>& points, double latitude, double longitude,
                        double unitFactor) {
    // Tested before the loop so that a refused position leaves both distances and order as they
    // were.
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) return false;
    for (CourseCoordinates& point : points) {
        const auto d = wholeDistance(latitude, longitude, point.coordinateLat, point.coordinateLong,
                                     unitFactor);
        point.distance = d ? *d : NO_DISTANCE;
    }
    SortCoordinates(points);
    return true;
}

void SortCoordinates(QList<CourseCoordinates>& points) {
    // NaN is neither above nor below a number, so such points would never change places by their
    // own key. Minus infinity gives them a definite place at the end.
    exchangeSortDescending(points, [](const CourseCoordinates& p) {
        return std::isnan(p.distance) ? -std::numeric_limits<double>::infinity() : p.distance;
    });
}

} // namespace HoleDistances
