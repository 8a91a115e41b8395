// A stored round's data text read back into the round ("Open Round"): whatever the text,
// the round holds counts within their limits and only finite numbers (the handicap may be
// NaN).
#include "RoundTextInput.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RoundData round;
    const RoundText::Reading reading =
        RoundText::readDataString(RoundTextInput::text(data, size), round);
    FUZZ_CHECK(reading.tokens >= 0);
    FUZZ_CHECK(!reading.whole || reading.tokens == RoundText::TOKEN_COUNT);

    FUZZ_CHECK(round.numberOfHoles >= 1 && round.numberOfHoles <= RoundLimits::MAX_HOLES);
    FUZZ_CHECK(round.currentHole >= 1 && round.currentHole <= RoundLimits::MAX_HOLES);
    FUZZ_CHECK(round.numberOfPlayers >= 1 && round.numberOfPlayers <= RoundLimits::MAX_PLAYERS);
    FUZZ_CHECK(round.currentPlayer >= 0 && round.currentPlayer < round.numberOfPlayers);
    FUZZ_CHECK(std::isfinite(round.playedHoles));

    CourseData& course = round.course;
    FUZZ_CHECK(course.numberOfHoles >= 1 && course.numberOfHoles <= RoundLimits::MAX_HOLES);
    FUZZ_CHECK(course.par.size() == PlayerData::HOLES && course.index.size() == PlayerData::HOLES);
    FUZZ_CHECK(course.numberOfCoordinates >= 0 &&
               course.numberOfCoordinates <= RoundLimits::MAX_POINTS);
    for (const CourseCoordinates& point : course.courseCoords)
        FUZZ_CHECK(std::isfinite(point.coordinateLat) && std::isfinite(point.coordinateLong) &&
                   std::isfinite(point.distance));
    for (const double* value : course.slopesAndRatings())
        FUZZ_CHECK(std::isfinite(*value));
    // A handicap that is no number stays NaN, as the app keeps it; it is never infinite.
    for (const PlayerData& player : round.player)
        FUZZ_CHECK(!std::isinf(player.playerHcp));
    return 0;
}
