#pragma once

#include "objects/RoundData.h"

#include <QString>
#include <QVariantList>

// The round data text: the whole round as "^"-joined label and value pairs, always 18
// holes, 400 course points and four player slots, read back by position. It is the
// `data` of a `rounds` row and travels unchanged through backup and restore.
namespace RoundText {

inline constexpr int PAIR_COUNT = 4817;
inline constexpr int TOKEN_COUNT = 2 * PAIR_COUNT;

// Token positions of the labels (the value follows each label).
inline constexpr int PAR_TOKEN = 22;       // + 4 * entry; the index label follows at + 2
inline constexpr int PAR_TOTAL_TOKEN = 94; // then numberOfCoordinates at 96
inline constexpr int POINT_TOKEN = 98;     // + 20 * point; ten fields of two tokens
inline constexpr int SLOPE_TOKEN = 8098;   // sixteen slope and rating pairs
inline constexpr int PLAYER_TOKEN = 8130;  // + 376 * slot; eight fields, then the holes
inline constexpr int PLAYER_TOKENS = 376;
inline constexpr int PLAYER_HOLE_TOKEN = 16; // + 20 * entry within a slot
inline constexpr int POINT_TOKENS = 20;
inline constexpr int HOLE_TOKENS = 20;

// Builds the text of the round. Values are written in their shortest plain form: unset
// texts "null", never-set array entries "undefined", flags "true"/"false". A "^" typed
// into a text becomes U+02C6, so no value can shift the positions of later ones, and a
// text that is exactly "!_!" is written with U+01C3 for each "!", so that the restore
// reply, whose separator is "^!_!^", cannot split the text.
QString CreateDataString(const RoundData& round);

struct Reading {
    bool whole = false; // exactly the 9,634 tokens with every label in its place
    int tokens = 0;     // tokens the text held
};

// Sets every field of the round from the text by position, as "Open Round" does.
// Missing positions give what a reset round holds (unset names, empty point texts, 0,
// false and -10 in the arrays); a number that is no number gives 0, except a handicap
// written as "NaN", which reads back as NaN. Counts are clamped: players 1
// to 4, holes 1 to 18, the current hole 1 to 18, the current player to one of the
// players and the points 0 to 400. A text whose "^" shifted later values is read
// back into place by its labels, the split value joined again. A missing or empty key
// keeps the round's key (the row's own, set when the row was chosen).
Reading readDataString(const QString& text, RoundData& round);

// The one statement of a save and its four bound values: key, date, course, text.
inline const QString SAVE_ROUND_STATEMENT =
    QStringLiteral("REPLACE INTO rounds (roundkey, date, course, data) VALUES (?, ?, ?, ?)");
QVariantList saveRoundValues(const RoundData& round, const QString& dataText);
QVariantList saveRoundValues(const RoundData& round);

} // namespace RoundText
