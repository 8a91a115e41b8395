/*
 * Computes a player's statistics from the per-hole arrays and turns them into display texts.
 * fairwayTally does the counting for the fairway figures, and the page functions pass its counts
 * to fairwayPercentText. The texts are made in whole-number arithmetic, scaled by 10 or 100, so
 * that decimals are cut and not rounded. Nothing is stored, so a changed score shows in the next
 * call.
 */
#include "rules/RoundFigures.h"

#include "rules/CardEntries.h"
#include "rules/NumberText.h"

#include <cmath>
#include <limits>

namespace RoundFigures {

namespace {

QString whole(long long value) {
    return QString::number(value);
}

} // namespace

FairwayTally fairwayTally(const PlayerData& player, const CourseData& course) {
    FairwayTally tally;
    for (int e = 0; e < PlayerData::HOLES; ++e) {
        // A par 3 has no fairway to hit, so whatever is stored for it stays out of the tally.
        if (CardEntries::whole(course.par, e) == 3) continue;
        switch (CardEntries::fairway(player.playerFwHit, e)) {
        case -10:
            // This continue belongs to the for loop: -10 means nothing was recorded, and the hole
            // must not reach the recorded count below.
            continue;
        case 0:
            ++tally.hits;
            break;
        case -1:
            ++tally.left;
            break;
        case 1:
            ++tally.right;
            break;
        default:
            // Any other value is counted as recorded without a kind, so hits, left and right may
            // add up to less than recorded.
            break;
        }
        ++tally.recorded;
    }
    return tally;
}

double GetFWHitsSum(const PlayerData& player, const CourseData& course, QStringView mode) {
    const FairwayTally tally = fairwayTally(player, course);
    if (tally.recorded == 0) return std::numeric_limits<double>::quiet_NaN();
    int count = tally.hits;
    if (mode == QLatin1String("miss_left"))
        count = tally.left;
    else if (mode == QLatin1String("miss_right"))
        count = tally.right;
    return double(count) / tally.recorded * 100;
}

QString fairwayPercentText(long long count, long long recorded) {
    // Multiplying before dividing keeps the decimal: 2 of 3 is 2000 / 3 = 666 tenths. With nothing
    // recorded the division is skipped and the result is 0.
    const long long tenths = recorded > 0 ? 1000 * count / recorded : 0;
    return CardEntries::scaledText(tenths, 1) + QLatin1Char('%');
}

QString averageText(long long sum, long long count) {
    if (count <= 0) return QStringLiteral("0");
    // Hundredths of the quotient, cut by the whole-number division: 13 over 3 is 1300 / 3 = 433,
    // shown as "4.33".
    return CardEntries::scaledText(100 * sum / count, 2);
}

QString handicapText(double handicap) {
    if (!std::isfinite(handicap)) return QStringLiteral("0");
    // 18.86 becomes 188.6 tenths, which is too far from 189 to be snapped to it and is cut to 188,
    // so it shows as "18.8".
    const double tenths = handicap * 10;
    const double nearest = std::round(tenths);
    // Tenths summed in binary come out a hair off their grid (188.99999... for 18.9); only a
    // real fraction of a tenth is cut away.
    const double cut = std::fabs(tenths - nearest) < 1e-6 ? nearest : tenths;
    return CardEntries::scaledText(NumberText::wholeNumber(cut), 1);
}

int holesPlayed(const PlayerData& player) {
    int played = 0;
    for (int e = 0; e < PlayerData::HOLES; ++e)
        if (CardEntries::whole(player.playerScore, e) > 0) ++played;
    return played;
}

Common commonValues(const PlayerData& player) {
    return {handicapText(player.playerHcp), whole(player.playerExtraStrokes),
            whole(holesPlayed(player))};
}

General generalValues(const PlayerData& player, const CourseData& course) {
    const FairwayTally tally = fairwayTally(player, course);
    return {whole(CardEntries::sum(player.playerToPar)),
            whole(CardEntries::sum(player.playerScore)),
            whole(CardEntries::sum(player.playerStableford)),
            whole(CardEntries::sum(player.playerGir)),
            fairwayPercentText(tally.hits, tally.recorded),
            whole(CardEntries::sum(player.playerPutts))};
}

Score scoreValues(const PlayerData& player, const CourseData& course) {
    // Slots 0, 1 and 2 stand for par 3, 4 and 5.
    long long sum[3] = {0, 0, 0};
    long long count[3] = {0, 0, 0};
    int bySign[6] = {0, 0, 0, 0, 0, 0}; // eagle or better .. triple or worse
    for (int e = 0; e < PlayerData::HOLES; ++e) {
        const int score = CardEntries::whole(player.playerScore, e);
        // A hole without a score is left out of both the averages and the counts.
        if (score <= 0) continue;
        const int par = CardEntries::whole(course.par, e);
        // A hole with any other par has no average to go into, but it is still counted by its
        // score minus par below.
        if (par >= 3 && par <= 5) {
            sum[par - 3] += score;
            ++count[par - 3];
        }
        const long long d = static_cast<long long>(score) - par;
        // Differences from -1 to 2 map to slots 1 to 4, and the ends gather the rest: a 4 on a par
        // 5 is -1 and goes to slot 1, a 9 on a par 4 is 5 and goes to slot 5.
        ++bySign[d <= -2 ? 0 : d >= 3 ? 5 : static_cast<int>(d) + 2];
    }
    return {averageText(sum[0], count[0]),
            averageText(sum[1], count[1]),
            averageText(sum[2], count[2]),
            whole(bySign[0]),
            whole(bySign[1]),
            whole(bySign[2]),
            whole(bySign[3]),
            whole(bySign[4]),
            whole(bySign[5])};
}

Putts detailsValues(const PlayerData& player, const CourseData& course) {
    const FairwayTally tally = fairwayTally(player, course);
    int one = 0, two = 0, three = 0;
    for (int e = 0; e < PlayerData::HOLES; ++e) {
        // The putt counts cover scored holes only, while the fairway shares beside them also cover
        // unscored ones, so the two need not rest on the same number of holes.
        if (CardEntries::whole(player.playerScore, e) <= 0) continue;
        const int putts = CardEntries::whole(player.playerPutts, e);
        if (putts == 2)
            ++two;
        else if (putts > 2)
            ++three;
        else
            ++one;
    }
    return {fairwayPercentText(tally.left, tally.recorded),
            fairwayPercentText(tally.hits, tally.recorded),
            fairwayPercentText(tally.right, tally.recorded),
            whole(one),
            whole(two),
            whole(three)};
}

} // namespace RoundFigures
