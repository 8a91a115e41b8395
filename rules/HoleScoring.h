#pragma once

#include "objects/CourseData.h"
#include "objects/HoleValue.h"
#include "objects/PlayerData.h"

#include <QString>

// How one player's entries on one hole change and what is derived from them. Every
// function works on hole entry `entry` (hole number - 1) of one player slot; an entry
// outside 0..17 changes nothing. Scores, putts, par and strokes are read as whole
// numbers (numeric text counts as its number, anything else as 0).
namespace HoleScoring {

// What the score value shows after a "+" that the Blackout rule capped.
inline const QString BLACKOUT_TEXT = QStringLiteral("Black\nOut");

// Par and stroke index of a hole as the course holds them; unset past the course's lists.
HoleValue parOf(const CourseData& course, int entry);
HoleValue indexOf(const CourseData& course, int entry);

// Points of a score: 2 - score + strokes + par, never below 0; 0 without a score.
long long stablefordPoints(long long score, long long par, long long strokes);
// Score minus par; 0 without a score.
long long toPar(long long score, long long par);
// 1 when the green was reached in regulation: a score and score - putts <= par - 2.
int greenInRegulation(long long score, long long putts, long long par);

// Store the hole's points, to par and green in regulation from its current entries.
void CalculateStableford(PlayerData& player, int entry, const HoleValue& par);
void CalculateToPar(PlayerData& player, int entry, const HoleValue& par);
void SetGir(PlayerData& player, int entry, const HoleValue& par);

// The blackout cap on a hole whose points came out as 0: one stroke back, the mark set,
// and never below par + 2. The stored points stay 0.
void applyBlackoutCap(PlayerData& player, int entry, const HoleValue& par);

// Empties the hole: no score, not complete, fairway not recorded, no putts.
void clearHole(PlayerData& player, int entry);

// Score "+": the first press gives par, later ones add a stroke; with the Blackout rule
// on a score worth no points is capped. Returns what the score value shows.
QString onIncreaseScore(PlayerData& player, int entry, const HoleValue& par, bool blackout);
// Score "-": one stroke less; at 0 the hole is cleared. Returns what the score value shows.
QString onDecreaseScore(PlayerData& player, int entry, const HoleValue& par);
// Tap on the score value: score := par, kept as the course writes it. Returns what the
// score value shows (the par, "0" on a hole without par).
QString onSetPar(PlayerData& player, int entry, const HoleValue& par);

// Putts "+", "-" (never below 0) and the tap that sets 2; each works out the GIR again.
void onIncreaseputts(PlayerData& player, int entry, const HoleValue& par);
void onDecreaseputts(PlayerData& player, int entry, const HoleValue& par);
void onSetTwoPutts(PlayerData& player, int entry, const HoleValue& par);

// Fairway "<<" and ">>" on the scale Miss Left (-1), Hit (0), Miss Right (1); the ends
// do not wrap, and a hole with no result (-10) goes to a miss at once.
void onFWLeft(PlayerData& player, int entry);
void onFWRight(PlayerData& player, int entry);

} // namespace HoleScoring
