// The stand-in's HTTP request parser, fed the bytes of one connection in pieces whose
// sizes the input's first byte chooses.
#include "FuzzInput.h"

#include "HttpRequestParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The remainder plus one gives pieces of 1 to 64 bytes, never 0, so the loop below moves
    // forward: a first byte of 130 gives 130 % 64 + 1 = 3.
    const qsizetype piece = 1 + data[0] % 64;
    const QByteArray bytes = fuzzBytes(data + 1, size - 1);
    HttpRequestParser parser;
    HttpRequestParser::State state = HttpRequestParser::State::Incomplete;
    // Feeding goes on after Complete or Bad, so the parser must also bear bytes that follow its
    // verdict. An input of one byte skips the loop, and the starting Incomplete is then compared
    // with a fresh parser's state.
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        state = parser.feed(bytes.mid(at, piece));
    FUZZ_CHECK(state == parser.state());
    if (state == HttpRequestParser::State::Complete) {
        FUZZ_CHECK(parser.body().size() <= HttpRequestParser::MaxBodyBytes);
        FUZZ_CHECK(!parser.method().isEmpty());
        const QHash<QByteArray, QByteArray> headers = parser.headers();
        for (auto it = headers.cbegin(); it != headers.cend(); ++it)
            FUZZ_CHECK(it.key() == it.key().toLower());
    } else if (state == HttpRequestParser::State::Bad) {
        const int status = parser.errorStatus();
        FUZZ_CHECK(status == 400 || status == 413 || status == 431);
    }
    return 0;
}
