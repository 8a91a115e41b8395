#pragma once

#include "objects/CourseCoordinates.h"
#include "objects/HoleValue.h"

#include <QList>
#include <QString>
#include <array>

// The course of the current round.
struct CourseData {
    static constexpr int MAX_COORDINATES = 400;

    int numberOfHoles = 0;
    int courseParTotal = 0;
    int numberOfCoordinates = 0;
    double slopeMenWhiteTee = 0, slopeMenYellowTee = 0, slopeMenBlueTee = 0, slopeMenRedTee = 0;
    double ratingMenWhiteTee = 0, ratingMenYellowTee = 0, ratingMenBlueTee = 0, ratingMenRedTee = 0;
    double slopeWomenWhiteTee = 0, slopeWomenYellowTee = 0, slopeWomenBlueTee = 0,
           slopeWomenRedTee = 0;
    double ratingWomenWhiteTee = 0, ratingWomenYellowTee = 0, ratingWomenBlueTee = 0,
           ratingWomenRedTee = 0;
    QString courseName = QStringLiteral("");
    QList<HoleValue> par;   // empty until the first reset, then 18 entries
    QList<HoleValue> index; // stroke index per hole
    std::array<CourseCoordinates, MAX_COORDINATES> courseCoords{};

    // The sixteen slope and rating values in their fixed order: slope men, rating men,
    // slope women, rating women, each for white, yellow, blue and red.
    std::array<double*, 16> slopesAndRatings();
};
