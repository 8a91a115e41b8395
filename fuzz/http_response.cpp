// The reader of the API's HTTP answers, fed the bytes of one connection in pieces whose
// sizes the input's first byte chooses, and at once: both readings must agree.
#include "FuzzInput.h"

#include "rules/HttpResponseReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const qsizetype piece = 1 + data[0] % 64;
    const bool close = data[0] & 0x80;
    const QByteArray bytes = fuzzBytes(data + 1, size - 1);
    HttpResponseReader inPieces;
    QByteArray body;
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        body += inPieces.feed(QByteArrayView(bytes).sliced(at, qMin(piece, bytes.size() - at)));
    HttpResponseReader whole;
    const QByteArray wholeBody = whole.feed(bytes);
    if (close) {
        inPieces.closed();
        whole.closed();
    }
    FUZZ_CHECK(inPieces.state() == whole.state());
    FUZZ_CHECK(body == wholeBody);
    FUZZ_CHECK(body.size() == inPieces.bodyBytes());
    FUZZ_CHECK(body.size() <= bytes.size());
    if (inPieces.headRead()) {
        FUZZ_CHECK(inPieces.status() >= 200 && inPieces.status() <= 599);
        if (inPieces.state() == HttpResponseReader::State::Done && inPieces.contentLength() >= 0)
            FUZZ_CHECK(body.size() == inPieces.contentLength());
    }
    FUZZ_CHECK((inPieces.state() == HttpResponseReader::State::Bad) ==
               !inPieces.problem().isEmpty());
    return 0;
}
