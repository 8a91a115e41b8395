#pragma once

#include "objects/RoundData.h"
#include "rules/CardColumns.h"

#include <QString>
#include <QStringList>
#include <array>

// The skins game between the round's players on the Stableford points of each hole:
// the one player with the most points wins the hole, a halved hole carries its stake on.
namespace SkinsGame {

// A hole that does not count (not played, or the first or second player has no entry).
// Real skins values lie between -18 and +54.
inline constexpr int NOT_COUNTED = -100;

using Values = std::array<int, PlayerData::HOLES>;

struct Skins {
    std::array<Values, RoundLimits::MAX_PLAYERS> player{}; // one array per slot
    QStringList diagnostics;                               // one line per hole, for the log
};

// Slot number (1 to 4) of the single player with the most points on a hole (0 to 17),
// or 0 when no single player has the most. Only the round's players take part.
int FindHoleWinner(const RoundData& round, int hole);

// The skins values of every hole and slot: the winner gains (players - 1) x (1 + carry),
// every other slot loses 1 + carry; a halved hole gives 0 and adds 1 to the carry; a hole
// that does not count gives NOT_COUNTED and leaves the carry. A carry open after hole 18
// is dropped.
Skins CalculateSkins(const RoundData& round);

struct Sums {
    int out = 0, in = 0, tot = 0;
    bool operator==(const Sums&) const = default;
};
// Out, In and Tot of one slot, holes that do not count left out.
Sums sums(const Values& values);

// A skins cell: "-" for a halved hole, blank for one that does not count, else signed.
QString cellText(int value);

// A player column's header: the first characters of first and last name with a full
// stop between, "J.S".
QString initials(const QString& firstName, const QString& lastName);

// One nine of the skins card: hole, par and index cells, one skins column per player of
// the round, and the par and skins sums (the same on both nines).
struct Card {
    std::array<QString, CardColumns::ROWS> hole, par, index;
    QStringList headers; // one per player of the round
    QList<std::array<QString, CardColumns::ROWS>> skins;
    CardColumns::Totals parTotals;
    QList<CardColumns::Totals> skinsTotals;
};
Card card(const RoundData& round, const Skins& skins, CardColumns::Nine nine);

} // namespace SkinsGame
