// The local portal stand-in, driven over HTTP as the app drives the real portal.
#include "PortalStandIn.h"
#include "TopicFraming.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const QString Main = QStringLiteral("4712345678");
const QString SouthAfrican = QStringLiteral("27821234567");
// Separates the items inside one "^" field, such as the labels of a directory listing. It takes
// two bytes in UTF-8, so lengths must be counted on the encoded text and not on the QString.
const QString Section = QStringLiteral("\u00A7");

// What is left of a reply once waitFor has read it and handed the QNetworkReply over for deletion.
// A default Result also stands for a message that could not be framed: not finished, status 0, no
// error, empty body.
struct Result {
    bool finished = false;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray contentType;
    QByteArray body;
    QString text() const { return QString::fromUtf8(body); }
    // A reply that ends in "^" gives an empty last field, so "DirectoryListRes^0^" splits into
    // three parts: the name, "0" and "". The tests read fields with value(), which yields an empty
    // string past the end.
    QStringList fields() const { return text().split(QLatin1Char('^')); }
};

// Runs the event loop until the reply finishes or the time is up, then copies what there is. Every
// reply is handed to deleteLater here, so a caller must not use the pointer afterwards.
Result waitFor(QNetworkReply* reply, int timeoutMs = 5000) {
    QSignalSpy finished(reply, &QNetworkReply::finished);
    Result result;
    // A reply that has already finished will not emit the signal again, so waiting for it would
    // use up the whole timeout and report a failure.
    result.finished = reply->isFinished() || finished.wait(timeoutMs);
    result.error = reply->error();
    // Without an HTTP answer the attribute is an invalid QVariant, and toInt turns that into 0.
    // Tests rely on 0 meaning that no status line came.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    result.body = reply->readAll();
    // The abort comes after the copying because it sets an error of its own on the reply. A
    // request that timed out therefore shows finished == false together with NoError.
    if (!result.finished) reply->abort();
    reply->deleteLater();
    return result;
}

QString directoryRequest(const QString& subscriber, const QString& topic) {
    return "Subscriber^" + subscriber + "^M2T^DirectoryListReq^Topic^" + topic + "^";
}

// Puts the search behind a plain directory request. Split on "^", the search text is field 7:
// Subscriber, the number, M2T, DirectoryListReq, Topic, Course, DirListSearchString, then the
// search.
QString courseSearchMessage(const QString& subscriber, const QString& search) {
    return directoryRequest(subscriber, "Course") + "DirListSearchString^" + search + "^";
}

QString fetchRequest(const QString& subscriber, const QString& topic, const QString& id) {
    return "Subscriber^" + subscriber + "^M2T^TopicGetReq^Topic^" + topic + "^TopicId^" + id + "^";
}

// "Player" occurs twice in this message: first as the key in front of the record, then as the
// value of Topic. The record goes in unescaped, so it must not contain "^".
QString playerStore(const QString& subscriber, const QString& record) {
    return "Subscriber^" + subscriber + "^Player^" + record +
           "^M2T^TopicStoreReq^Topic^Player^UserAgent^Android 3.1.11^";
}

// Takes out one occurrence at most, wherever it stands, and returns the text unchanged if there is
// none. The text is passed by value, so the caller's string is untouched.
QString withoutFirst(QString text, const QString& part) {
    const qsizetype at = text.indexOf(part);
    if (at >= 0) text.remove(at, part.size());
    return text;
}

// What the app keeps of a course reply: the text less its first two characters and its
// first apostrophe.
QString storedCourseText(const QString& reply) {
    return withoutFirst(reply.mid(2), "'");
}

// Great-circle distance by the haversine formula, for coordinates in signed degrees. One degree of
// latitude comes to 6378000 * pi / 180, about 111,317 m, so 0.001 degrees is about 111 m.
double metresBetween(double lat1, double lon1, double lat2, double lon2) {
    const double rad = M_PI / 180;
    const double a = std::pow(std::sin((lat2 - lat1) * rad / 2), 2) +
                     std::pow(std::sin((lon2 - lon1) * rad / 2), 2) * std::cos(lat1 * rad) *
                         std::cos(lat2 * rad);
    return 6378000 * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

// Turns "l.front" into "front". The match is not tied to the start: "hall.x" would become "halx".
// The course test therefore checks the prefix separately with startsWith.
QString withoutFirstLDot(const QString& text) {
    return withoutFirst(text, "l.");
}

} // namespace

// Lets the enum travel through QVariant, which the "kind" column of faults_data and its QFETCH
// need. The macro has to stand outside any namespace and before the first use of the type.
Q_DECLARE_METATYPE(PortalStandIn::Fault::Kind)

class TestPortalStandIn : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void framingCountsUtf8Bytes();
    void badBodiesAreRefused_data();
    void badBodiesAreRefused();
    void malformedHttpIsRefused_data();
    void malformedHttpIsRefused();

    void courseSearch_data();
    void courseSearch();
    void courseFetch_data();
    void courseFetch();
    void sampleCoursesFollowTheRecordFormat();

    void playersRoundTrip();
    void roundIsRecorded();

    void login_data();
    void login();
    void registrationPageAndUnknownPaths();
    void apiFormIsDecodedAsAServerWould();

    void faults_data();
    void faults();
    void faultsAreConsumedInOrder();
    void faultedStoreStoresNothing();
    void noReplyEndsWithTheServer();

    void requestsAreRecorded();

private:
    Result post(const QByteArray& pathAndQuery, const QByteArray& body, int timeoutMs = 5000);
    Result get(const QByteArray& pathAndQuery);
    Result topic(const QString& message, int timeoutMs = 5000);
    QByteArray rawExchange(const QByteArray& bytes);

    // Declared before the network manager, so that if cleanup did not run, the manager and its
    // open connections would still be destroyed before the server.
    std::unique_ptr<PortalStandIn> m_portal;
    std::unique_ptr<QNetworkAccessManager> m_network;
};

// QTest calls this before each test function and again before each data row, so recorded requests,
// stored players and queued faults never carry over. Tests can therefore compare absolute counts.
void TestPortalStandIn::init() {
    m_portal = std::make_unique<PortalStandIn>();
    QVERIFY(m_portal->listen());
    m_network = std::make_unique<QNetworkAccessManager>();
    // The requests go to a server on this machine, and a proxy taken from the system settings
    // could divert them or answer in its place.
    m_network->setProxy(QNetworkProxy::NoProxy);
}

// The manager goes first: it owns the replies still open, and their connections end while the
// server is there. A test may already have reset the portal itself, as noReplyEndsWithTheServer
// does; resetting an empty pointer does nothing.
void TestPortalStandIn::cleanup() {
    m_network.reset();
    m_portal.reset();
}

Result TestPortalStandIn::post(const QByteArray& pathAndQuery, const QByteArray& body,
                               int timeoutMs) {
    // The path is appended to the base URL as encoded bytes, so it must begin with "/" and have
    // its special characters percent-encoded already. fromEncoded then parses it without encoding
    // the percent signs a second time.
    QNetworkRequest request(QUrl::fromEncoded(m_portal->baseUrl().toEncoded() + pathAndQuery));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    return waitFor(m_network->post(request, body), timeoutMs);
}

Result TestPortalStandIn::get(const QByteArray& pathAndQuery) {
    QNetworkRequest request(QUrl::fromEncoded(m_portal->baseUrl().toEncoded() + pathAndQuery));
    return waitFor(m_network->get(request));
}

// Sends one message the way the app does: framed with its length and posted to the topic path. A
// message that cannot be framed never reaches the portal, and the default Result shows up as
// status 0 in the caller's checks.
Result TestPortalStandIn::topic(const QString& message, int timeoutMs) {
    const auto body = TopicFraming::frame(message);
    if (!body) return {};
    return post("/portal/tarvik/users/", *body, timeoutMs);
}

// Sends bytes exactly as given, which QNetworkAccessManager cannot do for malformed requests, and
// collects the answer until the peer closes. It needs a server that closes after answering; with
// one that kept the connection open, each call would take the full three seconds.
QByteArray TestPortalStandIn::rawExchange(const QByteArray& bytes) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_portal->port());
    if (!socket.waitForConnected(3000)) return {};
    socket.write(bytes);
    QByteArray answer;
    QElapsedTimer clock;
    clock.start();
    while (socket.state() == QAbstractSocket::ConnectedState && clock.elapsed() < 3000) {
        QSignalSpy ready(&socket, &QIODevice::readyRead);
        // The spy's wait runs the event loop, which lets sockets living in this thread do their
        // work. The short limit makes the loop look at the connection state again when the peer
        // closes without sending more.
        if (!socket.bytesAvailable()) ready.wait(200);
        answer += socket.readAll();
    }
    // Bytes that arrived together with the close are still in the socket's buffer when the loop
    // ends.
    return answer + socket.readAll();
}

void TestPortalStandIn::framingCountsUtf8Bytes() {
    const auto directory = TopicFraming::frame(directoryRequest(Main, "Player"));
    QVERIFY(directory);
    // The text is 56 bytes: 11 for "Subscriber^", 11 for the number, 4 for "M2T^", 17 for
    // "DirectoryListReq^", 6 for "Topic^" and 7 for "Player^". Two bytes of length make 58, and 56
    // is 0x0038, high byte first.
    QCOMPARE(directory->size(), 58);
    QCOMPARE(directory->left(2), QByteArray::fromHex("0038"));

    const QString ascii = courseSearchMessage(Main, "NameSearch:A");
    const QString nonAscii = courseSearchMessage(Main, "NameSearch:\u00C5");
    // Both texts have the same number of characters, but U+00C5 takes two bytes where "A" takes
    // one. The lengths are 90 and 89, so only the low byte of the prefix differs, by exactly 1.
    QCOMPARE(TopicFraming::frame(nonAscii)->at(1) - TopicFraming::frame(ascii)->at(1), 1);
    QCOMPARE(*TopicFraming::unframe(*TopicFraming::frame(nonAscii)), nonAscii);
    // A body is read as exactly the text it frames, a leading byte order mark included.
    const QByteArray bom = QByteArray::fromHex("0004efbbbf41");
    // The prefix 0004 covers the three bytes of the mark and the "A". A decoder that dropped the
    // mark would give back a frame of length 1 here.
    QCOMPARE(*TopicFraming::frame(*TopicFraming::unframe(bom)), bom);

    // Two bytes of prefix can express at most 65,535. One more byte has to be refused, whether it
    // comes from 65,536 single-byte characters or from 32,768 characters of two bytes each.
    QVERIFY(TopicFraming::frame(QString(0xFFFF, QLatin1Char('x'))));
    QVERIFY(!TopicFraming::frame(QString(0x10000, QLatin1Char('x'))));
    QVERIFY(!TopicFraming::frame(QString(0x8000, QChar(0x00C5)))); // 65,536 bytes
}

// Bodies that break the framing in one way each. The text is 56 bytes long, so the prefixes 0x37
// (55) and 0x39 (57) miss it by one on either side. A second message behind a correct one also
// counts as a wrong length.
void TestPortalStandIn::badBodiesAreRefused_data() {
    QTest::addColumn<QByteArray>("body");
    const QByteArray text = directoryRequest(Main, "Player").toUtf8();
    const QByteArray good = *TopicFraming::frame(QString::fromUtf8(text));
    QTest::newRow("empty") << QByteArray();
    // The explicit size is needed: built from the literal alone, the array would end at the zero
    // byte and repeat the empty row.
    QTest::newRow("one byte") << QByteArray("\x00", 1);
    QTest::newRow("unframed text") << text;
    QTest::newRow("prefix one short") << QByteArray::fromHex("0037") + text;
    QTest::newRow("prefix one over") << QByteArray::fromHex("0039") + text;
    QTest::newRow("a second message") << good + good;
    // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
    // one. The three bytes match the prefix, which leaves the lone 0xFF as the reason to refuse.
    QTest::newRow("not UTF-8") << QByteArray::fromHex("0003") + QByteArray("a\xff"
                                                                           "b");
    // The length prefix counts the bytes sent, so only the UTF-8 check can refuse these.
    const auto cut = [](const QString& message, int bytesLess) {
        // Cuts bytes off the encoded text first and then writes a prefix for what remains. Cutting
        // one byte of U+00C5 leaves the lead byte C3 alone; cutting three of the four bytes of
        // U+1F3CC leaves only F0.
        const QByteArray text = message.toUtf8().chopped(bytesLess);
        return QByteArray(1, char(text.size() >> 8)) + char(text.size() & 0xFF) + text;
    };
    const QString search = directoryRequest(Main, "Course") + "DirListSearchString^NameSearch:";
    QTest::newRow("last character cut") << cut(search + "\u00C5", 1);
    QTest::newRow("last of four bytes cut") << cut(search + "\U0001F3CC", 1);
    QTest::newRow("three of four bytes cut") << cut(search + "\U0001F3CC", 3);
}

void TestPortalStandIn::badBodiesAreRefused() {
    QFETCH(QByteArray, body);
    const Result result = post("/portal/tarvik/users/", body);
    QCOMPARE(result.status, 400);
    // A refused body is still recorded, with its bytes as sent but no decoded message, so a test
    // can look at what the client really posted.
    QCOMPARE(m_portal->requests().size(), 1);
    QCOMPARE(m_portal->requests().first().body, body);
    QVERIFY(m_portal->requests().first().message.isEmpty());
}

void TestPortalStandIn::malformedHttpIsRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("statusLine");
    QTest::newRow("no request line") << QByteArray("hello\r\n\r\n") << QByteArray("HTTP/1.1 400 ");
    QTest::newRow("not HTTP") << QByteArray("GET / FTP/1.0\r\n\r\n") << QByteArray("HTTP/1.1 400 ");
    QTest::newRow("bad header") << QByteArray("GET / HTTP/1.1\r\nnocolon\r\n\r\n")
                                << QByteArray("HTTP/1.1 400 ");
    QTest::newRow("bad length") << QByteArray("POST / HTTP/1.1\r\nContent-Length: -4\r\n\r\n")
                                << QByteArray("HTTP/1.1 400 ");
    QTest::newRow("chunked") << QByteArray("POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n")
                             << QByteArray("HTTP/1.1 400 ");
    // Only the head is sent, so the refusal has to come from the announced length, without waiting
    // for a body.
    QTest::newRow("body too large")
        << QByteArray("POST / HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n")
        << QByteArray("HTTP/1.1 413 ");
    // The head never reaches its closing blank line. The server must give up on size alone, or
    // this row would run into the time limit of rawExchange.
    QTest::newRow("head too large") << QByteArray("GET / HTTP/1.1\r\nX: ") + QByteArray(20000, 'a')
                                    << QByteArray("HTTP/1.1 431 ");
    // The counterpart to the rows above: a request that parses, in the older protocol version,
    // gets as far as the path lookup and earns a 404 instead of a 400.
    QTest::newRow("well formed, unknown path")
        << QByteArray("GET /nowhere HTTP/1.0\r\n\r\n") << QByteArray("HTTP/1.1 404 ");
}

void TestPortalStandIn::malformedHttpIsRefused() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, statusLine);
    const QByteArray answer = rawExchange(bytes);
    QVERIFY2(answer.startsWith(statusLine), answer.left(80).constData());
    // The header announces the close that rawExchange waits for to know the answer is complete.
    QVERIFY(answer.contains("\r\nConnection: close\r\n"));
}

void TestPortalStandIn::courseSearch_data() {
    QTest::addColumn<QString>("subscriber");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("reply");
    // Builds the expected listing: one label gives the count 1, the separator, the label, the
    // separator and "^". It is not usable for no labels, where it would yield "0" with two
    // separators, so the empty rows spell out "DirectoryListRes^0^".
    const auto list = [](const QStringList& labels) {
        return "DirectoryListRes^" + QString::number(labels.size()) + Section +
               labels.join(Section) + Section + "^";
    };
    QTest::newRow("name, any case") << Main << "NameSearch:LIND" << list({"Lindmora Golfklubb"});
    QTest::newRow("name inside, owner sees private")
        << Main << "NameSearch:golf"
        << list({"Fjellstad Golfpark (private)", "Karoo Ridge Golf Estate", "Lindmora Golfklubb"});
    // The same search as the row before, from another subscriber. The private course is left out
    // and the count falls from 3 to 2, so a listing does not hint at what it leaves out.
    QTest::newRow("name inside, others do not")
        << SouthAfrican << "NameSearch:golf"
        << list({"Karoo Ridge Golf Estate", "Lindmora Golfklubb"});
    QTest::newRow("name with apostrophe")
        << Main << "NameSearch:heron's" << list({"Heron's Bluff Links"});
    QTest::newRow("name, nothing") << Main << "NameSearch:Augusta"
                                   << "DirectoryListRes^0^";
    // Blanks must not act as an empty search text, which would be contained in every name and list
    // all courses.
    QTest::newRow("name, blanks") << Main << "NameSearch:  "
                                  << "DirectoryListRes^0^";
    QTest::newRow("country") << SouthAfrican << "Country:south africa"
                             << list({"Karoo Ridge Golf Estate"});
    QTest::newRow("country, first letters")
        << Main << "Country:can" << list({"Heron's Bluff Links"});
    QTest::newRow("country, private of owner")
        << Main << "Country:Norway" << list({"Fjellstad Golfpark (private)"});
    QTest::newRow("country, private of another") << SouthAfrican << "Country:Norway"
                                                 << "DirectoryListRes^0^";
    QTest::newRow("country, non-ASCII") << Main << "Country:\u00C5land"
                                        << "DirectoryListRes^0^";
    // A search kind the portal does not know gives an empty listing with status 200, not an error.
    QTest::newRow("unknown search kind") << Main << "Town:Lindmora"
                                         << "DirectoryListRes^0^";
}

void TestPortalStandIn::courseSearch() {
    QFETCH(QString, subscriber);
    QFETCH(QString, search);
    QFETCH(QString, reply);
    const Result result = topic(courseSearchMessage(subscriber, search));
    QCOMPARE(result.status, 200);
    QCOMPARE(result.text(), reply);
}

void TestPortalStandIn::courseFetch_data() {
    QTest::addColumn<QString>("subscriber");
    QTest::addColumn<QString>("topicId");
    QTest::addColumn<QString>("course"); // empty: refused
    QTest::newRow("public") << "Public"
                            << "Lindmora Golfklubb"
                            << "Lindmora Golfklubb";
    QTest::newRow("public, by a user") << SouthAfrican << "Karoo Ridge Golf Estate"
                                       << "Karoo Ridge Golf Estate";
    QTest::newRow("apostrophe") << "Public"
                                << "Heron's Bluff Links"
                                << "Heron's Bluff Links";
    QTest::newRow("private, owner") << Main << "Fjellstad Golfpark"
                                    << "Fjellstad Golfpark";
    QTest::newRow("private, another user") << SouthAfrican << "Fjellstad Golfpark"
                                           << "";
    QTest::newRow("private, as Public") << "Public"
                                        << "Fjellstad Golfpark"
                                        << "";
    // The directory adds " (private)" to the label, but a fetch needs the bare name. A client has
    // to take the suffix off first, even when the owner asks.
    QTest::newRow("label not stripped") << Main << "Fjellstad Golfpark (private)"
                                        << "";
    QTest::newRow("unknown") << "Public"
                             << "Nowhere Links"
                             << "";
    // Searching ignores case while fetching does not, so the id must be spelled exactly as it was
    // listed.
    QTest::newRow("case counts") << "Public"
                                 << "lindmora golfklubb"
                                 << "";
}

void TestPortalStandIn::courseFetch() {
    QFETCH(QString, subscriber);
    QFETCH(QString, topicId);
    QFETCH(QString, course);
    const Result result = topic(fetchRequest(subscriber, "Course", topicId));
    QCOMPARE(result.status, 200);
    if (course.isEmpty()) {
        // The record would be field 3, so with fewer than four fields there is none to mistake for
        // a course. The status is still 200: a refusal shows in the text only.
        QVERIFY(result.fields().size() < 4);
        return;
    }
    // The leading line break is there for the app to remove. storedCourseText drops two characters
    // unconditionally, and without "\r\n" it would eat the start of "TopicGetRes".
    QVERIFY(result.text().startsWith("\r\nTopicGetRes^"));
    const QString record = result.fields().value(3);
    QCOMPARE(record, m_portal->courseRecord(course));
    QCOMPARE(record.split(';').value(1), course);

    // The app's stored text still holds the record as field 3, naming the course as its
    // row does (token 1 less its first apostrophe).
    const QString stored = storedCourseText(result.text());
    QVERIFY(stored.startsWith("TopicGetRes^"));
    const QString storedRecord = stored.split('^').value(3);
    QCOMPARE(storedRecord.split(';').value(1), withoutFirst(course, "'"));
    // "Heron's Bluff Links" loses exactly one character, and the other courses lose none. This
    // also means that the record of a course without an apostrophe in its name must not contain
    // one anywhere else, since the app would remove that one.
    QCOMPARE(storedRecord.size(), record.size() - int(course.contains('\'')));
}

// Reads every sample course by the rules of the app's course loader.
void TestPortalStandIn::sampleCoursesFollowTheRecordFormat() {
    const QStringList names = m_portal->courseNames();
    QVERIFY(names.size() >= 3);
    QSet<QString> hemispheres;
    QSet<int> holeCounts;
    int mostPoints = 0;
    for (const QString& name : names) {
        const QString record = m_portal->courseRecord(name);
        const QStringList t = record.split(';');
        QCOMPARE(t.value(1), name);
        const int holes = t.value(11).toInt();
        QVERIFY2(holes == 9 || holes == 18, qPrintable(name));
        holeCounts << holes;
        QVERIFY(!record.contains('^'));

        // Everything about the holes is found relative to this marker. Each hole takes 12 tokens:
        // hole h has its marker at k + 12h, its par one token later and its index three later. For
        // h = 2 these are "C30" at k + 24, then k + 25 and k + 27.
        const qsizetype k = t.indexOf("C10");
        QVERIFY(k > 0);
        int parTotal = 0;
        QSet<int> indexes;
        for (int h = 0; h < holes; ++h) {
            const int par = t.value(k + 12 * h + 1).toInt();
            QVERIFY2(par >= 3 && par <= 5, qPrintable(name));
            parTotal += par;
            indexes.insert(t.value(k + 12 * h + 3).toInt());
            QCOMPARE(t.value(k + 12 * h), QString("C%1").arg(10 + 10 * h));
        }
        // Par averages four a hole with up to two strokes less: 70 to 72 for 18 holes, 34 to 36
        // for 9.
        QVERIFY2(parTotal >= 4 * holes - 2 && parTotal <= 4 * holes, qPrintable(name));
        // Comparing sets finds gaps and duplicates at once: a repeated index makes the set smaller
        // than the number of holes. A token that is not a number reads as 0, which is outside 1 to
        // holes.
        QSet<int> everyIndex;
        for (int i = 1; i <= holes; ++i)
            everyIndex << i;
        QCOMPARE(indexes, everyIndex);

        const qsizetype m = t.indexOf("CRMY");
        QVERIFY(m > 0);
        for (int i = 0; i < 16; ++i) { // rating and slope in turn
            bool ok = false;
            // The 16 values stand on every other token, from m + 1 to m + 31. An even i is a
            // rating, which must lie near the par total; an odd i is a slope. The ok flag tells a
            // missing number from a real 0.
            const double value = t.value(m + 1 + 2 * i).toDouble(&ok);
            QVERIFY2(ok, qPrintable(name));
            if (i % 2 == 0)
                QVERIFY2(std::abs(value - parTotal) < 10, qPrintable(name));
            else
                QVERIFY2(value >= 55 && value <= 155, qPrintable(name));
        }

        const qsizetype c = t.indexOf("CGCOOCNT");
        QVERIFY(c > 0);
        const int count = t.value(c + 1).toInt();
        // At least four points a hole, the three of the green and one more: 36 for 9 holes, 72 for
        // 18. The upper limit of 400 must also be reached by one sample, which the last check of
        // this test makes sure of.
        QVERIFY(count >= holes * 4 && count <= 400);
        mostPoints = std::max(mostPoints, count);
        QHash<int, QHash<QString, QPair<double, double>>> greens; // hole -> on-object -> position
        QList<QPair<int, QPair<double, double>>> points;
        for (int j = 0; j < count; ++j) {
            // Point j is at token c + 3 + 2j, so with j = 1 it is at c + 5. Its own parts are
            // separated by "{", and the coordinates sit in the part after "CCCO", separated once
            // more by the section sign.
            const QStringList f = t.value(c + 3 + 2 * j).split('{');
            QVERIFY(f.size() >= 10);
            const qsizetype s = f.indexOf("CCCO");
            QVERIFY(s > 0 && s + 1 < f.size());
            const QStringList g = f[s + 1].split(Section);
            QVERIFY(g.size() >= 8);
            QVERIFY(QStringList({"N", "S"}).contains(g[1]));
            QVERIFY(QStringList({"E", "W"}).contains(g[5]));
            hemispheres << g[1] << g[5];
            // The number is a magnitude and the letter carries the sign: "S" and "W" make the
            // value negative. Without this, distances between points would be wrong wherever
            // hemispheres differ.
            const double lat = g[3].toDouble() * (g[1] == "S" ? -1 : 1);
            const double lon = g[7].toDouble() * (g[5] == "W" ? -1 : 1);
            QVERIFY(g[3].toDouble() > 0 && g[7].toDouble() > 0);

            // Holes are numbered from 0 here, so the last hole of an 18-hole course is 17.
            const int hole = f[1].toInt();
            const QString object = withoutFirstLDot(f[3]);
            const QString on = withoutFirstLDot(f[5]);
            QVERIFY(hole >= 0 && hole < holes);
            QVERIFY(QStringList({"green", "other"}).contains(object));
            QVERIFY(QStringList({"front", "center", "back", ""}).contains(on));
            QVERIFY(QStringList({"left", "middle", "right"}).contains(withoutFirstLDot(f[7])));
            // Every text but an empty one has the "l." the app takes off.
            for (int i : {3, 5, 7, 9})
                QVERIFY(f[i].isEmpty() || f[i].startsWith("l."));
            // A point of the kind "other" says nothing about what it marks unless it brings its
            // own text in f[9].
            if (object == "other") QVERIFY(!withoutFirstLDot(f[9]).isEmpty());
            // Another point with the same hole and the same value overwrites this one. The later
            // check for three entries therefore counts different values, not points.
            if (object == "green") greens[hole][on] = {lat, lon};
            points.append({hole, {lat, lon}});
        }
        // The count must cover the whole list. A count one too small would leave a further point
        // at this token; both an empty token and the end of the list pass.
        QCOMPARE(t.value(c + 3 + 2 * count), QString()); // nothing after the last point

        // Every hole has its green; its points lie around it; holes a few hundred metres apart.
        for (int h = 0; h < holes; ++h) {
            QCOMPARE(greens[h].size(), 3);
            const auto centre = greens[h]["center"];
            const double toFront = metresBetween(
                centre.first, centre.second, greens[h]["front"].first, greens[h]["front"].second);
            QVERIFY(toFront > 5 && toFront < 30);
            if (h > 0) {
                const auto previous = greens[h - 1]["center"];
                const double apart =
                    metresBetween(previous.first, previous.second, centre.first, centre.second);
                QVERIFY2(apart > 100 && apart < 1000,
                         qPrintable(name + " hole " + QString::number(h)));
            }
        }
        for (const auto& [hole, position] : points) {
            const auto centre = greens[hole]["center"];
            QVERIFY(metresBetween(centre.first, centre.second, position.first, position.second) <
                    600);
        }
    }
    // The samples as a whole must include southern and western coordinates, so that the sign
    // handling of a reader gets exercised. The same goes for both hole counts in the check below.
    QVERIFY(hemispheres.contains("S"));
    QVERIFY(hemispheres.contains("W"));
    QCOMPARE(holeCounts, QSet<int>({9, 18}));
    QCOMPARE(mostPoints, 400);
}

void TestPortalStandIn::playersRoundTrip() {
    const Result directory = topic(directoryRequest(Main, "Player"));
    // Four labels in the subscriber's own order, each followed by the separator, the last one
    // included. The names hold non-ASCII letters, so this also checks the reply's encoding.
    QCOMPARE(directory.fields().value(1),
             QStringLiteral("4\u00A7\u00C5sa Lindqvist\u00A7\u00D8ystein Br\u00E5ten\u00A7Ingrid "
                            "Haugen\u00A7Magnus Eriksen\u00A7"));
    QCOMPARE(
        topic(directoryRequest(SouthAfrican, "Player")).fields().value(1).section(Section, 0, 0),
        QString("2"));

    const Result asa = topic(fetchRequest(Main, "Player", "\u00C5sa Lindqvist"));
    // A player reply has its record at field 5, unlike a course reply, where it is field 3. The
    // checks below use this: fewer than six fields means that no player was returned.
    QCOMPARE(asa.fields().size(), 7);
    QCOMPARE(
        asa.fields().value(5),
        QStringLiteral(
            "PF;\u00C5sa;PL;Lindqvist;PS;f;PH;124;PE;asa.lindqvist@example.com;PP;4791234501;"));

    // Store, list, fetch; a second store of the same name replaces it.
    const QString anne = "PF;Anne;PL;Lee;PS;f;PH;188;PE;;PP;;";
    QCOMPARE(topic(playerStore(Main, anne)).text(), QString("TopicStoreRes^OK^"));
    QCOMPARE(m_portal->playerLabels(Main).size(), 5);
    // The label is made of PF and PL with a blank between them, and a new player goes to the end
    // of the list.
    QCOMPARE(m_portal->playerLabels(Main).last(), QString("Anne Lee"));
    QVERIFY(
        topic(directoryRequest(Main, "Player")).text().contains(Section + "Anne Lee" + Section));
    QCOMPARE(topic(fetchRequest(Main, "Player", "Anne Lee")).fields().value(5), anne);

    // The same PF and PL as before but a different PH and PE. The count must stay at 5, and the
    // fetch must return the new record, so the name is the key.
    const QString anneAgain = "PF;Anne;PL;Lee;PS;f;PH;125;PE;anne@example.com;PP;;";
    QCOMPARE(topic(playerStore(Main, anneAgain)).text(), QString("TopicStoreRes^OK^"));
    QCOMPARE(m_portal->playerLabels(Main).size(), 5);
    QCOMPARE(topic(fetchRequest(Main, "Player", "Anne Lee")).fields().value(5), anneAgain);

    // Players belong to their subscriber.
    QVERIFY(!m_portal->playerLabels(SouthAfrican).contains("Anne Lee"));
    QVERIFY(topic(fetchRequest(Main, "Player", "Thabo Mokoena")).fields().size() < 6);
    QVERIFY(topic(fetchRequest(SouthAfrican, "Player", "Thabo Mokoena")).fields().size() >= 6);

    // A store that carries no player record is refused and changes nothing.
    QCOMPARE(topic(playerStore(Main, "PF;Solo")).text(), QString("TopicStoreRes^FAILED^"));
    QCOMPARE(topic("Subscriber^" + Main + "^M2T^TopicStoreReq^Topic^Player^").text(),
             QString("TopicStoreRes^FAILED^"));
    QCOMPARE(m_portal->playerLabels(Main).size(), 5);

    // A new subscriber starts without players.
    QCOMPARE(topic(directoryRequest("4400000000", "Player")).text(),
             QString("DirectoryListRes^0^"));
}

void TestPortalStandIn::roundIsRecorded() {
    // The package uses "|" and ";" inside, never "^", so it fits into a single field and can be
    // compared unchanged after the round trip.
    const QString package = "RTS|1700000000000|RTE|0|RC|C1;Lindmora Golfklubb;C2;;|RPN|1|";
    const QString message = "Subscriber^" + Main +
                            "^M2T^TopicStoreReq^Topic^Round^UserAgent^Android 3.1.11^Round^" +
                            package + "^";
    QCOMPARE(topic(message).text(), QString("TopicStoreRes^OK^"));
    QCOMPARE(m_portal->rounds().size(), 1);
    QCOMPARE(m_portal->rounds().first().subscriber, Main);
    QCOMPARE(m_portal->rounds().first().package, package);

    // "Round" as the topic is not enough: the package needs a second "Round" as its key. A request
    // of an unknown kind gets an error text instead of FAILED. Neither may add to the recorded
    // rounds.
    QCOMPARE(topic("Subscriber^" + Main + "^M2T^TopicStoreReq^Topic^Round^").text(),
             QString("TopicStoreRes^FAILED^"));
    QCOMPARE(topic("Subscriber^" + Main + "^M2T^Whatever^Topic^Round^").text(),
             QString("Error^Unsupported request^"));
    QCOMPARE(m_portal->rounds().size(), 1);
}

void TestPortalStandIn::login_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("main account") << QByteArray("POST")
                                  << QByteArray("userName=4712345678&passCode=1234&devid=Android")
                                  << QByteArray("OK\n");
    QTest::newRow("south african")
        << QByteArray("POST") << QByteArray("userName=27821234567&passCode=9z9z&devid=Android")
        << QByteArray("OK\n");
    QTest::newRow("by GET") << QByteArray("GET")
                            << QByteArray("userName=4712345678&passCode=1234&devid=Android")
                            << QByteArray("OK\n");
    // The escapes decode to the main account's number (%34 is "4") and to the other account's
    // passcode (%39 is "9", %7A is "z"). The row after it pairs an encoded number with its own
    // passcode, with lower-case hex digits, and must succeed.
    QTest::newRow("percent-encoded, wrong pair")
        << QByteArray("POST") << QByteArray("userName=%34712345678&passCode=%39%7A9z")
        << QByteArray("FAILED\n");
    QTest::newRow("percent-encoded, right pair")
        << QByteArray("POST")
        << QByteArray("userName=%32%37821234567&passCode=9%7a9z&devid=Android")
        << QByteArray("OK\n");
    QTest::newRow("wrong passcode")
        << QByteArray("POST") << QByteArray("userName=4712345678&passCode=1235&devid=Android")
        << QByteArray("FAILED\n");
    QTest::newRow("other account's passcode")
        << QByteArray("POST") << QByteArray("userName=4712345678&passCode=9z9z&devid=Android")
        << QByteArray("FAILED\n");
    // %2B decodes to "+", and the number with a plus sign is not the account's name. The portal
    // must not normalise it away.
    QTest::newRow("plus sign kept")
        << QByteArray("POST") << QByteArray("userName=%2B4712345678&passCode=1234&devid=Android")
        << QByteArray("FAILED\n");
    QTest::newRow("passcode case")
        << QByteArray("POST") << QByteArray("userName=27821234567&passCode=9Z9Z&devid=Android")
        << QByteArray("FAILED\n");
    QTest::newRow("empty") << QByteArray("POST") << QByteArray() << QByteArray("FAILED\n");
}

// Sent on a plain socket: QUrl would decode percent-encoded letters and digits before
// the portal sees them.
void TestPortalStandIn::login() {
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, reply);
    const QByteArray target = "/portal/security/mlogin.jsp" + (query.isEmpty() ? "" : "?" + query);
    const QByteArray answer = rawExchange(
        method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n");
    QVERIFY2(answer.startsWith("HTTP/1.1 200 "), answer.constData());
    // The body starts four bytes after the blank line's position, behind "\r\n\r\n". It is
    // compared whole, with the line feed at its end.
    QCOMPARE(answer.mid(answer.indexOf("\r\n\r\n") + 4), reply);

    QCOMPARE(m_portal->requests().size(), 1);
    const PortalStandIn::Request request = m_portal->requests().first();
    QCOMPARE(request.method, method);
    QCOMPARE(request.rawQuery, query);
    const QString line = PortalStandIn::logLine(request);
    QVERIFY(line.startsWith(method + " /portal/security/mlogin.jsp"));
    if (!query.isEmpty()) {
        QVERIFY(line.contains("passCode=****"));
        // Takes the second parameter as it was sent, name and escapes included, so rows with a
        // query must keep passCode in second place. The log line may show the mask but not this
        // text.
        const QByteArray passCode = query.split('&').value(1);
        QVERIFY2(!line.contains(QString::fromLatin1(passCode)), qPrintable(line));
    }
}

void TestPortalStandIn::registrationPageAndUnknownPaths() {
    // %3C and %3E decode to "<" and ">", which must come back as entities, or the device id would
    // become markup in the page.
    const Result page = get("/portal/iphone.jsp?devid=Android%203.1.11%3Cb%3E");
    QCOMPARE(page.status, 200);
    QVERIFY(page.contentType.startsWith("text/html"));
    QVERIFY(page.text().contains("Device: Android 3.1.11&lt;b&gt;"));

    // A known path with the wrong method gives 405, an unknown one 404. The trailing slash is part
    // of the path: without it the topic path is unknown.
    QCOMPARE(post("/portal/iphone.jsp", QByteArray()).status, 405);
    QCOMPARE(get("/portal/tarvik/users/").status, 405);
    QCOMPARE(get("/portal/tarvik/users").status, 404);
    QCOMPARE(post("/portal/other.jsp", QByteArray()).status, 404);
}

void TestPortalStandIn::apiFormIsDecodedAsAServerWould() {
    const QByteArray path = "/php_library/ruziraruviv/api.php";
    // Pairs have to be split at "&" and "=" before decoding, because %26 and %3D turn into those
    // characters: "a+b%2Bc%26d%3De" is one value, "a b+c&d=e". Decoding first would cut it into
    // two fields.
    QCOMPARE(post(path, "cmd=nothing&username=4712345678&note=a+b%2Bc%26d%3De&e=%C3%85").status,
             200);
    // A GET is turned away before it counts as a call, so the list below holds just the POST.
    QCOMPARE(get(path).status, 405);
    const QList<ApiCall> calls = m_portal->apiCalls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].cmd(), QString("nothing"));
    QCOMPARE(calls[0].value("username"), QString("4712345678"));
    QCOMPARE(calls[0].value("note"), QString("a b+c&d=e")); // a raw "+" is a blank
    QCOMPARE(calls[0].value("e"), QString::fromUtf8("\xC3\x85"));
    QCOMPARE(calls[0].fields.first().first, QString("cmd"));
}

void TestPortalStandIn::faults_data() {
    QTest::addColumn<PortalStandIn::Fault::Kind>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("finishes");
    QTest::addColumn<int>("attempts"); // requests the client makes
    using Fault = PortalStandIn::Fault;
    QTest::newRow("delay") << Fault::Delay << 200 << QByteArray("DirectoryListRes^0^") << true << 1;
    QTest::newRow("no reply") << Fault::NoReply << 0 << QByteArray() << false << 1;
    // Qt's HTTP client sends a request once more when the connection closes before any
    // byte of a reply: a failure takes two closes.
    QTest::newRow("close") << Fault::CloseConnection << 0 << QByteArray() << true << 2;
    QTest::newRow("http error") << Fault::HttpError << 503 << QByteArray() << true << 1;
    QTest::newRow("raw body") << Fault::RawBody << 200 << QByteArray("OK\n^x\u00A7") << true << 1;
}

void TestPortalStandIn::faults() {
    QFETCH(PortalStandIn::Fault::Kind, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, finishes);
    QFETCH(int, attempts);
    // The fault's second value is the delay in milliseconds, checked against the clock below. Rows
    // that expect no HTTP status have 0 there, and 500 fills the field instead. One fault is
    // queued for each request the client will make.
    for (int i = 0; i < attempts; ++i)
        m_portal->pushFault({kind, 400, status == 0 ? 500 : status, body});

    QElapsedTimer clock;
    clock.start();
    // The row without a reply always uses up its whole timeout, so it gets a short one. The others
    // have room to finish, the delayed one included.
    const Result result =
        topic(courseSearchMessage(Main, "NameSearch:Augusta"), finishes ? 5000 : 800);
    QCOMPARE(result.finished, finishes);
    if (kind == PortalStandIn::Fault::Delay) QVERIFY(clock.elapsed() >= 400);
    if (finishes) {
        QCOMPARE(result.status, status);
        QCOMPARE(result.body, body);
        QCOMPARE(result.error != QNetworkReply::NoError,
                 kind == PortalStandIn::Fault::CloseConnection ||
                     kind == PortalStandIn::Fault::HttpError);
    }
    // Recorded like any request, and consumed: the next request is answered normally.
    QCOMPARE(m_portal->requests().size(), attempts);
    QCOMPARE(m_portal->requests().first().fields.value(7), QString("NameSearch:Augusta"));
    m_portal->clearRequests();
    // The other subscriber has two players, so the field must begin with "2" and the separator. An
    // unconsumed fault would answer here instead.
    QCOMPARE(topic(directoryRequest(SouthAfrican, "Player")).fields().value(1).left(2),
             "2" + Section);
    QCOMPARE(m_portal->requests().size(), 1);
}

void TestPortalStandIn::faultsAreConsumedInOrder() {
    using Fault = PortalStandIn::Fault;
    // The default is set first, yet the two queued faults are used before it. It then answers as
    // often as needed, until an empty fault replaces it and requests are handled normally. All
    // five requests are recorded.
    m_portal->setDefaultFault({Fault::RawBody, 0, 500, "default"});
    m_portal->pushFault({Fault::HttpError, 0, 502, {}});
    m_portal->pushFault({Fault::RawBody, 0, 500, "second"});

    const QString message = directoryRequest(Main, "Player");
    QCOMPARE(topic(message).status, 502);
    QCOMPARE(topic(message).body, QByteArray("second"));
    QCOMPARE(topic(message).body, QByteArray("default"));
    QCOMPARE(topic(message).body, QByteArray("default"));
    m_portal->setDefaultFault({});
    QVERIFY(topic(message).text().startsWith("DirectoryListRes^4"));
    QCOMPARE(m_portal->requests().size(), 5);
}

void TestPortalStandIn::faultedStoreStoresNothing() {
    using Fault = PortalStandIn::Fault;
    const QString record = "PF;Anne;PL;Lee;PS;f;PH;188;PE;;PP;;";
    m_portal->pushFault({Fault::HttpError, 0, 500, {}});
    QCOMPARE(topic(playerStore(Main, record)).status, 500);
    // Still the four sample players: the failure was reported to the client and the record was not
    // kept, so a client may send the same store again.
    QCOMPARE(m_portal->playerLabels(Main).size(), 4);

    // A delayed store is handled at once; only its answer waits.
    m_portal->pushFault({Fault::Delay, 300, 500, {}});
    // The spy must exist before the request is sent, or the signal could be missed. The post is
    // written out here because topic() would return only after the delayed answer had come.
    QSignalSpy received(m_portal.get(), &PortalStandIn::requestReceived);
    const auto body = TopicFraming::frame(playerStore(Main, record));
    QNetworkRequest request(QUrl(m_portal->baseUrl().toString() + "/portal/tarvik/users/"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QNetworkReply* reply = m_network->post(request, *body);
    QVERIFY(received.wait(3000));
    QVERIFY(!reply->isFinished());
    // Five players while the reply is still open: the store has taken effect before the client
    // knows of it. A client that gave up now would have stored the player all the same.
    QCOMPARE(m_portal->playerLabels(Main).size(), 5);
    QCOMPARE(waitFor(reply).text(), QString("TopicStoreRes^OK^"));
}

void TestPortalStandIn::noReplyEndsWithTheServer() {
    // A default fault holds for every request, so a repeated attempt by the client would get no
    // answer either.
    m_portal->setDefaultFault({PortalStandIn::Fault::NoReply, 0, 500, {}});
    QSignalSpy received(m_portal.get(), &PortalStandIn::requestReceived);
    const auto body = TopicFraming::frame(directoryRequest(Main, "Player"));
    QNetworkRequest request(QUrl(m_portal->baseUrl().toString() + "/portal/tarvik/users/"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QNetworkReply* reply = m_network->post(request, *body);
    QVERIFY(received.wait(3000));
    // Gives an answer time to arrive, so that the next check shows a reply withheld and not merely
    // one on its way.
    QTest::qWait(200);
    QVERIFY(!reply->isFinished());
    // Destroying the portal must close the connections it holds open. Otherwise the client would
    // wait on, and waitFor would report an unfinished reply.
    m_portal.reset();
    const Result result = waitFor(reply);
    QVERIFY(result.finished);
    QVERIFY(result.error != QNetworkReply::NoError);
}

void TestPortalStandIn::requestsAreRecorded() {
    QSignalSpy received(m_portal.get(), &PortalStandIn::requestReceived);
    const QString message = courseSearchMessage(Main, "NameSearch:\u00C5");
    // Only the recording matters, so the result is dropped. The call returns after the reply,
    // which fixes the order of the two requests and with it the indexes 0 and 1 that the signal
    // carries.
    topic(message);
    get("/portal/iphone.jsp?devid=Android");

    QCOMPARE(received.size(), 2);
    QCOMPARE(received[0].first().toInt(), 0);
    QCOMPARE(received[1].first().toInt(), 1);
    const QList<PortalStandIn::Request> requests = m_portal->requests();
    QCOMPARE(requests.size(), 2);

    const PortalStandIn::Request& search = requests[0];
    QCOMPARE(search.method, QByteArray("POST"));
    QCOMPARE(search.path, QByteArray("/portal/tarvik/users/"));
    QVERIFY(search.rawQuery.isEmpty());
    // Header names are looked up in lower case, however the client wrote them.
    QCOMPARE(search.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(search.headers.value("content-length"), QByteArray::number(search.body.size()));
    QCOMPARE(search.body, *TopicFraming::frame(message));
    QCOMPARE(search.message, message);
    // The fields are the plain split of the message, including the empty one after the last "^".
    // Fixed positions, such as 7 for the search text, rely on that.
    QCOMPARE(search.fields, message.split('^'));
    // The log line names the request, the topic and the subscriber but leaves out the search text.
    QCOMPARE(PortalStandIn::logLine(search),
             "POST /portal/tarvik/users/ DirectoryListReq Course (Subscriber " + Main + ")");

    QCOMPARE(requests[1].method, QByteArray("GET"));
    QCOMPARE(requests[1].path, QByteArray("/portal/iphone.jsp"));
    QCOMPARE(requests[1].rawQuery, QByteArray("devid=Android"));
    QVERIFY(requests[1].message.isEmpty());

    m_portal->clearRequests();
    QVERIFY(m_portal->requests().isEmpty());
}

QTEST_MAIN(TestPortalStandIn)
#include "tst_portal_standin.moc"
