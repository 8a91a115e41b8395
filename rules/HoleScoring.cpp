/*
 * Applies the score, putt and fairway presses to one hole of a player and keeps the values derived
 * from them in step. A press first writes the score or putts; then CalculateStableford,
 * CalculateToPar and SetGir read these back from the player, so they must run after the change.
 * Holes are addressed by an entry counted from 0, and an entry out of range changes nothing.
 */
#include "rules/HoleScoring.h"

#include "rules/NumberText.h"
#include "rules/ScoreEntry.h"

#include <algorithm>

namespace HoleScoring {

namespace {

bool validEntry(int entry) {
    return entry >= 0 && entry < PlayerData::HOLES;
}

// An entry outside the list gives a default HoleValue, so parOf and indexOf can be asked for a
// hole that the course does not have.
HoleValue listEntry(const QList<HoleValue>& list, int entry) {
    if (entry < 0 || entry >= list.size()) return {};
    return list.at(entry);
}

// The score a press sets from the par: the par as the course writes it, so it shows and
// saves with the same digits; a par that is no plain whole number gives its whole number.
HoleValue scoreFromPar(const HoleValue& par) {
    const int whole = par.toInt();
    if (par.isSet() && par.toText() == NumberText::plain(whole)) return par;
    return HoleValue(whole);
}

} // namespace

HoleValue parOf(const CourseData& course, int entry) {
    return listEntry(course.par, entry);
}

HoleValue indexOf(const CourseData& course, int entry) {
    return listEntry(course.index, entry);
}

// On par 4 with one extra stroke, a score of 5 gives 2 - 5 + 1 + 4 = 2 points, and 8 gives -1,
// raised to 0. A score of 0 means not played; without the first test it would earn 7.
long long stablefordPoints(long long score, long long par, long long strokes) {
    if (score <= 0) return 0;
    return std::max(0LL, 2 - score + strokes + par);
}

long long toPar(long long score, long long par) {
    return score > 0 ? score - par : 0;
}

// The ball must reach the green with two strokes of the par left. On par 4, a score of 4 with 2
// putts counts (2 <= 2); with 1 putt it does not (3 > 2).
int greenInRegulation(long long score, long long putts, long long par) {
    return score > 0 && score - putts <= par - 2 ? 1 : 0;
}

void CalculateStableford(PlayerData& player, int entry, const HoleValue& par) {
    if (!validEntry(entry)) return;
    player.playerStableford[entry] =
        HoleValue(stablefordPoints(player.playerScore[entry].toInt(), par.toInt(),
                                   player.playerExtraStrokesPerHole[entry].toInt()));
}

void CalculateToPar(PlayerData& player, int entry, const HoleValue& par) {
    if (!validEntry(entry)) return;
    player.playerToPar[entry] = HoleValue(toPar(player.playerScore[entry].toInt(), par.toInt()));
}

void SetGir(PlayerData& player, int entry, const HoleValue& par) {
    if (!validEntry(entry)) return;
    player.playerGir[entry] = HoleValue(greenInRegulation(
        player.playerScore[entry].toInt(), player.playerPutts[entry].toInt(), par.toInt()));
}

// Takes back the stroke just added, but not below par + 2. On par 4 without extra strokes the
// press to 6 gives 5, raised to 6; the next press gives 7, cut to 6, so the score stays there.
void applyBlackoutCap(PlayerData& player, int entry, const HoleValue& par) {
    if (!validEntry(entry)) return;
    const long long wholePar = par.toInt();
    long long score = player.playerScore[entry].toInt() - 1LL;
    player.playerPenalties[entry] = HoleValue(1);
    if (score - wholePar < 2) score = wholePar + 2;
    player.playerScore[entry] = HoleValue(score);
}

// Leaves the penalties and the derived values to the caller, which must work them out again. The
// -10 differs from the -1, 0 and 1 that the fairway presses write.
void clearHole(PlayerData& player, int entry) {
    if (!validEntry(entry)) return;
    player.playerScore[entry] = HoleValue(0);
    player.playerScoreComplete[entry] = HoleValue::flag(false);
    player.playerFwHit[entry] = HoleValue(-10);
    player.playerPutts[entry] = HoleValue(0);
}

QString onIncreaseScore(PlayerData& player, int entry, const HoleValue& par, bool blackout) {
    // Returns a blank, not an empty text, when there is no such hole.
    if (!validEntry(entry)) return QStringLiteral(" ");
    const long long score = player.playerScore[entry].toInt();
    // A hole without a score (or a stray negative one) starts at par.
    if (score <= 0 && par.toInt() != 0)
        player.playerScore[entry] = scoreFromPar(par);
    else
        player.playerScore[entry] = HoleValue(std::max(0LL, score) + 1);
    player.playerFwHit[entry] = HoleValue(0);

    QString shown;
    if (blackout) {
        // The points must be worked out before the test, since the cap applies as soon as the new
        // score earns none.
        CalculateStableford(player, entry, par);
        if (player.playerStableford[entry].toInt() == 0) {
            applyBlackoutCap(player, entry, par);
            shown = BLACKOUT_TEXT;
        }
    } else {
        player.playerPenalties[entry] = HoleValue(0);
        CalculateStableford(player, entry, par);
    }
    // Still empty unless the cap was applied, in which case the blackout text stands in for the
    // number.
    if (shown.isEmpty()) shown = ScoreEntry::scoreText(player.playerScore[entry]);
    player.playerScoreComplete[entry] = HoleValue::flag(true);
    // These two come after the cap so that they use the score that is kept.
    CalculateToPar(player, entry, par);
    SetGir(player, entry, par);
    return shown;
}

QString onDecreaseScore(PlayerData& player, int entry, const HoleValue& par) {
    if (!validEntry(entry)) return QStringLiteral(" ");
    const long long score = player.playerScore[entry].toInt() - 1LL;
    // Taking the last stroke off empties the hole, putts and completeness included, as a score of
    // 0 stands for no score.
    if (score <= 0) {
        clearHole(player, entry);
    } else {
        player.playerScore[entry] = HoleValue(score);
        player.playerScoreComplete[entry] = HoleValue::flag(true);
    }
    player.playerPenalties[entry] = HoleValue(0);
    // Needed after clearing as well: with a score of 0 all three go to 0 and no old result stays
    // behind.
    CalculateStableford(player, entry, par);
    CalculateToPar(player, entry, par);
    SetGir(player, entry, par);
    return ScoreEntry::scoreText(player.playerScore[entry]);
}

QString onSetPar(PlayerData& player, int entry, const HoleValue& par) {
    if (!validEntry(entry)) return QStringLiteral(" ");
    player.playerScore[entry] = scoreFromPar(par);
    player.playerScoreComplete[entry] = HoleValue::flag(true);
    player.playerPenalties[entry] = HoleValue(0);
    player.playerFwHit[entry] = HoleValue(0);
    CalculateStableford(player, entry, par);
    CalculateToPar(player, entry, par);
    SetGir(player, entry, par);
    return player.playerScore[entry].toText();
}

void onIncreaseputts(PlayerData& player, int entry, const HoleValue& par) {
    if (!validEntry(entry)) return;
    const long long putts = player.playerPutts[entry].toInt();
    // A negative count is treated as 0, so the first press gives 1. The score is untouched, but
    // the green in regulation depends on putts and is worked out again.
    player.playerPutts[entry] = HoleValue(std::max(0LL, putts) + 1);
    SetGir(player, entry, par);
}

void onDecreaseputts(PlayerData& player, int entry, const HoleValue& par) {
    if (!validEntry(entry)) return;
    const long long putts = player.playerPutts[entry].toInt();
    // Stops at 0, also when the stored count is negative.
    player.playerPutts[entry] = HoleValue(std::max(0LL, putts - 1));
    SetGir(player, entry, par);
}

void onSetTwoPutts(PlayerData& player, int entry, const HoleValue& par) {
    if (!validEntry(entry)) return;
    player.playerPutts[entry] = HoleValue(2);
    SetGir(player, entry, par);
}

// Moves one step towards -1: from 1 to 0, then from 0 to -1, where it stays. A cleared hole (-10)
// goes straight to -1.
void onFWLeft(PlayerData& player, int entry) {
    if (!validEntry(entry)) return;
    const int fairway = player.playerFwHit[entry].toInt();
    if (fairway == -1) return;
    player.playerFwHit[entry] = HoleValue(fairway == 1 ? 0 : -1);
}

// The mirror of onFWLeft: -1 goes to 0 and 0 to 1, while a cleared hole goes straight to 1.
void onFWRight(PlayerData& player, int entry) {
    if (!validEntry(entry)) return;
    const int fairway = player.playerFwHit[entry].toInt();
    if (fairway == 1) return;
    player.playerFwHit[entry] = HoleValue(fairway == -1 ? 0 : 1);
}

} // namespace HoleScoring
