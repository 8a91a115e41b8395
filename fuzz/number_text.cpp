// Number texts (handicaps, stored entries, settings): read in linear time, and what
// the app writes reads back as the same number.
#include "FuzzInput.h"

#include "rules/NumberText.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = fuzzText(data, size);
    const double value = NumberText::parse(text);
    (void)NumberText::wholeNumber(value);
    (void)NumberText::wholeNumber(text);
    const QString written = NumberText::plain(value);
    const double back = NumberText::parse(written);
    if (std::isnan(value))
        FUZZ_CHECK(std::isnan(back));
    else
        FUZZ_CHECK(back == value);
    // Only plain decimal text is a number: no hexadecimal, no locale separators.
    if (!std::isnan(value)) {
        const QString t = text.trimmed().toLower();
        FUZZ_CHECK(!t.contains(QLatin1Char('x')) && !t.contains(QLatin1Char(',')));
    }
    return 0;
}
