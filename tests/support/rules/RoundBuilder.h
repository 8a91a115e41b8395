#pragma once

// The rounds the tests and benches build, in one notation: hole entries written from the
// first on as blank-separated numbers, "." leaving an entry as it is ("4 5 . 3" sets
// entries 0, 1 and 3). Links only the rules library, so the rule tests use it too.
#include "objects/RoundData.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace RoundBuilder {

// How entries are held: as numbers (entered in this run) or as texts (a reopened round,
// or what the course loader gives).
enum class Held { Numbers, Texts };

// The numbers of a notation, "." read as 0.
QList<int> entries(const QString& notation);
void fill(PlayerData::HoleArray& array, const QString& notation, Held held = Held::Numbers);
// Course entries, held as texts as the course record gives them; only entries the list
// already has are set.
void fill(QList<HoleValue>& list, const QString& notation);
// Scores entered through score entry: the score and its complete flag.
void score(PlayerData& player, const QString& notation, Held held = Held::Numbers);

// A round as the set-up leaves it: par and index 18 zeros, every slot's arrays reset.
RoundData freshRound(int players);

// Par and index of a course as the course loader leaves them (texts), with the hole count
// (the par entries given) and par total; the holes past the last are 0.
void course(RoundData& round, const QString& name, const QString& par, const QString& index);
// Sixteen distinct slope and rating values, so that no two of them can trade places
// unnoticed in a text written from them.
void distinctSlopesAndRatings(CourseData& course);

// A played round of up to four players on an 18-hole course, entered as score entry
// stores it: points, to par and GIR worked out by the hole scoring rules from the strokes
// received. The first player's sixth hole was capped by the Blackout rule (no points, the
// mark set).
void playedSample(RoundData& round, int players);

// The round the benches measure: four players on 18 holes of a course with 300 points,
// twelve holes played unless they say otherwise.
RoundData benchRound(int holesPlayed = 12);
// Hole 1 with the most points a hole is given (40): greens, bunkers, water and others on
// both sides, in the southern hemisphere.
void fortyPointHole(RoundData& round);

// The golfers of a round set up on a sample course: names, tee by gender, strokes received.
struct Golfer {
    QString first, last, gender;
    double hcp;
    int extraStrokes;
};
extern const QList<Golfer> FOUR;
// The first `players` of FOUR in the first slots: names, tee by gender, strokes received.
void seat(RoundData& round, int players);
// The sample course of those rounds: 18 holes, par 72; hole 1 is a par 4 of stroke index
// 7 (so Ann, with 20 strokes, gets one there and Bo, with 4, none).
inline const QString SAMPLE_COURSE = QStringLiteral("Lindmora Golfklubb");
// A round as the set-up screens leave it for score entry: the stored course text loaded,
// the first `players` of FOUR with their strokes received, the key and date stamped at
// 9:05 on 3 July 2024. False when the course text does not load.
bool startRound(RoundData& round, int players, const QString& courseName,
                const QString& storedCourseText);

} // namespace RoundBuilder
