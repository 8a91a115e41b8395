#pragma once

#include "objects/PlayerData.h"
#include "objects/RoundData.h"

#include <QList>
#include <QString>
#include <QStringList>

// Reading the round for the round views (scorecard, skins card, statistics, summary):
// every entry by its whole-number value, never past an array, whatever the round holds.
namespace CardEntries {

// Entry e of a course list (par, index); an entry the list lacks reads as unset.
HoleValue at(const QList<HoleValue>& list, int entry);
// Whole-number value of entry e of a course list; 0 when the list lacks it.
int whole(const QList<HoleValue>& list, int entry);
// Whole-number value of entry e of a per-hole array; 0 outside entries 0 to 17.
int whole(const PlayerData::HoleArray& array, int entry);

// The fairway entry of a hole: -1, 0 or 1 as recorded, -10 when nothing is recorded. An
// entry that holds no number (never set, or damaged text) counts as not recorded, never
// as a hit.
inline constexpr int FAIRWAY_NOT_RECORDED = -10;
int fairway(const PlayerData::HoleArray& array, int entry);

// Sum of the whole-number values of `count` entries from `first`.
long long sum(const PlayerData::HoleArray& array, int first = 0, int count = PlayerData::HOLES);
long long sum(const QList<HoleValue>& list, int first = 0, int count = PlayerData::HOLES);

// The round's player count, cut to the four slots (0 to 4).
int playerCount(const RoundData& round);
// The slot the views show: currentPlayer cut to the round's players (0 when it is no
// number or the round has no players).
int shownPlayer(const RoundData& round);

// The first `characters` characters of a text (all of a shorter one), never cutting a
// character outside the basic plane in half.
QString leading(const QString& text, int characters);

// A number given in units of 10^-decimals, written in its shortest form:
// (433, 2) "4.33", (460, 2) "4.6", (400, 2) "4", (-1, 1) "-0.1".
QString scaledText(long long scaled, int decimals);

} // namespace CardEntries
