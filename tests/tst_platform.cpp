#include "Harness.h"

#include "PortalStandIn.h"
#include "device/NmeaLog.h"
#include "platform/Device.h"
#include "platform/DeviceModule.h"
#include "platform/Display.h"
#include "platform/Failure.h"
#include "platform/HttpRequest.h"
#include "platform/Network.h"
#include "platform/PositionSource.h"
#include "platform/SettingsStore.h"
#include "platform/SqlConnection.h"
#include "platform/Toolkit.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>

// QTest::addColumn and QFETCH pass values through QVariant, so a server fault can be a column of
// test data only once its type is declared to the meta-type system. The macro has to stand outside
// the unnamed namespace.
Q_DECLARE_METATYPE(PortalStandIn::Fault)

namespace {
// An NMEA log of these sentence bodies, each framed with "$", its checksum and CR LF.
void writeNmea(QIODevice& log, const QList<QByteArray>& bodies) {
    // The checksum is the exclusive-or of the bytes between "$" and "*", so it is taken over the
    // body alone, before the frame is added.
    for (const QByteArray& body : bodies) {
        char sum = 0;
        for (char c : body)
            sum ^= c;
        // The cast to uchar keeps a byte above 127 from turning negative, and the padding keeps
        // two digits: a sum of 7 is written as "07".
        log.write("$" + body + "*" +
                  QByteArray::number(uchar(sum), 16).rightJustified(2, '0').toUpper() + "\r\n");
    }
}

// A walk north, one fix a second from 10:00:00, each 0.01 minutes of latitude on.
QList<QByteArray> walkNorth(int fixes) {
    QList<QByteArray> bodies;
    // The index fills one digit of the seconds, so a walk can have at most ten fixes; an eleventh
    // would give the seven-digit time 1000010. Fix 3 reads 100003.00 and 5955.030, that is
    // 10:00:03 at 59 degrees 55.030 minutes north.
    for (int i = 0; i < fixes; ++i)
        bodies.append(QByteArray("GPRMC,10000") + QByteArray::number(i) + ".00,A,5955." +
                      QByteArray::number(i).rightJustified(2, '0') +
                      "0,N,01045.000,E,0.5,0.0,271226,,,A");
    return bodies;
}

// Turns a latitude back into the index walkNorth gave it: the distance from 59 degrees 55 minutes,
// in hundredths of a minute. 55.030 minutes gives 0.0005 degrees * 60 * 100 = 3, and the rounding
// absorbs the floating-point error of the conversion.
int fixIndex(double latitude) {
    return qRound((latitude - (59 + 55.0 / 60)) * 60 * 100);
}

QString rowsText(const QList<QVariantMap>& rows) {
    QStringList out;
    for (const QVariantMap& row : rows)
        out << row.value("k").toString() + "=" + row.value("v").toString();
    return out.join(',');
}

// The longest wait between ticks of a 10 ms timer from start(): how long the event loop
// was held.
class TurnGaps {
public:
    TurnGaps() {
        m_ticks.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_ticks, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_since.restart()); });
    }
    void start() {
        m_since.start();
        m_ticks.start(10);
    }
    qint64 stop() {
        m_ticks.stop();
        return m_longest;
    }

private:
    QTimer m_ticks;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};
} // namespace

class PlatformTest : public QObject {
    Q_OBJECT
private slots:
    void formEncoding_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("encoded");
        // A "+" has to be escaped because form decoding reads it as a space; for the same reason a
        // space goes out as %20. Otherwise "a+b" would arrive as "a b".
        QTest::newRow("plus and separators") << "a+b&c=d e%" << QByteArray("a%2Bb%26c%3Dd%20e%25");
        QTest::newRow("unreserved kept") << "Az09-._~" << QByteArray("Az09-._~");
        // The letter is escaped byte by byte from its UTF-8 form, C3 85, not from its single
        // Latin-1 byte.
        QTest::newRow("utf-8") << QString::fromUtf8("Åsa") << QByteArray("%C3%85sa");
        QTest::newRow("empty") << "" << QByteArray("");
    }
    void formEncoding() {
        QFETCH(QString, value);
        QFETCH(QByteArray, encoded);
        // The key holds a space, so the rows also show that names are escaped like values.
        QCOMPARE(HttpRequest::encodeFields({{"k y", value}}), "k%20y=" + encoded);
    }

    void requestsReachTheServerAndANewOneDropsThePending() {
        PortalStandIn server;
        QVERIFY(server.listen());
        Network network;
        HttpRequest request(&network);
        QStringList replies;
        QUrl url = server.baseUrl();
        url.setPath("/portal/security/mlogin.jsp");

        // The fault meets the next request alone. It holds back the first answer, so that request
        // is still waiting when the second one is posted on the same object.
        server.pushFault({PortalStandIn::Fault::Delay, 400, 500, {}});
        request.postQuery(url, {{"userName", "1"}, {"passCode", "a+b"}},
                          [&](const QByteArray& body) { replies << "first:" + body; });
        // Waits until the server has the first request; otherwise the second could replace it
        // before it was sent, and nothing would show that an answer already on its way is dropped.
        QVERIFY(QTest::qWaitFor([&] { return server.requests().size() == 1; }));
        request.postQuery(url, {{"userName", "4712345678"}, {"passCode", "1234"}},
                          [&](const QByteArray& body) { replies << "second:" + body; });
        QVERIFY(QTest::qWaitFor([&] { return !replies.isEmpty(); }));
        QTest::qWait(600); // the first one's answer would have come by now
        // One entry proves two things: the second handler ran, and the first one stayed silent
        // although its request had reached the server.
        QCOMPARE(replies, QStringList{"second:OK\n"});
        QCOMPARE(server.requests().at(0).rawQuery, QByteArray("userName=1&passCode=a%2Bb"));
        QCOMPARE(server.requests().at(0).method, QByteArray("POST"));
        // postQuery sends a POST whose fields travel in the address, so the body stays empty.
        QVERIFY(server.requests().at(0).body.isEmpty());

        // Form fields go in the body.
        replies.clear();
        request.postForm(url, {{"userName", "4712345678"}, {"passCode", "1234"}},
                         [&](const QByteArray& body) { replies << body; });
        // The two earlier requests are still on the server's list, so this one is the third, at
        // index 2.
        QVERIFY(QTest::qWaitFor([&] { return server.requests().size() == 3; }));
        QCOMPARE(server.requests().at(2).body, QByteArray("userName=4712345678&passCode=1234"));
        QCOMPARE(server.requests().at(2).headers.value("content-type"),
                 QByteArray("application/x-www-form-urlencoded"));
    }

    // Every request ends once: with its reply, or with one failure of its kind. Answers
    // that never end are cut off by the time-out or the size cap, and the connection goes.
    // Each row runs as a plain request and as one sent at most once, which reaches the
    // server exactly once whatever the answer.
    void requestEndsOnce_data() {
        using Fault = PortalStandIn::Fault;
        // The order of the columns matters: newRow below streams the first value itself, and a row
        // then adds the other four in this order.
        QTest::addColumn<bool>("sentOnce");
        QTest::addColumn<PortalStandIn::Fault>("fault");
        QTest::addColumn<int>("failure"); // -1: the reply
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<int>("timeoutMs"); // long where the time-out must not decide
        const QByteArray users = "/portal/tarvik/users/";
        // The rows are made twice, and the prefix "once: " keeps their names apart.
        for (const bool once : {false, true}) {
            const auto newRow = [once](const char* name) -> QTestData& {
                return QTest::addRow("%s%s", once ? "once: " : "", name) << once;
            };
            newRow("answer") << Fault::raw(QByteArray("DirectoryListRes^0^")) << -1 << users
                             << 5000;
            // The body is exactly as long as the cap allows, which pins the limit as inclusive.
            newRow("largest answer read whole")
                << Fault::raw(QByteArray(HttpRequest::MAX_REPLY_BYTES, 'x')) << -1 << users << 5000;
            newRow("error status")
                << Fault::status(503) << int(Failure::Kind::HttpStatus) << users << 5000;
            newRow("closed") << Fault::closed() << int(Failure::Kind::Network) << users << 5000;
            newRow("no answer") << Fault::noReply() << int(Failure::Kind::TimedOut) << users << 500;
            newRow("trickling body")
                << Fault::trickle(20) << int(Failure::Kind::TimedOut) << users << 500;
            // The long time-out leaves the size cap to end these two; with 500 ms the request
            // could end as timed out before enough bytes had arrived.
            newRow("endless body")
                << Fault::endless() << int(Failure::Kind::TooLarge) << users << 20000;
            newRow("huge announced body")
                << Fault::huge() << int(Failure::Kind::TooLarge) << users << 20000;
            newRow("refused at once") << PortalStandIn::Fault() << int(Failure::Kind::NotSent)
                                      << QByteArray("ftp:") << 500;
            // Differs from the row below in that the connection closes before the body is
            // complete, so the part that did arrive must not pass for a reply.
            newRow("body cut short by the close") << Fault::brokenOff(QByteArray(4000, 'b'))
                                                  << int(Failure::Kind::Network) << users << 5000;
            newRow("body of no length read to the close")
                << Fault::cutShort() << -1 << users << 5000;
        }
    }
    void requestEndsOnce() {
        QFETCH(bool, sentOnce);
        QFETCH(PortalStandIn::Fault, fault);
        QFETCH(int, failure);
        QFETCH(QByteArray, url);
        QFETCH(int, timeoutMs);
        Harness h;
        h.setRequestTimeout(timeoutMs);
        PortalStandIn server;
        QVERIFY(server.listen());
        // A default fault meets each connection, not just the first. In the "closed" row a request
        // that Qt sends again is therefore closed as well, and still ends as a network failure.
        server.setDefaultFault(fault);
        Network network;
        HttpRequest request(&network);
        request.setSentOnce(sentOnce);
        // A list rather than a single value, so that a reply followed by a failure, or the same
        // outcome twice, shows up in the comparison.
        QList<int> outcomes; // -1 for a reply, else the failure's kind
        qsizetype replySize = 0;
        const QUrl target = url.startsWith('/') ? QUrl(server.baseUrl().toString() + url)
                                                : QUrl(QString::fromLatin1(url + "//127.0.0.1/x"));
        request.postBytes(
            target, "x", "text/plain",
            [&](const QByteArray& body) {
                outcomes << -1;
                replySize = body.size();
            },
            [&](const Failure& f) { outcomes << int(f.kind); });
        // Even an address refused at once counts as pending here, because the refusal is reported
        // on a later turn of the event loop.
        QVERIFY(request.isPending());
        QVERIFY(h.waitFor([&] { return !outcomes.isEmpty(); }));
        QVERIFY(!request.isPending());
        // An ended request must also let go of its connection; after a time-out or a body past the
        // cap the server would otherwise go on sending to it.
        QVERIFY(h.waitFor([&] { return server.openConnections() == 0; }));
        QTest::qWait(300); // nothing more arrives
        QCOMPARE(outcomes, QList<int>{failure});
        if (failure < 0) QVERIFY(replySize > 0);
        // The count is checked just for requests sent at most once, since Qt's network layer may
        // send a dropped one again. The "ftp:" row must leave the server with none.
        if (sentOnce) QCOMPARE(server.requests().size(), url.startsWith('/') ? 1 : 0);
    }

    // Qt's network layer sends a POST again when the connection drops after its body went
    // out, so the server gets it twice; a request sent at most once, whose body can be read
    // once only, gets there once and fails.
    void droppedRequestIsNotSentAgain_data() {
        QTest::addColumn<bool>("sentOnce");
        QTest::addColumn<int>("reached");
        QTest::addColumn<int>("failure"); // -1: the reply
        QTest::newRow("plain") << false << 2 << -1;
        QTest::newRow("sent once") << true << 1 << int(Failure::Kind::Network);
    }
    void droppedRequestIsNotSentAgain() {
        QFETCH(bool, sentOnce);
        Harness h;
        PortalStandIn server;
        QVERIFY(server.listen());
        server.pushFault(PortalStandIn::Fault::closed()); // the first connection only
        Network network;
        HttpRequest request(&network);
        request.setSentOnce(sentOnce);
        QList<int> outcomes;
        request.postForm(
            QUrl(server.baseUrl().toString() + "/php_library/ruziraruviv/api.php"),
            {{"cmd", "tarviksharewithfriends"}, {"email", "a@example.org"}, {"username", "1"}},
            [&](const QByteArray&) { outcomes << -1; },
            [&](const Failure& f) { outcomes << int(f.kind); });
        QVERIFY(h.waitFor([&] { return !outcomes.isEmpty(); }));
        QTest::qWait(200); // nothing more arrives
        QTEST(int(server.requests().size()), "reached");
        QFETCH(int, failure);
        QCOMPARE(outcomes, QList<int>{failure});
    }

    // What the server sees of a request sent at most once is what it sees of the same
    // plain request: method, target, content type and body.
    void sentOnceLooksTheSameToTheServer() {
        Harness h;
        PortalStandIn server;
        QVERIFY(server.listen());
        Network network;
        // The values cover what an encoder could treat differently: a letter outside ASCII, the
        // separator "&", a space, a "+" and an empty value.
        const FormFields fields = {{"cmd", "backuprounds"}, {"name", "Åsa & Bo+1"}, {"e", ""}};
        QUrl url = server.baseUrl();
        url.setPath("/php_library/ruziraruviv/api.php");
        for (const bool once : {false, true}) {
            HttpRequest request(&network);
            request.setSentOnce(once);
            int ended = 0; // the API may refuse the fields: only what it saw counts
            request.postForm(
                url, fields, [&](const QByteArray&) { ++ended; }, [&](const Failure&) { ++ended; });
            // Waiting for each request to end before sending the next fixes the order in which the
            // server lists them, and the comparison below pairs them by position.
            QVERIFY(h.waitFor([&] { return ended == 1; }));
            request.postQuery(
                url, fields, [&](const QByteArray&) { ++ended; }, [&](const Failure&) { ++ended; });
            QVERIFY(h.waitFor([&] { return ended == 2; }));
        }
        const QList<PortalStandIn::Request> seen = server.requests();
        QCOMPARE(seen.size(), 4);
        // The list holds form and query through Qt's layer, then form and query sent at most once.
        // So 0 is compared with 2 (fields in the body) and 1 with 3 (fields in the address).
        for (int i : {0, 1}) {
            const PortalStandIn::Request& qt = seen.at(i);
            const PortalStandIn::Request& once = seen.at(i + 2);
            QCOMPARE(once.method, qt.method);
            QCOMPARE(once.path, qt.path);
            QCOMPARE(once.rawQuery, qt.rawQuery);
            QCOMPARE(once.body, qt.body);
            QCOMPARE(once.headers.value("content-type"), qt.headers.value("content-type"));
            QCOMPARE(once.headers.value("content-length"), qt.headers.value("content-length"));
            QCOMPARE(once.headers.value("host"), qt.headers.value("host"));
        }
        // The pairs above show just that both ways agree; this ties them to the encoder's own
        // output, so they cannot agree on a wrong body.
        QCOMPARE(seen.at(0).body, HttpRequest::encodeFields(fields));
    }

    // A request sent at most once reaches the server once whatever the server answers, ends
    // once, leaves no connection open, and the way is free for the next request at once.
    void hostileAnswersToARequestSentOnce_data() {
        using Fault = PortalStandIn::Fault;
        QTest::addColumn<PortalStandIn::Fault>("fault");
        QTest::addColumn<int>("failure"); // -1: the reply; -2: a failure of any kind
        const int network = int(Failure::Kind::Network);
        const int status = int(Failure::Kind::HttpStatus);
        const int timedOut = int(Failure::Kind::TimedOut);
        const int anyFailure = -2; // cut off by the size cap or by the deadline
        const QByteArray ok = "HTTP/1.1 200 OK\r\n";
        const QByteArray chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
        const auto row = [](const char* name, const QByteArray& bytes, int failure) {
            QTest::newRow(name) << Fault::wire(bytes) << failure;
        };
        row("length longer than the body", ok + "Content-Length: 9\r\n\r\nhello", network);
        row("length shorter than the body", ok + "Content-Length: 2\r\n\r\nhello", -1);
        // Qt's reading of the lengths that lie: the body up to the close, or the deadline.
        row("two lengths", ok + "Content-Length: 2\r\nContent-Length: 3\r\n\r\nhi", -1);
        row("negative length", ok + "Content-Length: -1\r\n\r\nhi", -1);
        row("chunk size not hex", chunked + "zz\r\n", timedOut);
        row("chunk longer than its size", chunked + "2\r\nhello\r\n0\r\n\r\n", -1);
        row("chunk size overflowing", chunked + "10000000000000000\r\n", timedOut);
        row("chunks closed before the last", chunked + "2\r\nhi\r\n", network);
        row("bytes after the last chunk", chunked + "2\r\nhi\r\n0\r\n\r\nmore", -1);
        row("head of 1 MiB", ok + "A: " + QByteArray(1024 * 1024, 'a') + "\r\n\r\nhi", -1);
        row("closed after the status line", ok, network);
        row("closed before an answer", QByteArray(), network);
        row("not HTTP", "SSH-2.0-x\r\n\r\n", network);
        row("status out of range", "HTTP/1.1 999 X\r\n\r\n", status);
        row("100 Continue first",
            "HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 2\r\n\r\nhi", -1);
        for (const int code : {301, 302, 307, 308})
            QTest::addRow("redirect %d", code)
                << Fault::wire("HTTP/1.1 " + QByteArray::number(code) +
                               " Moved\r\nLocation: /x\r\nContent-Length: 0\r\n\r\n")
                << status;
        row("HTTP/1.0, bare line ends", "HTTP/1.0 200\nContent-Length: 2\n\nhi", -1);
        row("HTTP/1.0 read to the close", "HTTP/1.0 200 OK\r\n\r\nhello", -1);
        // Qt gathers a head without a cap until the deadline; faster than a few MB/s its
        // network thread keeps reading it a byte at a time and never gets to the abort.
        QTest::newRow("endless head at 640 KiB/s")
            << Fault::wire(ok + "A: ", QByteArray(64 * 1024, 'a'), 100) << anyFailure;
        QTest::newRow("endless chunks")
            << Fault::wire(chunked, "1000\r\n" + QByteArray(4096, 'c') + "\r\n") << anyFailure;
        QTest::newRow("a byte at a time under a large length")
            << Fault::trickle(20, 4'194'000) << timedOut;
    }
    void hostileAnswersToARequestSentOnce() {
        QFETCH(PortalStandIn::Fault, fault);
        Harness h;
        h.setRequestTimeout(2000); // Qt reads a head a byte at a time: 1 MiB takes a while
        PortalStandIn server;
        QVERIFY(server.listen());
        server.pushFault(fault);
        Network network;
        HttpRequest request(&network);
        request.setSentOnce(true);
        QList<int> outcomes; // -1 for a reply, else the failure's kind
        const QUrl url(server.baseUrl().toString() + "/php_library/ruziraruviv/api.php");
        const auto send = [&] {
            request.postForm(
                url, {{"cmd", "x"}}, [&](const QByteArray&) { outcomes << -1; },
                [&](const Failure& f) { outcomes << int(f.kind); });
        };
        send();
        QVERIFY(h.waitFor([&] { return !outcomes.isEmpty(); }, 10000));
        QVERIFY(h.waitFor([&] { return server.openConnections() == 0; }, 5000));
        QTest::qWait(100); // nothing more arrives
        QCOMPARE(server.requests().size(), 1);
        QFETCH(int, failure);
        QCOMPARE(outcomes.size(), 1);
        if (failure == -2)
            QVERIFY(outcomes.first() >= 0);
        else
            QCOMPARE(outcomes.first(), failure);
        // The next one is answered at once.
        QElapsedTimer clock;
        clock.start();
        send();
        QVERIFY(h.waitFor([&] { return outcomes.size() == 2; }, 5000));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(server.requests().size(), 2);
    }

    // A bulk transfer may take as long as its bytes keep moving; a stall or an answer
    // trickling forever still ends it. A small request keeps its whole-request deadline.
    void bulkDeadline_data() {
        using Fault = PortalStandIn::Fault;
        QTest::addColumn<bool>("sentOnce");
        QTest::addColumn<PortalStandIn::Fault>("fault");
        QTest::addColumn<bool>("bulk");
        QTest::addColumn<int>("failure"); // -1: the reply
        const QByteArray body(96 * 1024, 'y');
        for (const bool once : {false, true}) {
            const auto newRow = [once](const char* name) -> QTestData& {
                return QTest::addRow("%s%s", once ? "once: " : "", name) << once;
            };
            // 96 KiB in 24 pieces 40 ms apart: about a second, past the 300 ms time-out.
            newRow("slow, moving") << Fault::slow(40, 4096, body) << true << -1;
            newRow("slow, small request")
                << Fault::slow(40, 4096, body) << false << int(Failure::Kind::TimedOut);
            newRow("stalled") << Fault::stalled(body) << true << int(Failure::Kind::TimedOut);
            newRow("no answer") << Fault::noReply() << true << int(Failure::Kind::TimedOut);
            newRow("trickling forever")
                << Fault::trickle(20) << true << int(Failure::Kind::TimedOut);
            // What an answer announces buys it no time: a backup row's answer just under the
            // cap, a restore's of 4 GB, each trickling.
            newRow("trickling under a large announced length")
                << Fault::trickle(20, 4'194'000) << true << int(Failure::Kind::TimedOut);
            newRow("trickling under a restore's announced length")
                << Fault::trickle(20, 4'000'000'000) << true << int(Failure::Kind::TimedOut);
        }
    }
    void bulkDeadline() {
        QFETCH(bool, sentOnce);
        QFETCH(PortalStandIn::Fault, fault);
        QFETCH(bool, bulk);
        QFETCH(int, failure);
        Harness h;
        h.setRequestTimeout(300);
        PortalStandIn server;
        QVERIFY(server.listen());
        server.setDefaultFault(fault);
        Network network;
        HttpRequest request(&network);
        request.setBulk(bulk);
        request.setSentOnce(sentOnce);
        if (fault.announced > HttpRequest::MAX_REPLY_BYTES)
            request.setMaxReplyBytes(fault.announced);
        QList<int> outcomes;
        qsizetype size = 0;
        QElapsedTimer clock;
        clock.start();
        request.postBytes(
            QUrl(server.baseUrl().toString() + "/x"), "x", "text/plain",
            [&](const QByteArray& b) {
                outcomes << -1;
                size = b.size();
            },
            [&](const Failure& f) { outcomes << int(f.kind); });
        QVERIFY(h.waitFor([&] { return !outcomes.isEmpty(); }, 10000));
        QCOMPARE(outcomes, QList<int>{failure});
        if (failure < 0) {
            QCOMPARE(size, 96 * 1024);
            QVERIFY(clock.elapsed() > 600);
        } else {
            QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        }
        if (fault.kind == PortalStandIn::Fault::Trickle)
            QCOMPARE(h.log().filter("Request given up: Slower than 4096 bytes a second: ").size(),
                     1);
    }

    // An answer taken as it arrives is never gathered, whatever its size, also when it
    // arrives faster than the sink takes it.
    void bodySinkTakesTheAnswerInPieces() {
        Harness h;
        PortalStandIn server;
        QVERIFY(server.listen());
        server.setDefaultFault(PortalStandIn::Fault::huge());
        Network network;
        HttpRequest request(&network);
        // The cap counts even when the body is not gathered, so it is raised above the size of the
        // answer to let the sink see the whole of it.
        request.setMaxReplyBytes(2 * PortalStandIn::HUGE_BODY_BYTES);
        qint64 taken = 0;
        int pieces = 0;
        qsizetype largest = 0;
        request.setBodySink([&](QByteArrayView piece) {
            taken += piece.size();
            ++pieces;
            largest = std::max(largest, piece.size());
            QThread::msleep(5); // a slow phone
            return true;
        });
        // -1 means no outcome yet and -2 a failure. A reply must give 0, because the pieces went
        // to the sink and nothing is left for the reply handler.
        qsizetype size = -1;
        request.postBytes(
            QUrl(server.baseUrl().toString() + "/x"), "x", "text/plain",
            [&](const QByteArray& body) { size = body.size(); },
            [&](const Failure&) { size = -2; });
        QVERIFY(h.waitFor([&] { return size != -1; }, 20000));
        QCOMPARE(size, 0);
        // The sum shows that no piece was lost or given twice while the sink was slower than the
        // sender.
        QCOMPARE(taken, PortalStandIn::HUGE_BODY_BYTES);
        QVERIFY(pieces > 1);
        // Bounds the memory in use: however far the sender runs ahead, a single piece holds at
        // most two buffers' worth, so the rest has to be held back.
        QVERIFY2(largest <= 2 * HttpRequest::SINK_BUFFER_BYTES,
                 qPrintable(QString::number(largest)));

        // A sink that refuses ends the request as failed.
        request.setBodySink([](QByteArrayView) { return false; });
        int kind = -1;
        request.postBytes(
            QUrl(server.baseUrl().toString() + "/x"), "x", "text/plain",
            [&](const QByteArray&) { kind = -2; }, [&](const Failure& f) { kind = int(f.kind); });
        QVERIFY(h.waitFor([&] { return kind != -1; }, 20000));
        QCOMPARE(kind, int(Failure::Kind::Refused));
    }

    // A raised cap lets a request read an answer past the usual one whole.
    void raisedCapReadsLargerAnswers() {
        Harness h;
        PortalStandIn server;
        QVERIFY(server.listen());
        server.setDefaultFault(PortalStandIn::Fault::huge());
        Network network;
        HttpRequest request(&network);
        request.setMaxReplyBytes(2 * PortalStandIn::HUGE_BODY_BYTES);
        qsizetype size = -1;
        // A failure sets 0, so the wait ends at once and the comparison fails with that value.
        // Under the usual cap the same answer ends as too large, as the "huge announced body" row
        // shows.
        request.postBytes(
            QUrl(server.baseUrl().toString() + "/x"), "x", "text/plain",
            [&](const QByteArray& body) { size = body.size(); }, [&](const Failure&) { size = 0; });
        QVERIFY(h.waitFor([&] { return size >= 0; }, 20000));
        QCOMPARE(size, PortalStandIn::HUGE_BODY_BYTES);
    }

    // Statements of a transaction are written all together or not at all, in their turn
    // among the other statements, and the connection goes on after a rollback.
    void transactionsStandOrFallWhole() {
        // Declared before the connection, so the directory is destroyed after it and is not
        // removed while the database is still in use.
        QTemporaryDir dir;
        SqlConnection conn;
        QStringList events;
        const auto log = [&](const QString& what) {
            // The label is captured by value because the handler runs long after this call has
            // returned. Rows are added when the result has them: a write logs "a=1", a query
            // "after first:a=1".
            return [&events, what](const SqlResult& r) {
                events << what + (r.rows ? ":" + rowsText(*r.rows) : QString());
            };
        };
        const auto failed = [&](const QString& what) {
            return [&events, what](const SqlError& e) { events << what + " failed:" + e.details; };
        };
        // After opening, ordinary statements are held back. The table is made with executeUnheld,
        // and its handler ends the hold, so what is issued below is queued at once but runs when
        // the table exists.
        conn.open(dir.filePath("t.db"), SqlConnection::OpenMode::Create);
        conn.executeUnheld("CREATE TABLE t (k TEXT PRIMARY KEY, v INTEGER NOT NULL)",
                           [&](const SqlResult&) { conn.endHold(); }, {});
        // SQLite's REPLACE does not get round the NOT NULL: a null in a column without a default
        // aborts the statement. The refused third write depends on this.
        const QString put = "INSERT OR REPLACE INTO t (k, v) VALUES (?, ?)";
        conn.execute(put, {"a", 1}, log("a=1"));
        // The third write is refused: the first two are undone with it.
        conn.executeTransaction({{put, {"a", 2}}, {put, {"b", 3}}, {put, {"c", QVariant()}}},
                                log("first"), failed("first"));
        conn.execute("SELECT k, v FROM t ORDER BY k", {}, log("after first"));
        // Each statement sees the ones before it: a becomes 5, then 6, and b is written as 6. One
        // row for each of the three statements adds up to the 3 rows reported.
        conn.executeTransaction(
            {{put, {"a", 5}}, {"UPDATE t SET v = v + 1 WHERE k = ?", {"a"}}, {put, {"b", 6}}},
            [&](const SqlResult& r) { events << QString("second: %1 rows").arg(r.rowsAffected); });
        conn.execute("SELECT k, v FROM t ORDER BY k", {}, log("after second"));
        // A transaction without statements still has to report success; a caller waiting for its
        // handler would otherwise hang.
        conn.executeTransaction({}, log("none"), failed("none"));
        QVERIFY(QTest::qWaitFor([&] { return events.size() == 6; }));
        QCOMPARE(events[0], QString("a=1"));
        QVERIFY2(events[1].startsWith("first failed:statement 3 of 3: "), qPrintable(events[1]));
        QVERIFY2(events[1].contains("NOT NULL"), qPrintable(events[1]));
        // "after first" still shows a=1: the write of a=2 was undone, and b=3 left no row.
        QCOMPARE(events.mid(2), (QStringList{"after first:a=1", "second: 3 rows",
                                             "after second:a=6,b=6", "none"}));
    }

    // The COMMIT of a transaction written in pieces and a checkpoint run off the UI thread:
    // made slow, they leave the event loop turning, and statements issued meanwhile wait
    // and then run in order on what was committed. A COMMIT that fails there is rolled
    // back whole and the connection goes on.
    void longStepsLeaveTheEventLoopTurning() {
        QTemporaryDir dir;
        SqlConnection conn;
        QStringList events;
        const auto log = [&](const QString& what) {
            return [&events, what](const SqlResult& r) {
                events << what + (r.rows ? ":" + rowsText(*r.rows) : QString());
            };
        };
        conn.open(dir.filePath("t.db"), SqlConnection::OpenMode::Create);
        // A reference checked only at the COMMIT makes that COMMIT fail.
        bool made = false;
        conn.executeUnheld("CREATE TABLE t (k TEXT PRIMARY KEY, v INTEGER, "
                           "p TEXT REFERENCES t (k) DEFERRABLE INITIALLY DEFERRED)",
                           [&](const SqlResult&) {
                               conn.endHold();
                               made = true;
                           },
                           {});
        conn.execute("PRAGMA foreign_keys = ON", SqlResultHandler{});
        const QString put = "INSERT INTO t (k, v, p) VALUES (?, ?, ?)";
        const auto pieces = [&](QStringList keys, QVariant parent) {
            return [keys, parent, put]() mutable {
                SqlPiece piece;
                piece.statements = {{put, {keys.takeFirst(), 1, parent}}};
                piece.last = keys.isEmpty();
                return piece;
            };
        };
        constexpr int STEP_MS = 400;
        SqlConnection::setStepDelayForTesting(STEP_MS);
        TurnGaps gaps;
        QVERIFY(QTest::qWaitFor([&] { return made; }));
        QElapsedTimer all;
        all.start();
        gaps.start();

        conn.executeTransactionInPieces(
            pieces({"a", "b", "c"}, QVariant()), [&](const SqlResult& r) {
                events << QString("committed %1 rows").arg(r.rowsAffected);
            });
        conn.execute("SELECT k, v FROM t ORDER BY k", {}, log("after commit"));
        conn.checkpoint();
        conn.execute("SELECT count(*) AS k, 0 AS v FROM t", {}, [&](const SqlResult&) {
            events << QString("log after checkpoint: %1 bytes")
                          .arg(QFileInfo(dir.filePath("t.db-wal")).size());
        });
        conn.executeTransactionInPieces(
            pieces({"d", "e"}, "missing"), log("orphans"),
            [&](const SqlError& e) { events << "orphans failed:" + e.details; });
        conn.execute("SELECT k, v FROM t ORDER BY k", {}, log("after rollback"));
        QVERIFY(QTest::qWaitFor([&] { return events.size() == 5; }, 10000));
        const qint64 longestGap = gaps.stop();
        SqlConnection::setStepDelayForTesting(0);

        QCOMPARE(events.mid(0, 3), (QStringList{"committed 3 rows", "after commit:a=1,b=1,c=1",
                                                "log after checkpoint: 0 bytes"}));
        QVERIFY2(events[3].startsWith("orphans failed:COMMIT: "), qPrintable(events[3]));
        QVERIFY2(events[3].contains("FOREIGN KEY"), qPrintable(events[3]));
        QCOMPARE(events[4], QString("after rollback:a=1,b=1,c=1"));
        QVERIFY2(all.elapsed() >= 3 * STEP_MS, qPrintable(QString::number(all.elapsed())));
        QVERIFY2(longestGap < STEP_MS / 2, qPrintable(QString::number(longestGap)));
    }

    // Statements issued while a large COMMIT runs wait for it: each runs once, in the order
    // issued, on what was committed, and the outcomes come in that order, while the event
    // loop keeps turning. The pieces are asked for once each, never again after the last.
    void statementsDuringALargeCommitRunOnceInOrder() {
        QTemporaryDir dir;
        SqlConnection conn;
        conn.open(dir.filePath("t.db"), SqlConnection::OpenMode::Create);
        bool made = false;
        conn.executeUnheld("CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT)",
                           [&](const SqlResult&) { conn.endHold(); }, {});
        conn.execute("CREATE TABLE seen (n INTEGER PRIMARY KEY, rows INTEGER)",
                     [&](const SqlResult&) { made = true; });
        QVERIFY(QTest::qWaitFor([&] { return made; }));
        constexpr int PIECES = 40;
        constexpr int PER_PIECE = 500;
        constexpr int ISSUED = 12;
        constexpr int STEP_MS = 300;
        // Asked on the database thread.
        std::atomic<int> asked = 0;
        std::atomic<int> askedAfterLast = 0;
        std::atomic<bool> lastGiven = false;
        const QString text(200, 'x');
        QStringList events;
        SqlConnection::setStepDelayForTesting(STEP_MS);
        conn.executeTransactionInPieces(
            [&, key = 0]() mutable {
                if (lastGiven) {
                    ++askedAfterLast;
                    return SqlPiece{{}, true, {}};
                }
                SqlPiece piece;
                for (int i = 0; i < PER_PIECE; ++i)
                    piece.statements.append({"INSERT INTO t (k, v) VALUES (?, ?)", {key++, text}});
                piece.last = ++asked == PIECES;
                lastGiven = piece.last;
                return piece;
            },
            [&](const SqlResult& r) { events << QString("committed %1").arg(r.rowsAffected); });
        QVERIFY(QTest::qWaitFor([&] { return lastGiven.load(); }, 30000));
        QTest::qWait(50); // into the COMMIT
        TurnGaps gaps;
        gaps.start();
        QStringList expected{QString("committed %1").arg(PIECES * PER_PIECE)};
        for (int i = 0; i < ISSUED; ++i) {
            if (i % 2 == 0) {
                conn.execute("INSERT INTO seen (n, rows) SELECT ?, count(*) FROM t", {i},
                             [&events, i](const SqlResult& r) {
                                 events << QString("%1 inserted %2").arg(i).arg(r.rowsAffected);
                             });
                expected << QString("%1 inserted 1").arg(i);
            } else {
                conn.execute(
                    "SELECT count(*) AS n FROM seen", {}, [&events, i](const SqlResult& r) {
                        events
                            << QString("%1 sees %2").arg(i).arg(r.rows->first().value("n").toInt());
                    });
                expected << QString("%1 sees %2").arg(i).arg((i + 1) / 2);
            }
        }
        QStringList seen;
        conn.execute("SELECT n, rows FROM seen ORDER BY n", {}, [&](const SqlResult& r) {
            for (const QVariantMap& row : *r.rows)
                seen << row.value("n").toString() + "=" + row.value("rows").toString();
        });
        QVERIFY(QTest::qWaitFor([&] { return !seen.isEmpty(); }, 30000));
        const qint64 longestGap = gaps.stop();
        SqlConnection::setStepDelayForTesting(0);
        QCOMPARE(events, expected);
        QCOMPARE(asked.load(), PIECES);
        QCOMPARE(askedAfterLast.load(), 0);
        QStringList once; // each insert ran once, after the COMMIT
        for (int i = 0; i < ISSUED; i += 2)
            once << QString("%1=%2").arg(i).arg(PIECES * PER_PIECE);
        QCOMPARE(seen, once);
        QVERIFY2(longestGap < STEP_MS / 2, qPrintable(QString::number(longestGap)));
    }

    // The end of the run waits for a step under way, then runs what was issued after it
    // and leaves every row in the database file itself.
    void finishWaitsForAStepUnderWay() {
        QTemporaryDir dir;
        const QString file = dir.filePath("t.db");
        const QString copy = dir.filePath("copy.db");
        QStringList events;
        {
            SqlConnection conn;
            conn.open(file, SqlConnection::OpenMode::Create);
            conn.executeUnheld("CREATE TABLE t (k TEXT PRIMARY KEY)",
                               [&](const SqlResult&) { conn.endHold(); }, {});
            QVERIFY(QTest::qWaitFor([&] { return conn.isOpen(); }));
            SqlConnection::setStepDelayForTesting(300);
            std::atomic<bool> lastGiven = false; // set on the database thread
            conn.executeTransactionInPieces(
                [&] {
                    lastGiven = true;
                    return SqlPiece{{{"INSERT INTO t (k) VALUES ('a')", {}}}, true, {}};
                },
                [&](const SqlResult&) { events << "committed"; });
            QVERIFY(QTest::qWaitFor([&] { return lastGiven.load(); }));
            conn.execute("INSERT INTO t (k) VALUES ('b')", {},
                         [&](const SqlResult&) { events << "b"; });
            QCOMPARE(conn.pendingCount(), 2); // the COMMIT under way, and "b"
            conn.finish();
            SqlConnection::setStepDelayForTesting(0);
            QCOMPARE(events, (QStringList{"committed", "b"}));
            QCOMPARE(conn.pendingCount(), 0);
            // Copied alone, without its log, the file holds both rows.
            QVERIFY(QFile::copy(file, copy));
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "copy");
            db.setDatabaseName(copy);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("SELECT group_concat(k) FROM t") && q.next());
            QCOMPARE(q.value(0).toString(), QString("a,b"));
        }
        QSqlDatabase::removeDatabase("copy");
    }

    void refusedRequestsAreLogged() {
        Harness h; // captures the log
        Network network;
        HttpRequest request(&network);
        for (const char* bad : {"ftp://127.0.0.1/x", "not a url", "file:///etc/passwd"}) {
            // Cleared for each address, so a message left by the one before cannot satisfy the
            // check. The message is expected as soon as postBytes returns, ahead of the reported
            // outcome.
            h.clearLog();
            request.postBytes(QUrl(bad), "x", "text/plain", [](const QByteArray&) {});
            QVERIFY(h.log().contains("Unable to load requested document."));
            // The refusal is reported on a later turn, like every other outcome.
            QVERIFY(QTest::qWaitFor([&] { return !request.isPending(); }));
        }
    }

    // Without the device module every request, sent once or not, ends once with its failure
    // handler as a network failure, nothing reaches the server, and the walk gives no
    // position; the missing module is said once.
    void missingDeviceModuleFailsRequestsCleanly() {
        Harness h;
        PortalStandIn server;
        QVERIFY(server.listen());
        QTemporaryFile walk;
        QVERIFY(walk.open());
        writeNmea(walk, walkNorth(3));
        walk.close();
        qputenv("TARVIK_NMEA_LOG", walk.fileName().toLocal8Bit());
        DeviceModule missing(QStringLiteral("/nonexistent/tarvik"));
        Network network(&missing);
        QUrl url = server.baseUrl();
        url.setPath("/php_library/ruziraruviv/api.php");
        for (const bool once : {false, true}) {
            HttpRequest request(&network);
            request.setSentOnce(once);
            int replies = 0, ended = 0;
            QList<Failure> failures;
            connect(&request, &HttpRequest::ended, [&] { ++ended; });
            request.postForm(
                url, {{"cmd", "x"}}, [&](const QByteArray&) { ++replies; },
                [&](const Failure& failure) { failures << failure; });
            QVERIFY(request.isPending());
            QVERIFY(QTest::qWaitFor([&] { return ended > 0; }, 5000));
            QTest::qWait(50);
            QCOMPARE(replies, 0);
            QCOMPARE(failures.size(), 1);
            QCOMPARE(failures.first().kind, Failure::Kind::Network);
            QCOMPARE(ended, 1);
            QVERIFY(!request.isPending());
        }
        QtPositionSource source(nullptr, &missing);
        int updates = 0;
        connect(&source, &PositionSource::positionUpdated, [&] { ++updates; });
        source.setUpdateInterval(10);
        source.start();
        QTest::qWait(200);
        source.stop();
        qunsetenv("TARVIK_NMEA_LOG");
        QCOMPARE(updates, 0);
        QVERIFY(!source.isReplay());
        QCOMPARE(server.requests().size(), 0);
        const QStringList said = h.log().filter("device module cannot be loaded");
        QCOMPARE(said.size(), 1);
    }

    // The app's module is looked for beside the program only: a copy of this test in a
    // folder without one, while the build tree holds it, sends nothing, fails each request
    // once as the network missing and says so once, and maps no module from elsewhere.
    void deviceModuleOnlyBesideTheProgram() {
        if (qEnvironmentVariableIsSet("TARVIK_ALONE")) {
            Harness h;
            PortalStandIn server;
            QVERIFY(server.listen());
            Network network; // the app's module
            QList<Failure> failures;
            for (int sent = 1; sent <= 2; ++sent) {
                HttpRequest request(&network);
                request.postForm(
                    QUrl(server.baseUrl().toString() + "/php_library/ruziraruviv/api.php"),
                    {{"cmd", "x"}}, [](const QByteArray&) {},
                    [&](const Failure& failure) { failures << failure; });
                QVERIFY(h.waitFor([&] { return failures.size() == sent; }));
            }
            for (const Failure& failure : std::as_const(failures)) {
                QCOMPARE(failure.kind, Failure::Kind::Network);
                QCOMPARE(failure.message, QString("The network layer of this device is missing"));
            }
            QCOMPARE(server.requests().size(), 0);
            QCOMPARE(h.log().filter("device module cannot be loaded").size(), 1);
            QFile maps("/proc/self/maps");
            QVERIFY(maps.open(QIODevice::ReadOnly));
            QVERIFY(!maps.readAll().contains(DeviceModule::fileName().toUtf8()));
            return;
        }
        QVERIFY(QFileInfo::exists(QCoreApplication::applicationDirPath() + '/' +
                                  DeviceModule::fileName()));
        QTemporaryDir alone;
        const QString copy = alone.filePath("tst_platform");
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TARVIK_ALONE", "1");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(copy, {"deviceModuleOnlyBesideTheProgram"});
        QVERIFY(child.waitForFinished(60000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 child.readAll().constData());
    }

    void browserOpensOnlyWebAddresses() {
        QList<QUrl> opened;
        // Replaces the real browser by a list. The opener refers to that local list, so it has to
        // be taken out again before the test returns.
        Device::setBrowserOpener([&](const QUrl& url) { opened << url; });
        QVERIFY(Device::openInBrowser(QUrl("https://127.0.0.1/portal/iphone.jsp?devid=x")));
        QVERIFY(Device::openInBrowser(QUrl("http://127.0.0.1/")));
        QVERIFY(!Device::openInBrowser(QUrl("file:///etc/passwd")));
        QVERIFY(!Device::openInBrowser(QUrl("javascript:alert(1)")));
        QVERIFY(!Device::openInBrowser(QUrl("intent://x")));
        // The return value alone could be false after the address had been passed on; the count
        // shows that the refused ones never reached the opener.
        QCOMPARE(opened.size(), 2);
        Device::setBrowserOpener({});
    }

    void maskedInputNeverEchoes() {
        Toolkit::applyTheme();
        Toolkit::TextInput input(4);
        input.setMasked(true);
        // Some styles show a typed character for a moment before masking it. A delay of 0 rules
        // that out, which the echo mode checked below would not reveal.
        QCOMPARE(input.style()->styleHint(QStyle::SH_LineEdit_PasswordMaskDelay, nullptr, &input),
                 0);
        QCOMPARE(input.echoMode(), QLineEdit::Password);
    }

    // A long list goes in at once: row by row into the live list grows with the square
    // of the rows (100,000 took about ten seconds that way).
    void longListFillsInLinearTime() {
        Toolkit::applyTheme();
        QPixmap icon(32, 32);
        icon.fill(Qt::red);
        QList<Toolkit::IconListItem> items;
        for (int i = 0; i < 100000; ++i)
            items.append({QString::number(i), Picture(icon)});
        Toolkit::IconList list;
        list.resize(640, 700);
        QElapsedTimer timer;
        timer.start();
        list.setItems(items);
        list.show();
        QCoreApplication::processEvents();
        QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(list.count(), 100000);
        QCOMPARE(list.rowText(99999), QStringLiteral("99999"));
        QCOMPARE(list.iconSize(), QSize(32, 32));
    }

    // A label too wide for its button is drawn smaller, inside it; one that fits keeps
    // its size.
    void labelShrinksToFitItsButton_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("shrinks");
        QTest::newRow("fits") << "Back" << false;
        QTest::newRow("too wide") << "Download all players" << true;
    }
    void labelShrinksToFitItsButton() {
        QFETCH(QString, label);
        QFETCH(bool, shrinks);
        QPixmap picture(140, 100);
        picture.fill(Qt::black);
        Stage::Button button(picture, label, 24, 0xFFFFFF);
        button.setFitsLabel(true);
        QCOMPARE(button.drawnFontSize() < 24, shrinks);
        // Drawn on a wider canvas: no label pixel may fall outside the button's middle.
        QImage image(340, 100, QImage::Format_RGB32);
        // Black canvas, black button and white label: a bright pixel can come from the label
        // alone. The canvas has 100 pixels spare on each side, so text running over the edge is
        // caught and not clipped.
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.translate(100, 0);
        button.paint(&painter, nullptr, nullptr);
        painter.end();
        // Start values that no pixel can have: if no label was drawn, right stays -1 and the check
        // below fails instead of passing on an empty range.
        int left = 1000, right = -1;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 340; ++x)
                if (qGray(image.pixel(x, y)) > 100) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY(right > 0);
        // The button covers columns 100 to 239. The label must keep 14 pixels, a tenth of the
        // width, clear on either side, so it has to lie within 114 to 226.
        QVERIFY2(left >= 100 + 14 && right <= 100 + 126,
                 qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
    }

    void settingsTellAbsentFromFalseZeroAndEmpty() {
        Harness h;
        {
            // Written through one object that is gone before the reading starts, so the values
            // must come from the store and not from the object's own memory.
            SettingsStore s;
            s.setBool("b", false);
            s.setNumber("n", 0);
            s.setText("t", "");
        }
        SettingsStore s;
        QCOMPARE(s.boolValue("b"), std::optional<bool>(false));
        QCOMPARE(s.numberValue("n"), std::optional<double>(0));
        QCOMPARE(s.textValue("t"), std::optional<QString>(QString("")));
        QVERIFY(!s.boolValue("absent").has_value());
        QVERIFY(!s.numberValue("absent").has_value());
        // An absent entry has no value at all, whereas the three above hold false, 0 and "". A
        // caller can therefore tell a setting turned off from one never made.
        QVERIFY(!s.textValue("absent").has_value());
        QVERIFY(!s.boolValue("n").has_value()); // "0" is no Boolean
    }

    void nmeaLogReplaysAWalk() {
        QTemporaryFile log;
        QVERIFY(log.open());
        writeNmea(log, {"GPRMC,100000.00,A,5955.000,N,01045.000,E,0.5,0.0,271226,,,A",
                        "GPRMC,100001.00,A,5955.010,N,01045.000,E,0.5,0.0,271226,,,A"});
        log.close();
        // Set before the source is created, and cleared at the end because the environment belongs
        // to the process and would reach the tests that follow.
        qputenv("TARVIK_NMEA_LOG", log.fileName().toLocal8Bit());
        QtPositionSource source;
        QList<QPair<double, double>> fixes;
        connect(&source, &PositionSource::positionUpdated, [&](double lat, double lon) {
            fixes.append({lat, lon});
        });
        source.setUpdateInterval(1000);
        source.start();
        QVERIFY(QTest::qWaitFor([&] { return !fixes.isEmpty(); }, 5000));
        // NMEA writes degrees and minutes together: 5955.000 is 59 + 55/60 = 59.9167 degrees and
        // 01045.000 is 10.75. Rounded to thousandths this gives 59917 and 10750.
        QCOMPARE(qRound(fixes.first().first * 1000), 59917);
        QCOMPARE(qRound(fixes.first().second * 1000), 10750);
        source.stop();
        qunsetenv("TARVIK_NMEA_LOG");
    }

    void nmeaLogKeepsItsClock() {
        QBuffer device;
        device.open(QIODevice::ReadWrite);
        QList<QByteArray> bodies = walkNorth(3);
        bodies.insert(1, "GPGSV,1,1,01,05,40,083,46"); // no position: skipped
        // A time one second back, with a latitude that walkNorth does not produce, so this fix can
        // be told from the others below.
        bodies.append("GPRMC,100001.00,A,5956.000,N,01045.000,E,0.5,0.0,271226,,,A"); // late
        writeNmea(device, bodies);
        device.write("not a sentence\r\n");
        // Writing left the position at the end; without going back, reading would find nothing.
        device.seek(0);
        const NmeaLog log = NmeaLog::read(device);
        // Three fixes of the walk and the late one. The satellite sentence and the line that is no
        // sentence are left out without stopping the reading.
        QCOMPARE(log.size(), 4);
        QCOMPARE(log.lengthMs(), 2000); // the late fix counts at the time before it
        // Times count from the first fix, and a time before it gives that fix. Between two fixes
        // the earlier one holds: 999 ms still gives fix 0, and 1000 ms gives fix 1.
        QCOMPARE(fixIndex(log.at(-5)->latitude), 0);
        QCOMPARE(fixIndex(log.at(999)->latitude), 0);
        QCOMPARE(fixIndex(log.at(1000)->latitude), 1);
        QCOMPARE(fixIndex(log.at(1999)->latitude), 1);
        QCOMPARE(log.at(2000)->latitude, 59 + 56.0 / 60); // the last of equal times
        // Past the end the last fix stays, so a walk that is over keeps its position. An empty log
        // has none to give, as the next line shows.
        QCOMPARE(log.at(99999)->latitude, 59 + 56.0 / 60);
        QVERIFY(!NmeaLog().at(0));
    }

    // Asked for the next fix every 10 ms, the replay answers that often but its walk
    // moves on only as the log's time stamps say.
    void replayKeepsTheLogsPaceUnderQuickRequests() {
        QTemporaryFile log;
        QVERIFY(log.open());
        writeNmea(log, walkNorth(5));
        log.close();
        qputenv("TARVIK_NMEA_LOG", log.fileName().toLocal8Bit());
        QtPositionSource source;
        QList<double> latitudes;
        connect(&source, &PositionSource::positionUpdated, [&](double lat, double) {
            latitudes.append(lat);
            // Asks again from within the handler, as a caller wanting the next fix would. Repeated
            // requests must neither restart the walk nor move it forward.
            source.setUpdateInterval(10);
        });
        source.setUpdateInterval(10);
        source.start();
        // Ends between the log's second and third fix, which lie 1000 and 2000 ms after the first,
        // so the last position must be fix 1. A replay that moved one fix per answer would have
        // reached the end.
        QTest::qWait(1500);
        source.stop();
        qunsetenv("TARVIK_NMEA_LOG");
        QVERIFY(source.isReplay());
        // About 150 answers would fit into 1500 ms; the low bound allows for a busy machine but
        // still rules out one answer a second.
        QVERIFY2(latitudes.size() > 20, qPrintable(QString::number(latitudes.size())));
        QCOMPARE(fixIndex(latitudes.first()), 0);
        QCOMPARE(fixIndex(latitudes.last()), 1);
        const int count = int(latitudes.size());
        QTest::qWait(300);
        QCOMPARE(latitudes.size(), count); // stopped: nothing more
    }

    void noFixMeansNoUpdate() {
        // Here the module is the usual one and the log is what cannot be read, the reverse of the
        // test with the missing module. Creating and starting the source must cope with that.
        qputenv("TARVIK_NMEA_LOG", "/nonexistent/walk.nmea");
        QtPositionSource source; // falls back to the default source, which may give nothing
        int updates = 0;
        connect(&source, &PositionSource::positionUpdated, [&] { ++updates; });
        source.setUpdateInterval(1000);
        source.start();
        QTest::qWait(200);
        source.stop();
        QCOMPARE(updates, 0);
        qunsetenv("TARVIK_NMEA_LOG");
    }
};

// Supplies main with the application object that widgets, timers and the event loop need, then
// runs the private slots in the order they are declared, those with a "_data" partner once for
// each row.
QTEST_MAIN(PlatformTest)
#include "tst_platform.moc"
