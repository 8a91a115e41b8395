// A round read from any stored text writes a text that reads back whole and writes
// itself again, so a save never loses or shifts a value. Slower than the reader's target
// (each input writes and reads two whole texts), so it runs on its own.
#include "RoundTextInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RoundData round;
    RoundText::readDataString(RoundTextInput::text(data, size), round);
    const QString written = RoundText::CreateDataString(round);
    RoundData again;
    FUZZ_CHECK(RoundText::readDataString(written, again).whole);
    FUZZ_CHECK(RoundText::CreateDataString(again) == written);
    return 0;
}
