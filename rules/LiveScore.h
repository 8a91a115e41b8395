#pragma once

#include "objects/RoundData.h"

#include <QString>

// The live-score package: the round's scores as "|"-separated key and value items, the
// `Round` value of the portal's Round message. Only the round's players and holes go.
namespace LiveScore {

// The whole package, ending with "|" after its last item.
QString package(const RoundData& round);

// The course text, the value of "RC": name, hole count, slopes and ratings, then par and
// stroke index of each hole, ";"-separated.
QString courseText(const RoundData& round);

// The player text of a slot, the value of "RP" + slot; it ends with ";".
QString playerText(const PlayerData& player);

// A handicap in tenths, cut toward zero (18.8 gives 188); 0 for one that is no number.
long long handicapTenths(double handicap);

// Whether a save moment also sends: publishing on and an entry changed since the last
// sending.
bool shouldSend(bool livescore, bool changesMadeToScore);

} // namespace LiveScore
