#pragma once

struct CourseData;
struct RoundData;

// Emptying the current round before a new one is set up.
namespace RoundReset {

// Empties the round for a new set-up: counts, current hole and player, the whole course,
// every slot's key, strokes received and per-hole arrays. Keeps the round's key, date,
// time and course name, each slot's names, e-mail, gender, handicap and tee, and each
// point's distance.
void resetRoundData(RoundData& round);

// Empties the course alone: counts, par total, slopes and ratings, its name, 18 zero
// pars and indexes, and every point (its distance kept).
void resetCourseData(CourseData& course);

// The two halves of resetCourseData: everything but the points, and the points from
// slot `from` on.
void resetCourseHeader(CourseData& course);
void clearPoints(CourseData& course, int from);

} // namespace RoundReset
