#pragma once

#include <QString>
#include <QStringList>

struct CourseData;
struct PlayerData;
struct RoundData;

// The tee screen's rules: which tee a player starts from, the ring the tee buttons step
// through, the slope and rating of a tee, the handicap steps and the strokes a player
// receives over the round.
namespace TeeAndHandicap {

inline const QString RED = QStringLiteral("Red");
inline const QString WHITE = QStringLiteral("White");
inline const QString YELLOW = QStringLiteral("Yellow");
inline const QString BLUE = QStringLiteral("Blue");

// Only "m" is a man; any other gender, none included, counts as a woman.
bool isMan(const QString& gender);

// "Yellow" for a man, "Red" for anyone else.
QString defaultTee(const QString& gender);

// "<<": Red, White, Yellow, Blue and round again. A tee outside the ring steps to Red.
QString teeLeft(const QString& tee);
// ">>": the same ring the other way. A tee outside the ring steps to Red.
QString teeRight(const QString& tee);

struct SlopeAndRating {
    int slope = 0; // whole number: a fractional slope loses its fraction
    double rating = 0;
};
// The slope and rating of a tee for the player's gender; zeros for a tee outside the ring.
SlopeAndRating SetSlopeAndRating(const CourseData& course, const QString& tee,
                                 const QString& gender);

// Strokes received: handicap x slope / 113 + (rating - par total), cut toward zero and
// one more when the fraction is above one half. The handicap cut toward zero when slope,
// rating or par total is 0; 0 when the handicap is no number.
int CalculateExtraStrokes(double handicap, int slope, double rating, int parTotal);

// CalculateExtraStrokes with the slope and rating of the player's tee and gender.
int strokesFor(const CourseData& course, const PlayerData& player);

// The handicap moved by the given number of tenths, exactly in decimal: 10.1 up once is
// 10.2, 18.8 down twice is 18.6. A handicap that is no number steps from 0.
double stepHandicap(double handicap, int tenths);

// What the handicap row shows: the handicap cut toward zero to one decimal, in its
// shortest form (18.9, 19, -0.1); "-" for a handicap that is no number.
QString handicapText(double handicap);

// The strokes row's step: strokes plus delta, held within the range of an int.
int stepStrokes(int strokes, int delta);

// Opening the tee screen: every slot's tee to the default of its gender, then the strokes
// of each player of the round worked out afresh, and the first player shown.
void openTeeScreen(RoundData& round);

// The tee buttons on the shown player: the next tee of the ring, strokes worked out again.
void onTEELeft(const CourseData& course, PlayerData& player);
void onTEERight(const CourseData& course, PlayerData& player);
// The handicap buttons on the shown player: one tenth up or down, strokes worked out again.
void onIncreaseHcp(const CourseData& course, PlayerData& player);
void onDecreaseHcp(const CourseData& course, PlayerData& player);

} // namespace TeeAndHandicap
