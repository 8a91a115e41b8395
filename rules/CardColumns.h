#pragma once

#include "objects/CourseData.h"
#include "objects/PlayerData.h"

#include <QString>
#include <array>

// The scorecard's columns: what each cell, total and mark of one nine shows for one
// player. The nines are also used by the skins card.
namespace CardColumns {

enum class Nine { Front, Back };
inline constexpr int ROWS = 9;

// First entry of a nine: 0 for the front nine, 9 for the back nine.
constexpr int firstEntry(Nine nine) {
    return nine == Nine::Front ? 0 : ROWS;
}

// Hole number of a row: "1" to "9" on the front nine, "10" to "18" on the back nine.
QString holeNumberText(Nine nine, int row);

// A par or stroke-index cell: the entry as the course holds it ("0" on a hole the course
// lacks, also when the list is short or the entry was never set).
QString courseCellText(const QList<HoleValue>& list, int entry);

// A score or putts cell: the entry's own text, blank when its value is 0.
QString recordedCellText(const HoleValue& value);

// A to-par cell from the running to par of the nine and the hole's score: "" for a hole
// not played, "E" when level, otherwise signed without a plus ("-2", "3").
QString toParCellText(long long running, const HoleValue& score);

// A Stableford cell: blank for 0 points, otherwise the points.
QString stablefordCellText(const HoleValue& points);

// Atlas picture of an entry's fairway result: "fw_miss_left" for -1, "fw_miss_right" for 1,
// "fw_hit" for anything else.
QString getFWImage(const PlayerData& player, int entry);

// The fairway picture shows only on a played hole that is not a par 3, and only when its
// fairway entry holds a number.
bool fairwayPictureShown(const PlayerData& player, const CourseData& course, int entry);

// Hits of recorded fairways as a whole percent cut toward zero, "66%"; "0%" with none.
QString wholePercentText(long long hits, long long recorded);

struct Totals {
    QString out, in, tot;
    bool operator==(const Totals&) const = default;
};

struct Row {
    QString hole, par, index, score, putts, toPar, stableford;
    bool girDot = false;       // the green-in-regulation dot
    bool blackoutRing = false; // the ring round the score the blackout cap set
    bool fairwayShown = false; // whether the fairway picture shows
    QString fairwayPicture;    // which fairway picture, when it shows
    bool operator==(const Row&) const = default;
};

// One nine of a player's card with the totals, which are the same on both nines.
struct Card {
    std::array<Row, ROWS> rows;
    Totals par, score, putts, toPar, stableford, gir, fairway;
    bool operator==(const Card&) const = default;
};

// The card of a player for the nine shown.
Card card(const PlayerData& player, const CourseData& course, Nine nine);

} // namespace CardColumns
