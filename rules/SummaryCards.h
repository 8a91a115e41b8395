#pragma once

#include "objects/RoundData.h"

#include <QString>
#include <QStringList>

// The round summary: holes played and five cards that list one figure for every player.
namespace SummaryCards {

// Sums over the 18 entries of a slot; 0 for a slot outside the round's four.
int CalculateStableford(const RoundData& round, int slot);
int CalculateToPar(const RoundData& round, int slot);
int CalculatePutts(const RoundData& round, int slot);
int CalculateGir(const RoundData& round, int slot);
// The fairway hit percentage of a slot, unrounded; NaN when none is recorded.
double CalculateFwHits(const RoundData& round, int slot);

// Holes played by the first player alone.
QString holesPlayedText(const RoundData& round);

// The texts of the POINTS, TO PAR, PUTTS, GIR and FW HITS cards in that order; no card
// when the round's player count is not 1 to 4.
QStringList cardTexts(const RoundData& round);

} // namespace SummaryCards
