/*
 * Builds plain test data in memory for the benches. One function fills a whole round from loop
 * indexes alone, so equal arguments give equal rounds. A second takes a finished round and
 * overwrites the front of its point array, so it has to run after the first. The timing helper
 * shares no state with them and is read twice, the cost being the difference.
 */
#pragma once

// The round the benches measure: four players on 18 holes of a course with 300 points,
// twelve holes played unless they say otherwise.
#include "objects/RoundData.h"
#include "rules/HoleDistances.h"

#include <QString>
#include <sys/resource.h>

namespace BenchRound {

inline RoundData fullRound(int holesPlayed = 12) {
    RoundData round;
    round.roundkey = QStringLiteral("1700000000000");
    round.date = QStringLiteral("9:05  3/7/2024");
    round.courseName = QStringLiteral("Hollow Pines");
    round.numberOfHoles = 18;
    // Fixed at 12, whatever holesPlayed says; a caller that needs another current hole sets it on
    // the returned round.
    round.currentHole = 12;
    round.numberOfPlayers = 4;
    CourseData& course = round.course;
    course.numberOfHoles = 18;
    course.courseParTotal = 72;
    course.numberOfCoordinates = 300;
    for (double* value : course.slopesAndRatings())
        *value = 71.2;
    for (int h = 0; h < 18; ++h) {
        // Pars run 3, 4, 5 and repeat six times over the 18 holes: 6 * 12 = 72, which has to agree
        // with courseParTotal above.
        course.par.append(HoleValue(QString::number(3 + h % 3)));
        course.index.append(HoleValue(QString::number(h + 1)));
    }
    for (int j = 0; j < course.numberOfCoordinates; ++j) {
        CourseCoordinates& point = course.courseCoords[j];
        // Holes count from 0 here. 300 points over 18 holes give holes 0 to 11 17 points each and
        // the last six 16.
        point.coordinateHoleNumber = j % 18;
        point.coordinateObject = QStringLiteral("green");
        point.coordinateOnObject = QStringLiteral("front");
        point.coordinateSideFW = QStringLiteral("middle");
        point.coordinateLatNS = QStringLiteral("N");
        point.coordinateLongEW = QStringLiteral("W");
        point.coordinateLat = 52.98765 + j * 1e-5;
        point.coordinateLong = 6.876543 + j * 1e-5;
    }
    for (int p = 0; p < 4; ++p) {
        PlayerData& player = round.player[p];
        // Comes before the loop over the played holes, which writes only the first holesPlayed
        // entries; the rest keep what the reset leaves.
        player.resetHoles();
        player.playerName = QStringLiteral("First%1 Last%1").arg(p);
        player.playerFirstName = QStringLiteral("First%1").arg(p);
        player.playerLastName = QStringLiteral("Last%1").arg(p);
        player.playerGender = QStringLiteral("m");
        player.playerHcp = 18.8 + p;
        player.playerTee = QStringLiteral("Yellow");
        player.playerExtraStrokes = 20 + p;
        for (int h = 0; h < holesPlayed; ++h) {
            player.playerScore[h] = HoleValue(4 + (h + p) % 3);
            player.playerScoreComplete[h] = HoleValue::flag(true);
            player.playerPutts[h] = HoleValue(2);
            player.playerStableford[h] = HoleValue(2);
            player.playerFwHit[h] = HoleValue(h % 3 - 1);
        }
    }
    return round;
}

// Hole 1 with the most points a hole is given (40): greens, bunkers, water and others on
// both sides, in the southern hemisphere.
inline void fortyPointHole(RoundData& round) {
    const char* objects[] = {"green", "bunker", "water", "other", "fairway"};
    const char* onObject[] = {"front", "center", "back"};
    const char* sides[] = {"left", "middle", "right"};
    for (int k = 0; k < HoleDistances::MAX_HOLE_POINTS; ++k) {
        CourseCoordinates& p = round.course.courseCoords[size_t(k)];
        p.coordinateHoleNumber = 0;
        // The three cycles have different lengths, which mixes the combinations: k = 7 gives
        // water, center, right.
        p.coordinateObject = QString::fromLatin1(objects[k % 5]);
        p.coordinateDescription = QStringLiteral("tree line");
        p.coordinateOnObject = QString::fromLatin1(onObject[k % 3]);
        p.coordinateSideFW = QString::fromLatin1(sides[(k / 3) % 3]);
        p.coordinateLat = 33.9 + k * 0.0001;
        p.coordinateLatNS = QStringLiteral("S");
        p.coordinateLong = 18.4 + (k % 7) * 0.0001;
        p.coordinateLongEW = QStringLiteral("E");
    }
    // Points from index 40 on stay in the array, and 54 and 72 among them also carry hole 0 from
    // fullRound; the lowered count leaves them out.
    round.course.numberOfCoordinates = HoleDistances::MAX_HOLE_POINTS;
    // currentHole counts from 1 while the points' hole number counts from 0, so both name the same
    // hole.
    round.currentHole = 1;
}

// CPU seconds used so far by the process (or, with RUSAGE_THREAD, by this thread).
inline double cpuSeconds(int who = RUSAGE_SELF) {
    rusage usage{};
    getrusage(who, &usage);
    // User and system time together: 1 s + 0 s and 700,000 + 600,000 microseconds make 2.3.
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace BenchRound
