/*
 * Turns the Stableford points of a round into skins values per hole and slot, then lays them out
 * as the text of one nine of the card. CalculateSkins walks the holes in playing order with a
 * running carry, asking FindHoleWinner about each hole that counts, and the resulting Values feed
 * sums, cellText and card. NOT_COUNTED marks a hole inside those arrays, so code that adds or
 * prints them has to test for it first. The round itself is only read.
 */
#include "rules/SkinsGame.h"

#include "rules/CardEntries.h"

#include <algorithm>

namespace SkinsGame {

namespace {

int points(const RoundData& round, int slot, int hole) {
    return CardEntries::whole(round.player[static_cast<size_t>(slot)].playerStableford, hole);
}

bool holeCounts(const RoundData& round, int hole) {
    const size_t h = static_cast<size_t>(hole);
    return round.player[0].playerScoreComplete[h].isTrue() &&
           round.player[1].playerScoreComplete[h].isTrue();
}

} // namespace

int FindHoleWinner(const RoundData& round, int hole) {
    if (hole < 0 || hole >= PlayerData::HOLES) return 0;
    const int players = CardEntries::playerCount(round);
    int best = 0;
    // Two passes, because a tie is known only once the highest score is settled. Points of 2, 3
    // and 3 give best 3 and atBest 2, so the result is 0 although winner holds 3.
    for (int p = 0; p < players; ++p)
        best = std::max(best, points(round, p, hole));
    int winner = 0;
    int atBest = 0;
    for (int p = 0; p < players; ++p) {
        if (points(round, p, hole) == best) {
            ++atBest;
            winner = p + 1;
        }
    }
    return atBest == 1 ? winner : 0;
}

Skins CalculateSkins(const RoundData& round) {
    Skins skins;
    const int players = CardEntries::playerCount(round);
    int carry = 0;
    for (int h = 0; h < PlayerData::HOLES; ++h) {
        const size_t i = static_cast<size_t>(h);
        const QString hole = QString::number(h + 1);
        // The carry survives a hole that does not count: halved, not counted, then won gives a
        // stake of 2.
        if (!holeCounts(round, h)) {
            for (Values& values : skins.player)
                values[i] = NOT_COUNTED;
            skins.diagnostics << QStringLiteral("Hole Not Played or missing score");
            continue;
        }
        const int winner = FindHoleWinner(round, h);
        if (winner == 0) {
            ++carry;
            for (Values& values : skins.player)
                values[i] = 0;
            skins.diagnostics << QStringLiteral("Winner Hole ") + hole +
                                     QStringLiteral(" : Carry Over");
            continue;
        }
        // With three players and two halved holes carried in, the stake is 3: the winner gets 2 x
        // 3 = 6 and the others -3 each. Slots beyond the player count get -stake too, so read only
        // the round's players, as card does.
        const int stake = 1 + carry;
        for (int p = 0; p < RoundLimits::MAX_PLAYERS; ++p)
            skins.player[static_cast<size_t>(p)][i] =
                p + 1 == winner ? (players - 1) * stake : -stake;
        carry = 0;
        skins.diagnostics << QStringLiteral("Winner Hole ") + hole + QStringLiteral(" : ") +
                                 round.player[static_cast<size_t>(winner - 1)].playerFirstName;
    }
    return skins;
}

Sums sums(const Values& values) {
    Sums s;
    for (int h = 0; h < PlayerData::HOLES; ++h) {
        const int value = values[static_cast<size_t>(h)];
        // Added in, the marker would pull a total down by 100 for each such hole.
        if (value == NOT_COUNTED) continue;
        (h < CardColumns::ROWS ? s.out : s.in) += value;
    }
    s.tot = s.out + s.in;
    return s;
}

QString cellText(int value) {
    if (value == NOT_COUNTED) return QString();
    if (value == 0) return QStringLiteral("-");
    return QString::number(value);
}

QString initials(const QString& firstName, const QString& lastName) {
    return CardEntries::leading(firstName, 1) + QLatin1Char('.') +
           CardEntries::leading(lastName, 1);
}

Card card(const RoundData& round, const Skins& skins, CardColumns::Nine nine) {
    Card c;
    const int first = CardColumns::firstEntry(nine);
    for (int k = 0; k < CardColumns::ROWS; ++k) {
        const size_t row = static_cast<size_t>(k);
        c.hole[row] = CardColumns::holeNumberText(nine, k);
        c.par[row] = CardColumns::courseCellText(round.course.par, first + k);
        c.index[row] = CardColumns::courseCellText(round.course.index, first + k);
    }
    const long long parOut = CardEntries::sum(round.course.par, 0, CardColumns::ROWS);
    const long long parIn =
        CardEntries::sum(round.course.par, CardColumns::ROWS, CardColumns::ROWS);
    c.parTotals = {QString::number(parOut), QString::number(parIn),
                   QString::number(parOut + parIn)};
    // Headers, columns and totals are appended in the same pass, so one index finds the same
    // player in all three lists.
    const int players = CardEntries::playerCount(round);
    for (int p = 0; p < players; ++p) {
        const PlayerData& player = round.player[static_cast<size_t>(p)];
        const Values& values = skins.player[static_cast<size_t>(p)];
        c.headers << initials(player.playerFirstName, player.playerLastName);
        std::array<QString, CardColumns::ROWS> column;
        for (int k = 0; k < CardColumns::ROWS; ++k)
            column[static_cast<size_t>(k)] = cellText(values[static_cast<size_t>(first + k)]);
        c.skins << column;
        const Sums s = sums(values);
        c.skinsTotals << CardColumns::Totals{QString::number(s.out), QString::number(s.in),
                                             QString::number(s.tot)};
    }
    return c;
}

} // namespace SkinsGame
