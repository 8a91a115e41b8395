#pragma once

#include <QString>

// One marked point of a course (a green's front, a bunker, ...).
struct CourseCoordinates {
    int coordinateHoleNumber = 0; // hole of the point, counted from 0
    double coordinateLat = 0;
    double coordinateLong = 0;
    double distance = 0;
    QString coordinateObject = QStringLiteral("");
    QString coordinateOnObject = QStringLiteral("");
    QString coordinateSideFW = QStringLiteral("");
    QString coordinateDescription = QStringLiteral("");
    QString coordinateLatNS = QStringLiteral("");
    QString coordinateLongEW = QStringLiteral("");
};
