/*
 * Turns a hole's points into what the distance screen shows: list rows, icon names and the three
 * figures of the green. The functions keep no state and leave the points unchanged. firstRows
 * serves before any distance is known, whereas DisplayDistances and PlotCoordinates read the
 * distance in each point and so belong after a distance calculation, where NaN marks a point
 * without one.
 */
#include "rules/DistanceViews.h"

#include "objects/CourseData.h"
#include "rules/HoleDistances.h"
#include "rules/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace DistanceViews {

QString FindCoordinateImage(const CourseCoordinates& point) {
    const QString& on = point.coordinateOnObject;
    const QString& side = point.coordinateSideFW;
    const bool left = side == QLatin1String("left");
    const bool middle = side == QLatin1String("middle");
    const bool right = side == QLatin1String("right");
    // A centre point off the middle line takes the front row's corner icons.
    if (on == QLatin1String("front") || on == QLatin1String("center")) {
        if (left) return QStringLiteral("front_left");
        if (right) return QStringLiteral("front_right");
        if (middle)
            return on == QLatin1String("front") ? QStringLiteral("front")
                                                : QStringLiteral("center");
    } else if (on == QLatin1String("back")) {
        if (left) return QStringLiteral("back_left");
        if (right) return QStringLiteral("back_right");
        if (middle) return QStringLiteral("back");
    }
    // An unknown side or place on the object ends here, and the row then has no icon.
    return {};
}

// Takes out one pair at most: "l.green" gives "green", and "l.l.x" gives "l.x".
QString withoutFirstLDot(const QString& text) {
    QString result = text;
    const qsizetype at = result.indexOf(QLatin1String("l."));
    if (at >= 0) result.remove(at, 2);
    return result;
}

QString distanceText(double distance, const QString& unitLabel) {
    // The placeholder stands alone, without a unit.
    if (std::isnan(distance)) return NO_DISTANCE;
    return NumberText::plain(distance) + QLatin1Char(' ') + unitLabel;
}

QList<PointRow> firstRows(const QList<CourseCoordinates>& points, const QString& unitLabel) {
    QList<PointRow> rows;
    rows.reserve(points.size());
    // The 0 is fixed and the point's own distance is not read.
    for (const CourseCoordinates& p : points)
        rows.append({withoutFirstLDot(p.coordinateObject) + QLatin1String(" - ") +
                         distanceText(0, unitLabel),
                     FindCoordinateImage(p)});
    return rows;
}

// Puts the distance first and the name in capitals, the reverse of firstRows. A point without a
// distance reads "--- - GREEN".
QList<PointRow> DisplayDistances(const QList<CourseCoordinates>& points, const QString& unitLabel) {
    QList<PointRow> rows;
    rows.reserve(points.size());
    for (const CourseCoordinates& p : points)
        rows.append({distanceText(p.distance, unitLabel) + QLatin1String(" - ") +
                         withoutFirstLDot(p.coordinateObject).toUpper(),
                     FindCoordinateImage(p)});
    return rows;
}

GreenPlot PlotCoordinates(const QList<CourseCoordinates>& points, const QString& unitLabel) {
    GreenPlot plot;
    plot.unitLabel = unitLabel;
    // Only an empty list hides the picture. A hole whose points hold no green still shows it, with
    // all three figures unset.
    if (points.isEmpty()) return plot;
    plot.pictureShown = true;
    for (const CourseCoordinates& p : points) {
        // A point without a distance shows nothing and hides no earlier one.
        if (p.coordinateObject != QLatin1String("green") || std::isnan(p.distance)) continue;
        // Clamped to 0 and the int limit before the cast, so that the cast always fits.
        const int d = static_cast<int>(std::clamp<long long>(NumberText::wholeNumber(p.distance), 0,
                                                             std::numeric_limits<int>::max()));
        if (p.coordinateOnObject == QLatin1String("front"))
            plot.front = d;
        else if (p.coordinateOnObject == QLatin1String("center"))
            plot.centre = d;
        else if (p.coordinateOnObject == QLatin1String("back"))
            plot.back = d;
    }
    // A missing figure becomes 0 here and fails the test below just as a measured 0 does.
    const int f = plot.front.value_or(0);
    const int b = plot.back.value_or(0);
    // 140 and 151 give 145, as the half is cut. The sum is taken in 64 bits because two large ints
    // could overflow. A centre that was found stays, even at 0.
    if (!plot.centre && f > 0 && b > 0) plot.centre = static_cast<int>((qint64(f) + b) / 2);
    return plot;
}

// Comparing the optional with false is not the same as negating it: an empty optional is unequal
// to false, but its negation would be true and send an unset choice to metres.
UnitChoice toggledUnit(std::optional<bool> storedMetres) {
    // Only a stored "yards" turns to metres; metres or nothing stored turns to yards.
    if (storedMetres == false)
        return {true, HoleDistances::METER, QStringLiteral("m"), QStringLiteral("M")};
    return {false, HoleDistances::YARD, QStringLiteral("y"), QStringLiteral("Y")};
}

} // namespace DistanceViews
