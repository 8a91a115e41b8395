// Reading an HTTP answer as its bytes arrive: the head, the three ways a body ends, and
// the answers that must not be taken. Every row is read whole and a byte at a time,
// with the same outcome.
#include "rules/HttpResponseReader.h"

#include <QTest>

namespace {
// What one run leaves to compare: the reader's last state, and the bytes its feed() calls
// returned, joined in order.
struct Read {
    HttpResponseReader::State state;
    QByteArray body;
};

// Feeds the bytes in slices of piece bytes and joins what feed() returns. piece must be above 0,
// or the loop would not advance. closed() comes after the last slice, so the reader has seen all
// the bytes before it judges the close. Empty input makes no feed() call at all.
Read readInPieces(const QByteArray& bytes, qsizetype piece, bool close) {
    HttpResponseReader reader;
    QByteArray body;
    // The last slice is cut to what is left: 10 bytes in pieces of 7 go in as 7 and 3.
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        body += reader.feed(QByteArrayView(bytes).sliced(at, qMin(piece, bytes.size() - at)));
    if (close) reader.closed();
    return {reader.state(), body};
}
} // namespace

using State = HttpResponseReader::State;
// Lets the enum travel through QVariant as a test data column.
Q_DECLARE_METATYPE(HttpResponseReader::State)

class HttpResponseTest : public QObject {
    Q_OBJECT
private slots:
    void read_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("close"); // the peer closes after the bytes
        QTest::addColumn<State>("state");
        QTest::addColumn<int>("status");
        // All that the reader hands out, also where it ends Bad: bytes returned before the error
        // still count.
        QTest::addColumn<QByteArray>("body");
        const QByteArray ok = "HTTP/1.1 200 OK\r\n";
        QTest::newRow("length") << ok + "Content-Length: 5\r\n\r\nhello" << false << State::Done
                                << 200 << QByteArray("hello");
        QTest::newRow("length, bytes after it ignored")
            << ok + "content-length: 2\r\n\r\nhello" << false << State::Done << 200
            << QByteArray("he");
        QTest::newRow("length, closed short") << ok + "Content-Length: 9\r\n\r\nhello" << true
                                              << State::Bad << 200 << QByteArray("hello");
        // Same bytes as the row above but no close: 5 of 9 bytes are in, so the answer is
        // unfinished, not wrong.
        QTest::newRow("length, still arriving") << ok + "Content-Length: 9\r\n\r\nhello" << false
                                                << State::Body << 200 << QByteArray("hello");
        QTest::newRow("length 0") << ok + "Content-Length: 0\r\n\r\n"
                                  << false << State::Done << 200 << QByteArray();
        // With neither a length nor chunks the close is the end mark, so here it gives Done where
        // the other framings give Bad.
        QTest::newRow("until the close")
            << ok + "\r\nhello" << true << State::Done << 200 << QByteArray("hello");
        // Chunk sizes are hexadecimal: 5 for "hello", then A for the 10 bytes of ", 01234567". The
        // extension after ";" and the trailer line after the 0 chunk are read past and do not
        // reach the body.
        QTest::newRow("chunks, extension and trailer")
            << ok + "Transfer-Encoding: chunked\r\n\r\n5;x=1\r\nhello\r\nA\r\n, 01234567\r\n"
                    "0\r\nX-Sum: 1\r\n\r\n"
            << false << State::Done << 200 << QByteArray("hello, 01234567");
        // Waiting for 99 bytes would leave this row in Body. The coding name is found in any
        // letter case and at the end of a list.
        QTest::newRow("chunked wins over a length")
            << ok + "Content-Length: 99\r\nTransfer-Encoding: gzip, "
                    "Chunked\r\n\r\n2\r\nhi\r\n0\r\n\r\n"
            << false << State::Done << 200 << QByteArray("hi");
        // The bytes stop at a chunk border, yet without the 0 chunk the body is not complete.
        QTest::newRow("chunks, closed before the last")
            << ok + "Transfer-Encoding: chunked\r\n\r\n2\r\nhi\r\n"
            << true << State::Bad << 200 << QByteArray("hi");
        // After the 2 bytes "he" a line end must follow. "ll" stands there instead, so the reader
        // stops, with "he" already handed out.
        QTest::newRow("chunk longer than its size")
            << ok + "Transfer-Encoding: chunked\r\n\r\n2\r\nhello\r\n0\r\n\r\n"
            << false << State::Bad << 200 << QByteArray("he");
        QTest::newRow("chunk size not hex") << ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\n"
                                            << false << State::Bad << 200 << QByteArray();
        // Hexadecimal 1 with 16 zeros is 2^64, one more than 64 bits hold. A size that wrapped
        // round to 0 would pass for the last chunk.
        QTest::newRow("chunk size overflowing")
            << ok + "Transfer-Encoding: chunked\r\n\r\n10000000000000000\r\n"
            << false << State::Bad << 200 << QByteArray();
        // Both 1xx heads end at their blank line and have no body. The status reported is that of
        // the final answer, 200.
        QTest::newRow("interim answers skipped")
            << "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 102 Processing\r\nA: b\r\n\r\n" + ok +
                   "Content-Length: 2\r\n\r\nhi"
            << false << State::Done << 200 << QByteArray("hi");
        // A 204 ends with its head. Read like an answer without a length, it would stay in Body
        // and hand out "xx".
        QTest::newRow("no content: no body") << QByteArray("HTTP/1.1 204 No Content\r\n\r\nxx")
                                             << false << State::Done << 204 << QByteArray();
        // The reader judges the framing, not the status: a 503 that arrives whole is Done.
        QTest::newRow("error status, bare line ends, no reason")
            << QByteArray("HTTP/1.0 503\nContent-Length: 3\n\nbad") << false << State::Done << 503
            << QByteArray("bad");
        QTest::newRow("closed before an answer")
            << QByteArray() << true << State::Bad << 0 << QByteArray();
        QTest::newRow("closed in the head")
            << ok + "Content-Le" << true << State::Bad << 0 << QByteArray();
        QTest::newRow("not HTTP") << QByteArray("SSH-2.0-x\r\n\r\n") << false << State::Bad << 0
                                  << QByteArray();
        QTest::newRow("status out of range")
            << QByteArray("HTTP/1.1 999 X\r\n\r\n") << false << State::Bad << 0 << QByteArray();
        QTest::newRow("folded header line") << ok + "A: b\r\n c\r\n\r\n"
                                            << false << State::Bad << 0 << QByteArray();
        // Refused while still in the head, so "hi" is not handed out under either length.
        QTest::newRow("two different lengths")
            << ok + "Content-Length: 2\r\nContent-Length: 3\r\n\r\nhi" << false << State::Bad << 0
            << QByteArray();
        QTest::newRow("negative length") << ok + "Content-Length: -1\r\n\r\n"
                                         << false << State::Bad << 0 << QByteArray();
        // 71680 bytes without a line end and without a close: the reader must give up by itself
        // instead of storing the head for as long as it grows.
        QTest::newRow("endless head")
            << ok + "A: " + QByteArray(70 * 1024, 'x') << false << State::Bad << 0 << QByteArray();
    }
    void read() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, close);
        QFETCH(State, state);
        QFETCH(QByteArray, body);
        // The first size takes all the bytes in one slice, and its + 1 keeps it above 0 for an
        // empty row. Size 1 splits every line end between CR and LF, and 7 cuts at places
        // unrelated to the lines.
        for (qsizetype piece : {bytes.size() + 1, qsizetype(1), qsizetype(7)}) {
            const Read read = readInPieces(bytes, piece, close);
            QCOMPARE(read.state, state);
            QCOMPARE(read.body, body);
        }
        // readInPieces keeps its reader to itself, so status and problem text need another one,
        // fed in one go.
        HttpResponseReader reader;
        reader.feed(bytes);
        if (close) reader.closed();
        // The status of a Bad row is not compared; its column shows how far the reading got.
        if (state != State::Bad) QTEST(reader.status(), "status");
        // A problem text is there exactly when the state is Bad.
        QCOMPARE(reader.problem().isEmpty(), state != State::Bad);
    }

    void headIsKept() {
        HttpResponseReader reader;
        // One feed() takes in the head and returns the body bytes behind it, 2 of the 3 announced,
        // so the state stays Body.
        QCOMPARE(reader.feed("HTTP/1.1 404 Not Found\r\nX-A: 1\r\nx-a: 2\r\nContent-Length: 3\r\n"
                             "\r\nno"),
                 QByteArray("no"));
        QCOMPARE(reader.state(), State::Body);
        QCOMPARE(reader.reason(), QByteArray("Not Found"));
        // A repeated header is joined with a comma and a blank in the order received, and names
        // match in any letter case.
        QCOMPARE(reader.headers().value("x-a"), QByteArray("1, 2"));
        QCOMPARE(reader.contentLength(), 3);
        QCOMPARE(reader.bodyBytes(), 2);
    }
};

QTEST_GUILESS_MAIN(HttpResponseTest)
#include "tst_http_response.moc"
