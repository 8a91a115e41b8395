#pragma once

#include "objects/CourseData.h"
#include "objects/PlayerData.h"

#include <QString>
#include <array>

// Limits that every reader of a count taken from outside (a stored round, a course
// record, a portal reply) clamps to.
namespace RoundLimits {
inline constexpr int MAX_HOLES = 18;
inline constexpr int MAX_PLAYERS = 4;
inline constexpr int MAX_POINTS = CourseData::MAX_COORDINATES;
int clampHoles(long long count);
int clampPlayers(long long count);
int clampPoints(long long count);
} // namespace RoundLimits

// The one round being set up, played or looked at. Never replaced, only reset and
// refilled field by field.
struct RoundData {
    double numberOfHoles = 0;
    double currentHole = 1;
    double currentPlayer = 0;
    double playedHoles = 0;
    QString courseName; // null before any course is chosen
    int numberOfPlayers = 0;
    QString roundkey = QStringLiteral("");
    QString date = QStringLiteral("");
    QString time = QStringLiteral("");
    CourseData course;
    std::array<PlayerData, RoundLimits::MAX_PLAYERS> player{};
};
