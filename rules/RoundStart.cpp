/*
 * Prepares the round when the tee screen is left and gives the number of the screen to open next.
 * The return code decides the path: a new round is only stamped by start and left alone by back,
 * while a round under way is scored again in both cases. ReCalculatePoints works in place on the
 * stored scores.
 */
#include "rules/RoundStart.h"

#include "objects/RoundData.h"
#include "rules/HoleScoring.h"
#include "rules/StrokeAllocation.h"
#include "rules/TimeStamp.h"

#include <QDateTime>
#include <algorithm>
#include <limits>

namespace RoundStart {

namespace {

int clampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

void reallocateAndRescore(RoundData& round, bool blackout) {
    // The strokes must be allocated first, because the scoring reads the strokes on each hole.
    StrokeAllocation::SetExtraStrokesPerHole(round);
    ReCalculatePoints(round, blackout);
}

} // namespace

void stampNewRound(RoundData& round, const QDateTime& moment) {
    round.roundkey = TimeStamp::roundKey(moment);
    round.date = TimeStamp::text(moment);
}

void ReCalculatePoints(RoundData& round, bool blackout) {
    const int players = RoundLimits::clampPlayers(round.numberOfPlayers);
    const int holes = RoundLimits::clampHoles(round.course.numberOfHoles);
    for (int p = 0; p < players; ++p) {
        PlayerData& player = round.player[p];
        for (int h = 0; h < holes; ++h) {
            // Whole numbers held in 64 bits, so no sum of stored values can overflow.
            long long score = player.playerScore[h].toInt();
            // value() gives a default entry when the par list is shorter than the hole count,
            // where plain indexing would be out of range.
            const long long par = round.course.par.value(h).toInt();
            const long long strokes = player.playerExtraStrokesPerHole[h].toInt();
            player.playerPenalties[h] = HoleValue(0);
            const long long points = HoleScoring::stablefordPoints(score, par, strokes);
            // Stored before the Blackout step, so a hole that is lowered below keeps its 0 points.
            player.playerStableford[h] = HoleValue(clampToInt(points));
            if (blackout && points == 0 && score > 0) {
                // An 8 on a par 4 that earned no points becomes the larger of 7 and 6, so 7 is
                // stored and the hole is marked.
                score = std::max(score - 1, par + 2);
                player.playerScore[h] = HoleValue(clampToInt(score));
                player.playerPenalties[h] = HoleValue(1);
            }
            // Has to come after the Blackout step, which may have changed score.
            player.playerToPar[h] = HoleValue(clampToInt(HoleScoring::toPar(score, par)));
        }
    }
}

int start(RoundData& round, int returnCode, bool blackout, const QDateTime& now) {
    if (returnCode == NEW_ROUND)
        stampNewRound(round, now);
    else
        reallocateAndRescore(round, blackout);
    return INVITE_AUDIENCE_SCREEN;
}

int back(RoundData& round, int returnCode, bool blackout) {
    if (returnCode != NEW_ROUND) reallocateAndRescore(round, blackout);
    return returnCode;
}

} // namespace RoundStart
