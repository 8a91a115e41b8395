// A stored round's data text read back into the round ("Open Round"); the round then
// writes a text that reads back as itself.
#include "FuzzInput.h"

#include "objects/RoundData.h"
#include "rules/RoundText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = fuzzText(data, size);
    RoundData round;
    const RoundText::Reading reading = RoundText::readDataString(text, round);
    FUZZ_CHECK(reading.tokens >= 0);
    const QString written = RoundText::CreateDataString(round);
    RoundData again;
    const RoundText::Reading second = RoundText::readDataString(written, again);
    FUZZ_CHECK(second.whole);
    FUZZ_CHECK(RoundText::CreateDataString(again) == written);
    return 0;
}
