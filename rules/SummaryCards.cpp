/*
 * Builds the summary texts by adding up one per-hole array of a player, or taking the fairway
 * percentage, and joining the results with fixed separators. The integer sums differ only in the
 * PlayerData array they hand to sumOf. cardTexts runs through the shapes table and calls each
 * row's value function for every player of the round, so a card's heading, figure and spacing all
 * come from one table row. Nothing is stored between calls.
 */
#include "rules/SummaryCards.h"

#include "rules/CardEntries.h"
#include "rules/RoundFigures.h"

#include <algorithm>
#include <limits>

namespace SummaryCards {

namespace {

// The pointer leads into the caller's round and is valid only as long as that round; callers must
// test for null.
const PlayerData* slotOf(const RoundData& round, int slot) {
    if (slot < 0 || slot >= RoundLimits::MAX_PLAYERS) return nullptr;
    return &round.player[static_cast<size_t>(slot)];
}

int sumOf(const RoundData& round, int slot, PlayerData::HoleArray PlayerData::*array) {
    const PlayerData* player = slotOf(round, slot);
    if (!player) return 0;
    // 18 entries of at most an int each always fit in a long long; the card shows an int.
    const long long total = CardEntries::sum(player->*array);
    return static_cast<int>(std::clamp<long long>(total, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

QString fairwayValue(const RoundData& round, int slot) {
    const PlayerData* player = slotOf(round, slot);
    if (!player) return QStringLiteral("0");
    const RoundFigures::FairwayTally tally = RoundFigures::fairwayTally(*player, round.course);
    QString text = RoundFigures::fairwayPercentText(tally.hits, tally.recorded);
    text.chop(1); // the card's separators bring the "%"
    return text;
}

QString points(const RoundData& round, int slot) {
    return QString::number(CalculateStableford(round, slot));
}
QString toPar(const RoundData& round, int slot) {
    return QString::number(CalculateToPar(round, slot));
}
QString putts(const RoundData& round, int slot) {
    return QString::number(CalculatePutts(round, slot));
}
QString gir(const RoundData& round, int slot) {
    return QString::number(CalculateGir(round, slot));
}

// value is called once per player with the slot number. The separators are picked by player count,
// which is why between has no entry for a single player.
struct CardShape {
    const char* heading;
    QString (*value)(const RoundData&, int);
    int nameLength;
    // Between two entries by player count 2, 3 and 4; after the last by count 1 to 4.
    const char* between[3];
    const char* after[4];
};

// In the FW HITS row every separator starts with the "%" that fairwayValue cut off, so each
// player's figure gets exactly one; new separators there must keep it.
const CardShape shapes[5] = {
    {"POINTS \n\n ", points, 7, {"  \n \n ", "  \n \n ", "  \n \n "}, {"   ", "", "", "  "}},
    {"TO PAR \n\n ", toPar, 7, {"  \n \n ", "  \n \n ", "  \n \n "}, {"   ", "", "", "  "}},
    {"PUTTS \n\n ", putts, 7, {"  \n \n ", "  \n \n ", "  \n \n "}, {"   ", "", "", ""}},
    {"GIR \n\n ", gir, 7, {"  \n \n ", "  \n \n ", "  \n \n "}, {"   ", "", "", ""}},
    {"FW HITS \n\n ",
     fairwayValue,
     2,
     {"%   \n \n ", "%    \n \n ", "%     \n \n "},
     {"%    ", "%    ", "%    ", "%    "}},
};

} // namespace

int CalculateStableford(const RoundData& round, int slot) {
    return sumOf(round, slot, &PlayerData::playerStableford);
}

int CalculateToPar(const RoundData& round, int slot) {
    return sumOf(round, slot, &PlayerData::playerToPar);
}

int CalculatePutts(const RoundData& round, int slot) {
    return sumOf(round, slot, &PlayerData::playerPutts);
}

int CalculateGir(const RoundData& round, int slot) {
    return sumOf(round, slot, &PlayerData::playerGir);
}

double CalculateFwHits(const RoundData& round, int slot) {
    const PlayerData* player = slotOf(round, slot);
    // NaN rather than 0, so that a missing slot cannot be taken for a player who hit no fairway.
    if (!player) return std::numeric_limits<double>::quiet_NaN();
    return RoundFigures::GetFWHitsSum(*player, round.course, u"hits");
}

QString holesPlayedText(const RoundData& round) {
    return QString::number(RoundFigures::holesPlayed(round.player[0]));
}

QStringList cardTexts(const RoundData& round) {
    const int players = round.numberOfPlayers;
    // The raw count is checked, not clamped, before it indexes the separator arrays with players -
    // 2 and players - 1.
    if (players < 1 || players > RoundLimits::MAX_PLAYERS) return {};
    QStringList cards;
    for (const CardShape& shape : shapes) {
        QString text = QString::fromLatin1(shape.heading);
        for (int p = 0; p < players; ++p) {
            // p > 0 implies at least two players, so the index players - 2 starts at 0.
            if (p > 0) text += QString::fromLatin1(shape.between[players - 2]);
            const QString& name = round.player[static_cast<size_t>(p)].playerName;
            text += CardEntries::leading(name, shape.nameLength) + QStringLiteral(":  ") +
                    shape.value(round, p);
        }
        text += QString::fromLatin1(shape.after[players - 1]);
        cards << text;
    }
    return cards;
}

} // namespace SummaryCards
