#pragma once

#include "objects/HoleValue.h"

#include <QString>
#include <array>

// One player slot of the round. The per-hole arrays hold 18 entries, entry = hole - 1.
struct PlayerData {
    static constexpr int HOLES = 18;
    using HoleArray = std::array<HoleValue, HOLES>;

    QString playerName; // null until a player is chosen
    QString playerFirstName;
    QString playerLastName;
    QString playerEmail;
    QString playerGender;
    double playerHcp = 0;
    QString playerTee;
    int playerExtraStrokes = 0;

    HoleArray playerExtraStrokesPerHole{};
    HoleArray playerScore{};
    HoleArray playerScoreComplete{};
    HoleArray playerPutts{};
    HoleArray playerGir{};
    HoleArray playerStableford{};
    HoleArray playerToPar{};
    HoleArray playerPenalties{};
    HoleArray playerSandSaves{};
    HoleArray playerFwHit{};

    // The ten per-hole arrays in their fixed order.
    std::array<HoleArray*, 10> holeArrays();
    // Empties the ten arrays to their reset values (0, false, -10 for the fairway).
    void resetHoles();
};
