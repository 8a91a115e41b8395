#pragma once

#include "objects/CourseCoordinates.h"

#include <QList>
#include <QString>
#include <optional>

struct CourseData;

// What the distance screen's hole bar, list view and green view show, as values.
namespace DistanceViews {

inline const QString NO_COORDINATES_MESSAGE =
    QStringLiteral("No Coordinates Available for this hole");
// Shown in place of a number that could not be worked out.
inline const QString NO_DISTANCE = QStringLiteral("---");

// One row of the point list.
struct PointRow {
    QString text;
    QString icon; // atlas picture name; empty for no icon
    bool operator==(const PointRow&) const = default;
};

// The atlas icon of a point by its position on the object and its side; empty for none.
QString FindCoordinateImage(const CourseCoordinates& point);

// The text with its first "l." taken out, wherever it stands.
QString withoutFirstLDot(const QString& text);

// "152 m", or "---" when the distance is not a number.
QString distanceText(double distance, const QString& unitLabel);

// The rows shown before the first position update: "green - 0 m", in stored order.
QList<PointRow> firstRows(const QList<CourseCoordinates>& points, const QString& unitLabel);

// The rows of each position update, in the list's order: "152 m - GREEN".
QList<PointRow> DisplayDistances(const QList<CourseCoordinates>& points, const QString& unitLabel);

// The green view of one position update. Distances are whole units of unitLabel: the
// same figures in another unit are another view to draw.
struct GreenPlot {
    bool pictureShown = false; // otherwise the no-coordinates message is shown
    std::optional<int> front;
    std::optional<int> centre; // a centre point, or worked out from front and back
    std::optional<int> back;
    QString unitLabel;
    bool operator==(const GreenPlot&) const = default;
};

// Picks the green's front, centre and back from the points in the list's order (a later
// point wins); with no centre point, front and back above 0 give their mean, cut.
GreenPlot PlotCoordinates(const QList<CourseCoordinates>& points, const QString& unitLabel);

// What the unit button switches to, given the stored unit setting (true = metres).
struct UnitChoice {
    bool storedMetres = true; // the value to store
    double factor = 1;
    QString label;       // "m" or "y"
    QString buttonLabel; // the label in capitals
};
UnitChoice toggledUnit(std::optional<bool> storedMetres);

} // namespace DistanceViews
