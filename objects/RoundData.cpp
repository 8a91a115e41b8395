/*
 * Limits a count while it is still a long long, so the cast to int cannot overflow: 25 holes
 * become 18, and -3 becomes 0.
 */
#include "objects/RoundData.h"

#include <algorithm>

namespace RoundLimits {
int clampHoles(long long count) {
    return static_cast<int>(std::clamp<long long>(count, 0, MAX_HOLES));
}
int clampPlayers(long long count) {
    return static_cast<int>(std::clamp<long long>(count, 0, MAX_PLAYERS));
}
int clampPoints(long long count) {
    return static_cast<int>(std::clamp<long long>(count, 0, MAX_POINTS));
}
} // namespace RoundLimits
