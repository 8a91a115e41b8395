/*
 * Works out strokes per hole from a player's total and each hole's stroke index, then writes them
 * into the round for its players.
 */
#include "rules/StrokeAllocation.h"

#include "objects/RoundData.h"

namespace StrokeAllocation {

namespace {
constexpr int MOST_STROKES_ON_A_HOLE = 4;
}

int strokesOnHole(int extraStrokes, int strokeIndex, int holes) {
    if (strokeIndex < 1 || extraStrokes < 1) return 0;
    int strokes = 0;
    // 20 strokes over 18 holes at index 2: 20 and 2 reach the index, -16 does not, so 2 strokes.
    // The long long k keeps k * holes from overflowing.
    for (long long k = 0; k < MOST_STROKES_ON_A_HOLE; ++k)
        if (extraStrokes - k * holes >= strokeIndex) ++strokes;
    return strokes;
}

void SetExtraStrokesPerHole(RoundData& round) {
    const int players = RoundLimits::clampPlayers(round.numberOfPlayers);
    const int holes = RoundLimits::clampHoles(round.course.numberOfHoles);
    for (int p = 0; p < players; ++p) {
        PlayerData& player = round.player[p];
        for (int h = 0; h < holes; ++h)
            player.playerExtraStrokesPerHole[h] = HoleValue(strokesOnHole(
                player.playerExtraStrokes, round.course.index.value(h).toInt(), holes));
    }
}

} // namespace StrokeAllocation
