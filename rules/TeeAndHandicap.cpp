/*
 * Keeps a player's tee, handicap and strokes received in step. The screen actions change the tee
 * or the handicap first and then call strokesFor, which reads both back from the player, looks up
 * slope and rating, and passes them to CalculateExtraStrokes; the reverse order would leave
 * strokes for the old values. A slope or rating of 0 falls back to the bare handicap. Handicap
 * steps work on decimal digits where these fit, so repeated steps gather no binary rounding error.
 */
#include "rules/TeeAndHandicap.h"

#include "objects/RoundData.h"
#include "rules/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace TeeAndHandicap {

namespace {

// The order is the rule of the tee buttons: teeLeft goes forward through it and teeRight back.
const QString* const Ring[] = {&RED, &WHITE, &YELLOW, &BLUE};
constexpr int RING_SIZE = 4;

int ringPosition(const QString& tee) {
    for (int i = 0; i < RING_SIZE; ++i)
        if (*Ring[i] == tee) return i;
    return -1;
}

int clampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// Integers up to 2^53 are exact in a double; beyond it tenths no longer are.
constexpr long long EXACT_LIMIT = 1LL << 53;

} // namespace

bool isMan(const QString& gender) {
    return gender == QLatin1String("m");
}

QString defaultTee(const QString& gender) {
    return isMan(gender) ? YELLOW : RED;
}

QString teeLeft(const QString& tee) {
    const int at = ringPosition(tee);
    return at < 0 ? RED : *Ring[(at + 1) % RING_SIZE];
}

QString teeRight(const QString& tee) {
    const int at = ringPosition(tee);
    // Adding RING_SIZE - 1 steps back without a negative remainder: Red at 0 gives 3, Blue.
    return at < 0 ? RED : *Ring[(at + RING_SIZE - 1) % RING_SIZE];
}

SlopeAndRating SetSlopeAndRating(const CourseData& course, const QString& tee,
                                 const QString& gender) {
    const bool man = isMan(gender);
    double slope = 0;
    double rating = 0;
    if (tee == WHITE) {
        slope = man ? course.slopeMenWhiteTee : course.slopeWomenWhiteTee;
        rating = man ? course.ratingMenWhiteTee : course.ratingWomenWhiteTee;
    } else if (tee == YELLOW) {
        slope = man ? course.slopeMenYellowTee : course.slopeWomenYellowTee;
        rating = man ? course.ratingMenYellowTee : course.ratingWomenYellowTee;
    } else if (tee == BLUE) {
        slope = man ? course.slopeMenBlueTee : course.slopeWomenBlueTee;
        rating = man ? course.ratingMenBlueTee : course.ratingWomenBlueTee;
    } else if (tee == RED) {
        slope = man ? course.slopeMenRedTee : course.slopeWomenRedTee;
        rating = man ? course.ratingMenRedTee : course.ratingWomenRedTee;
    }
    // A rating that is not finite becomes 0, which CalculateExtraStrokes treats as no rating.
    return {clampToInt(NumberText::wholeNumber(slope)), std::isfinite(rating) ? rating : 0};
}

int CalculateExtraStrokes(double handicap, int slope, double rating, int parTotal) {
    if (slope == 0 || rating == 0 || parTotal == 0)
        return clampToInt(NumberText::wholeNumber(handicap));
    // Handicap 18.4, slope 125, rating 71.2 and par 72 give 20.35 - 0.8 = 19.55, so 19 is raised
    // to 20. A negative x is never raised: -2.7 gives -2.
    const double x = handicap * slope / 113 + (rating - parTotal);
    if (!std::isfinite(x)) return 0;
    long long strokes = NumberText::wholeNumber(x);
    if (x - static_cast<double>(strokes) > 0.5) ++strokes;
    return clampToInt(strokes);
}

int strokesFor(const CourseData& course, const PlayerData& player) {
    const SlopeAndRating tee = SetSlopeAndRating(course, player.playerTee, player.playerGender);
    return CalculateExtraStrokes(player.playerHcp, tee.slope, tee.rating, course.courseParTotal);
}

double stepHandicap(double handicap, int tenths) {
    if (!std::isfinite(handicap)) handicap = 0;
    // Work on the decimal digits the handicap shows, so steps never drift: 10.1 is the
    // digits 101 at one decimal, one step up 102, that is 10.2.
    QString digits = NumberText::plain(handicap);
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    int decimals = 1;
    if (dot >= 0) {
        decimals = static_cast<int>(digits.size() - dot - 1);
        digits.remove(dot, 1);
    } else {
        digits.append(QLatin1Char('0'));
    }
    bool ok = false;
    const long long units = digits.toLongLong(&ok);
    long long scale = 1;
    // Stopping at the limit keeps scale from overflowing on long fractions; those with more than
    // 15 decimals then take the fallback below.
    for (int i = 0; i < decimals && scale < EXACT_LIMIT; ++i)
        scale *= 10;
    // A tenth is counted in units of the last decimal: 10.25 is 1025 at scale 100, one step is 10,
    // and 1035 / 100 gives 10.35.
    const long long step = static_cast<long long>(tenths) * (scale / 10);
    if (!ok || decimals > 15 || std::llabs(units) > EXACT_LIMIT || std::llabs(step) > EXACT_LIMIT)
        return handicap + tenths / 10.0;
    return static_cast<double>(units + step) / static_cast<double>(scale);
}

QString handicapText(double handicap) {
    if (!std::isfinite(handicap)) return QStringLiteral("-");
    // Cut the shown digits after the first decimal: exact, where handicap * 10 is not.
    QString text = NumberText::plain(handicap);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    // Keeps the point and one digit: 18.97 becomes 18.9.
    if (dot >= 0) text.truncate(dot + 2);
    return NumberText::plain(NumberText::parse(text)); // 18.0 as 18, -0.0 as 0
}

int stepStrokes(int strokes, int delta) {
    // Widened before adding, so the largest int plus 1 is clamped instead of overflowing.
    return clampToInt(static_cast<long long>(strokes) + delta);
}

void openTeeScreen(RoundData& round) {
    // Tees come first because strokesFor reads them. Slots outside the round get a tee too, but
    // keep their strokes.
    for (PlayerData& slot : round.player)
        slot.playerTee = defaultTee(slot.playerGender);
    const int players = RoundLimits::clampPlayers(round.numberOfPlayers);
    for (int p = 0; p < players; ++p)
        round.player[p].playerExtraStrokes = strokesFor(round.course, round.player[p]);
    round.currentPlayer = 0;
}

void onTEELeft(const CourseData& course, PlayerData& player) {
    player.playerTee = teeLeft(player.playerTee);
    // Overwrites the strokes, including a value that was set apart from this calculation.
    player.playerExtraStrokes = strokesFor(course, player);
}

void onTEERight(const CourseData& course, PlayerData& player) {
    player.playerTee = teeRight(player.playerTee);
    player.playerExtraStrokes = strokesFor(course, player);
}

void onIncreaseHcp(const CourseData& course, PlayerData& player) {
    player.playerHcp = stepHandicap(player.playerHcp, 1);
    player.playerExtraStrokes = strokesFor(course, player);
}

void onDecreaseHcp(const CourseData& course, PlayerData& player) {
    // Passes through zero: 0 steps down to -0.1.
    player.playerHcp = stepHandicap(player.playerHcp, -1);
    player.playerExtraStrokes = strokesFor(course, player);
}

} // namespace TeeAndHandicap
