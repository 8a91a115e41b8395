// A stored course text (as the portal sent it) loaded into the round.
#include "FuzzInput.h"

#include "objects/RoundData.h"
#include "rules/CourseLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = fuzzText(data, size);
    RoundData round;
    const CourseLoader::Result result = CourseLoader::loadCourse(round, QStringLiteral("x"), text);
    FUZZ_CHECK(result.pointsFilled >= 0 && result.pointsFilled <= 400);
    FUZZ_CHECK(result.loaded == result.stop.isEmpty());
    if (CourseLoader::readsWhole(text)) FUZZ_CHECK(result.loaded);
    // A second load into the same round keeps nothing of the first.
    RoundData fresh;
    const CourseLoader::Result again = CourseLoader::loadCourse(round, QStringLiteral("x"), text);
    const CourseLoader::Result once = CourseLoader::loadCourse(fresh, QStringLiteral("x"), text);
    FUZZ_CHECK(again.loaded == once.loaded && again.pointsFilled == once.pointsFilled);
    return 0;
}
