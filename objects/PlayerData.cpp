/*
 * Lists the per-hole arrays as pointers into the player itself, which lets the reset walk them in
 * one loop and write straight into the fields.
 */
#include "objects/PlayerData.h"

std::array<PlayerData::HoleArray*, 10> PlayerData::holeArrays() {
    return {&playerExtraStrokesPerHole,
            &playerScore,
            &playerScoreComplete,
            &playerPutts,
            &playerGir,
            &playerStableford,
            &playerToPar,
            &playerPenalties,
            &playerSandSaves,
            &playerFwHit};
}

void PlayerData::resetHoles() {
    // This loop has to come first: it also puts the number 0 into the two arrays that get their
    // own reset values below.
    for (HoleArray* array : holeArrays())
        array->fill(HoleValue(0));
    playerScoreComplete.fill(HoleValue::flag(false));
    playerFwHit.fill(HoleValue(-10));
}
