#pragma once

#include "objects/CourseData.h"
#include "objects/PlayerData.h"

#include <QString>
#include <QStringView>

// The figures of one player's round statistics, worked out afresh from the per-hole
// arrays whenever they are shown. Every figure looks at all 18 entries.
namespace RoundFigures {

// Fairway entries on the fairway holes (par not 3), played or not.
struct FairwayTally {
    int recorded = 0; // entries other than -10
    int hits = 0;     // 0
    int left = 0;     // -1
    int right = 0;    // 1
};
FairwayTally fairwayTally(const PlayerData& player, const CourseData& course);

// The fairway share of a kind, "hits", "miss_left" or "miss_right" (anything else answers
// as "hits"), times 100, unrounded; NaN when no fairway is recorded. Texts are written from
// the tally, never from this value.
double GetFWHitsSum(const PlayerData& player, const CourseData& course, QStringView mode);

// A fairway percentage cut toward zero to one decimal: 2 of 3 "66.6%", 1 of 2 "50%",
// none recorded "0%".
QString fairwayPercentText(long long count, long long recorded);

// An average cut toward zero to two decimals of the exact quotient: 13 over 3 "4.33",
// 23 over 5 "4.6", 8 over 2 "4"; "0" over no holes.
QString averageText(long long sum, long long count);

// The handicap as the tee screen shows it: cut toward zero to one decimal, "18.8", "12",
// "-0.1". A value a hair off its tenth (from sums of tenths) counts as that tenth; a
// handicap that is no number shows "0".
QString handicapText(double handicap);

// Holes whose score is above 0.
int holesPlayed(const PlayerData& player);

// The three figures shown on every page.
struct Common {
    QString hcp, extraStrokes, throughHoles;
};
Common commonValues(const PlayerData& player);

// The general page.
struct General {
    QString toPar, gross, stableford, gir, fwHits, putts;
};
General generalValues(const PlayerData& player, const CourseData& course);

// The score page: par-3, par-4 and par-5 averages and the six counts by score minus par.
struct Score {
    QString averagePar3, averagePar4, averagePar5;
    QString eagle, birdie, par, bogie, doubleBogie, triple;
};
Score scoreValues(const PlayerData& player, const CourseData& course);

// The putts page: the three fairway percentages and the putt counts of the scored holes
// (fewer than two, exactly two, more than two).
struct Putts {
    QString fwMissLeft, fwHit, fwMissRight;
    QString onePutt, twoPutt, threePutt;
};
Putts detailsValues(const PlayerData& player, const CourseData& course);

} // namespace RoundFigures
