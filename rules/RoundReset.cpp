/*
 * Puts a round or its course back to an empty state in place, keeping the objects and their
 * arrays. resetRoundData clears the round's own fields, then hands the course to resetCourseData,
 * which runs the header and the point half in turn.
 */
#include "rules/RoundReset.h"

#include "objects/RoundData.h"

#include <algorithm>

namespace RoundReset {

void resetCourseHeader(CourseData& course) {
    course.numberOfHoles = 0;
    course.courseParTotal = 0;
    course.numberOfCoordinates = 0;
    for (double* value : course.slopesAndRatings())
        *value = 0;
    course.courseName = QStringLiteral("");
    // The lists are replaced at full length, so code that indexes them by hole finds 18 entries
    // after a reset.
    course.par = QList<HoleValue>(RoundLimits::MAX_HOLES, HoleValue(0));
    course.index = QList<HoleValue>(RoundLimits::MAX_HOLES, HoleValue(0));
}

void clearPoints(CourseData& course, int from) {
    const QString empty = QStringLiteral("");
    // A negative start counts as 0, which also keeps it from turning into a huge unsigned index; a
    // start past the end clears nothing.
    for (std::size_t j = std::max(from, 0); j < course.courseCoords.size(); ++j) {
        CourseCoordinates& point = course.courseCoords[j];
        point.coordinateHoleNumber = 0;
        point.coordinateObject = empty;
        point.coordinateOnObject = empty;
        point.coordinateSideFW = empty;
        point.coordinateDescription = empty;
        point.coordinateLatNS = empty;
        point.coordinateLongEW = empty;
        point.coordinateLat = 0;
        point.coordinateLong = 0;
    }
}

void resetCourseData(CourseData& course) {
    resetCourseHeader(course);
    clearPoints(course, 0);
}

void resetRoundData(RoundData& round) {
    round.currentHole = 1;
    round.numberOfHoles = 0;
    round.numberOfPlayers = 0;
    round.playedHoles = 0;
    round.currentPlayer = 0;
    resetCourseData(round.course);
    for (PlayerData& slot : round.player) {
        slot.playerName = QString(); // none until the player choice names the slot
        slot.playerExtraStrokes = 0;
        slot.resetHoles();
    }
}

} // namespace RoundReset
