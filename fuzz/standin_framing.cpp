// The stand-in's framing of topic messages: a body it accepts is exactly the framing of
// the text it reads, and every text frames and reads back whole.
#include "FuzzInput.h"

#include "TopicFraming.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body = fuzzBytes(data, size);
    if (const std::optional<QString> text = TopicFraming::unframe(body)) {
        const std::optional<QByteArray> again = TopicFraming::frame(*text);
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(*again == body);
    }
    const QString message = fuzzText(data, size);
    if (const std::optional<QByteArray> framed = TopicFraming::frame(message)) {
        const std::optional<QString> back = TopicFraming::unframe(*framed);
        FUZZ_CHECK(back.has_value());
        FUZZ_CHECK(*back == message);
    }
    return 0;
}
