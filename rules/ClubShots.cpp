/*
 * Orders one club's tracked shots and works out their longest and average distance. The figures
 * are gathered as whole numbers on the common scale of the two factors below and divided once at
 * the end, so no converted shot is rounded on its own. The ordering instead compares the distances
 * as stored, without regard to their units.
 */
#include "rules/ClubShots.h"

#include "rules/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ClubShots {

namespace {
// A NaN compares false with everything, which would break the ordering std::stable_sort requires,
// so it becomes the lowest key.
double sortKey(const ShotEntry& shot) {
    const double v = NumberText::parse(shot.distance);
    return std::isnan(v) ? -std::numeric_limits<double>::infinity() : v;
}

// The yard factor 1.09361 as the fraction 109361 / 100000: a length in metres scaled by
// 109361 and one in yards scaled by 100000 stand on one scale, so shots of both units
// are added and compared exactly, in whole numbers.
constexpr long long YARD_NUMERATOR = 109361;
constexpr long long YARD_DENOMINATOR = 100000;

bool isYards(const QString& unit) {
    return unit == QLatin1String("y");
}
bool isMetres(const QString& unit) {
    return unit == QLatin1String("m");
}

int clampToInt(__int128 value) {
    return static_cast<int>(std::clamp<__int128>(value, std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max()));
}
} // namespace

QList<ShotEntry> orderShots(QList<ShotEntry> shots) {
    std::stable_sort(shots.begin(), shots.end(), [](const ShotEntry& a, const ShotEntry& b) {
        const double ka = sortKey(a);
        const double kb = sortKey(b);
        if (ka != kb) return ka > kb;
        return a.id > b.id;
    });
    return shots;
}

QString shotRowLabel(const ShotEntry& shot) {
    return shot.timestamp + QLatin1String(" - ") + shot.distance + QLatin1Char(' ') + shot.unit;
}

ClubFigures clubStatistics(const QList<ShotEntry>& shots, const QString& unitShown) {
    if (shots.isEmpty()) return {};
    const bool shownInYards = isYards(unitShown);
    // Dividing by the factor of the unit shown leads back from the common scale: 200 m is
    // 21872200, which gives 218 y; 200 y is 20000000, which gives 182 m.
    const long long denominator = shownInYards ? YARD_DENOMINATOR : YARD_NUMERATOR;
    __int128 sum = 0;
    __int128 longest = 0;
    for (const ShotEntry& shot : shots) {
        const long long whole =
            std::clamp<long long>(NumberText::wholeNumber(shot.distance),
                                  std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        const bool yards = isYards(shot.unit) || (!isMetres(shot.unit) && shownInYards);
        const __int128 scaled = __int128(whole) * (yards ? YARD_DENOMINATOR : YARD_NUMERATOR);
        sum += scaled;
        longest = std::max(longest, scaled);
    }
    const __int128 count = shots.size();
    // With 200 m and 200 y shown in yards the sum is 41872200, and divided by 2 * 100000 it gives
    // an average of 209. The early return for an empty list keeps the count above 0 here.
    return {clampToInt(longest / denominator), clampToInt(sum / (count * denominator))};
}

QString figureText(std::optional<int> figure) {
    return figure ? QString::number(*figure) : QStringLiteral("---");
}

} // namespace ClubShots
