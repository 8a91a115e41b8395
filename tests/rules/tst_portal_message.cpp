// Portal topic messages: their exact text and framing, the reading of replies and
// directory lists, and the size limit of a framed message.
#include "rules/PortalMessage.h"

#include <QTest>

using namespace PortalMessage;

namespace {

// The ten digits count towards sizes checked further down: the player directory request comes to
// 56 bytes only with a user of this length, so a longer or shorter number also changes the
// expected 58 and 00 38 in frameLimitCountsBytes.
const QString USER = QStringLiteral("4712345678");
const QString SECTION = QStringLiteral("\u00A7");

// Puts the list in field 1, between two carets, which is where the directory rows expect it to be
// read. The rows for a reply without a caret and for an empty reply build their text without this
// helper.
QString directoryReply(const QString& listField) {
    return QStringLiteral("DirectoryListRes^") + listField + QStringLiteral("^");
}

} // namespace

// Qt Test runs the private slots in the order declared and pairs each slot with the "_data" slot
// of the same name, which fills its table first. A renamed test therefore needs its data slot
// renamed too.
class TestPortalMessage : public QObject {
    Q_OBJECT
private slots:
    void messageBytes_data();
    void messageBytes();
    void directoryList_data();
    void directoryList();
    void directoryListIsCapped_data();
    void directoryListIsCapped();
    void fieldsAreBoundsChecked();
    void frameLimitCountsBytes();
};

// Every kind of message, byte for byte: keys in order, every key and value followed by
// "^", values unescaped, and the two-byte big-endian length of the UTF-8 bytes in front.
void TestPortalMessage::messageBytes_data() {
    QTest::addColumn<QString>("message");
    // The expected text is held as bytes, not as a QString, so a row can state the UTF-8 form
    // itself. QFETCH must ask for the same type as the column was declared with.
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("course search by name")
        << courseSearchByName(USER, QStringLiteral("Lind"))
        << QByteArray("Subscriber^4712345678^M2T^DirectoryListReq^Topic^Course^"
                      "DirListSearchString^NameSearch:Lind^");
    QTest::newRow("course search by country")
        << courseSearchByCountry(USER, QStringLiteral("Swe"))
        << QByteArray("Subscriber^4712345678^M2T^DirectoryListReq^Topic^Course^"
                      "DirListSearchString^Country:Swe^");
    // U+00C5 is one character but goes out as the two bytes C3 85. The caret right after \x85 also
    // ends the hex escape; a hex digit there would be taken into it.
    QTest::newRow("search for one two-byte letter")
        << courseSearchByName(USER, QStringLiteral("\u00C5"))
        << QByteArray("Subscriber^4712345678^M2T^DirectoryListReq^Topic^Course^"
                      "DirListSearchString^NameSearch:\xC3\x85^");
    QTest::newRow("a caret in the text goes out as it stands")
        << courseSearchByName(USER, QStringLiteral("a^b"))
        << QByteArray("Subscriber^4712345678^M2T^DirectoryListReq^Topic^Course^"
                      "DirListSearchString^NameSearch:a^b^");
    // The public fetch takes no user: the word Public stands where the other messages carry the
    // number, and the rest matches the private fetch.
    QTest::newRow("public course fetch")
        << publicCourseFetch(QStringLiteral("Old Course"))
        << QByteArray("Subscriber^Public^M2T^TopicGetReq^Topic^Course^TopicId^Old Course^");
    QTest::newRow("private course fetch")
        << privateCourseFetch(USER, QStringLiteral("Old Course"))
        << QByteArray("Subscriber^4712345678^M2T^TopicGetReq^Topic^Course^TopicId^Old Course^");
    QTest::newRow("player directory request")
        << playerDirectory(USER)
        << QByteArray("Subscriber^4712345678^M2T^DirectoryListReq^Topic^Player^");
    QTest::newRow("player fetch")
        << playerFetch(USER, QStringLiteral("Ann Lee"))
        << QByteArray("Subscriber^4712345678^M2T^TopicGetReq^Topic^Player^TopicId^Ann Lee^");
    // The two stores place their record differently. Here the Player field comes before M2T, while
    // the round store puts its Round field last, after UserAgent. The comparison is byte for byte,
    // so moving either one fails its row.
    QTest::newRow("player store")
        << playerStore(USER, QStringLiteral("PF;Ann;PL;Lee;PS;f;PH;188;PE;;PP;;"))
        << QByteArray("Subscriber^4712345678^Player^PF;Ann;PL;Lee;PS;f;PH;188;PE;;PP;;^"
                      "M2T^TopicStoreReq^Topic^Player^UserAgent^Android 3.1.11^");
    QTest::newRow("round store") << roundStore(USER, QStringLiteral("P|1|2"))
                                 << QByteArray(
                                        "Subscriber^4712345678^M2T^TopicStoreReq^Topic^Round^"
                                        "UserAgent^Android 3.1.11^Round^P|1|2^");
}

void TestPortalMessage::messageBytes() {
    QFETCH(QString, message);
    QFETCH(QByteArray, text);
    // The unframed text is compared first, so a wrong key or value shows up here and a failure
    // further down points at the framing alone.
    QCOMPARE(message.toUtf8(), text);

    const std::optional<QByteArray> body = frame(message);
    // QVERIFY leaves the function when it fails, so the dereferences below are reached only with a
    // framed body.
    QVERIFY(body);
    QCOMPARE(body->size(), text.size() + 2);
    // Both sides are cast to quint8 because char may be signed, and a length byte above 127 would
    // otherwise compare as negative. The search for Lind is 92 bytes, giving 00 5C and a body of
    // 94. The rows here stay under 256 bytes, so a non-zero high byte is met only in
    // frameLimitCountsBytes.
    QCOMPARE(static_cast<quint8>(body->at(0)), static_cast<quint8>(text.size() >> 8));
    QCOMPARE(static_cast<quint8>(body->at(1)), static_cast<quint8>(text.size() & 0xFF));
    QCOMPARE(body->mid(2), text);
}

// The sizes that the portal checks the prefix against.
void TestPortalMessage::frameLimitCountsBytes() {
    // A ten-digit user's player directory request: 56 bytes, body 58, prefix 00 38.
    const std::optional<QByteArray> directory = frame(playerDirectory(USER));
    QVERIFY(directory);
    QCOMPARE(directory->size(), 58);
    // The explicit length 2 is needed: without it the leading zero byte would end the literal and
    // leave an empty array.
    QCOMPARE(directory->left(2), QByteArray("\x00\x38", 2));

    // "Å" adds two to the prefix of an empty search, not one.
    const QByteArray empty = *frame(courseSearchByName(USER, QString()));
    const QByteArray letter = *frame(courseSearchByName(USER, QStringLiteral("\u00C5")));
    QCOMPARE(letter.size(), empty.size() + 2);
    QCOMPARE(static_cast<quint8>(letter.at(1)), static_cast<quint8>(empty.at(1)) + 2);

    // 65,535 bytes still frame (prefix FF FF); one byte more does not, and neither do
    // 65,535 characters that take 65,536 bytes.
    const std::optional<QByteArray> largest = frame(QString(MAX_MESSAGE_BYTES, QLatin1Char('a')));
    QVERIFY(largest);
    QCOMPARE(largest->size(), MAX_MESSAGE_BYTES + 2);
    QCOMPARE(largest->left(2), QByteArray("\xFF\xFF", 2));
    QVERIFY(!frame(QString(MAX_MESSAGE_BYTES + 1, QLatin1Char('a'))));
    // Here 65,534 one-byte letters and one two-byte letter make the 65,536 bytes. A limit that
    // counted characters would let this message through.
    QVERIFY(!frame(QString(MAX_MESSAGE_BYTES - 1, QLatin1Char('a')) + QStringLiteral("\u00C5")));
    // This asks only whether a frame exists. An empty message is framed, not refused, so a missing
    // result stands for a message that is too long.
    QVERIFY(frame(QString()));
}

void TestPortalMessage::directoryList_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("entries");

    // A count of 0 and a blank count mean the same: the reply could be read but nothing was found.
    // That differs from the unreadable rows at the end, where there is no list field at all.
    QTest::newRow("0") << directoryReply("0") << true << false << QStringList();
    QTest::newRow("empty") << directoryReply("") << true << false << QStringList();
    QTest::newRow("blanks") << directoryReply("  ") << true << false << QStringList();
    QTest::newRow("0§") << directoryReply("0" + SECTION) << true << false << QStringList();
    // The count decides before the entries are looked at, so A and B are dropped although they are
    // well formed.
    QTest::newRow("0 with entries after it")
        << directoryReply("0" + SECTION + "A" + SECTION + "B" + SECTION) << true << false
        << QStringList();
    QTest::newRow("x§: no number, found, no entries")
        << directoryReply("x" + SECTION) << true << true << QStringList();
    // The list splits into "3", "A" and "B". The first piece is the count and the last is what
    // follows the final separator, so only A is an entry. With a closing separator, as in the next
    // row, the last piece is empty and B is kept.
    QTest::newRow("3§A§B: last piece unused")
        << directoryReply("3" + SECTION + "A" + SECTION + "B") << true << true << QStringList{"A"};
    QTest::newRow("3§A§B§: count not checked")
        << directoryReply("3" + SECTION + "A" + SECTION + "B" + SECTION) << true << true
        << QStringList{"A", "B"};
    QTest::newRow("2§A§B§") << directoryReply("2" + SECTION + "A" + SECTION + "B" + SECTION) << true
                            << true << QStringList{"A", "B"};
    QTest::newRow("labels kept as sent")
        << directoryReply("2" + SECTION + "<b>Old</b> Course (private)" + SECTION + "\u00C5sa" +
                          SECTION)
        << true << true << QStringList{"<b>Old</b> Course (private)", "\u00C5sa"};
    QTest::newRow("no caret at all")
        << QStringLiteral("2") + SECTION + "A" + SECTION << false << false << QStringList();
    QTest::newRow("empty reply") << QString() << false << false << QStringList();
}

void TestPortalMessage::directoryList() {
    QFETCH(QString, reply);
    QFETCH(bool, readable);
    QFETCH(bool, found);
    QFETCH(QStringList, entries);
    const DirectoryList list = readDirectoryList(reply);
    QCOMPARE(list.readable, readable);
    QCOMPARE(list.found, found);
    QCOMPARE(list.entries, entries);
}

// However long the reply, the list keeps the first MAX_DIRECTORY_ENTRIES entries and
// counts the rest.
void TestPortalMessage::directoryListIsCapped_data() {
    QTest::addColumn<int>("listed");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("dropped");
    QTest::newRow("at the cap") << MAX_DIRECTORY_ENTRIES << "P" << MAX_DIRECTORY_ENTRIES << 0;
    QTest::newRow("one over") << MAX_DIRECTORY_ENTRIES + 1 << "P" << MAX_DIRECTORY_ENTRIES << 1;
    // Separators with nothing between them still count as entries, so the cap has to hold for
    // empty labels too, not just for long text.
    QTest::newRow("a run of separators")
        << 300000 << "" << MAX_DIRECTORY_ENTRIES << 300000 - MAX_DIRECTORY_ENTRIES;
}

void TestPortalMessage::directoryListIsCapped() {
    QFETCH(int, listed);
    QFETCH(QString, label);
    QFETCH(int, kept);
    QFETCH(int, dropped);
    QString listField = QString::number(listed) + SECTION;
    // Closing each label with a separator leaves an empty last piece. Without it the final label
    // would be the unused piece and the counts would be one short.
    for (int i = 0; i < listed; ++i)
        listField += label + SECTION;
    const DirectoryList list = readDirectoryList(directoryReply(listField));
    QVERIFY(list.found);
    QCOMPARE(list.entries.size(), kept);
    QCOMPARE(list.dropped, qsizetype(dropped));
    // The size check above guards first(), which needs a non-empty list. The comparison also shows
    // that the count piece was not taken as an entry.
    QCOMPARE(list.entries.first(), label);
}

void TestPortalMessage::fieldsAreBoundsChecked() {
    // Only the caret separates fields: the line break in front stays in field 0 and the semicolons
    // stay inside field 3.
    const QString reply = QStringLiteral("\r\nTopicGetRes^Topic^Course^C1;Old;^");
    QCOMPARE(field(reply, 0), QStringLiteral("\r\nTopicGetRes"));
    QCOMPARE(field(reply, 3), QStringLiteral("C1;Old;"));
    // An empty optional is not equal to any string, so this passes only if field 4 exists. The
    // same holds for field 0 of the empty reply below, which has one empty field and no second.
    QCOMPARE(field(reply, 4), QString()); // after the final "^": present and empty
    QVERIFY(!field(reply, 5));
    QVERIFY(!field(reply, -1));
    QVERIFY(!field(QStringLiteral("TopicGetRes^NotFound^"), 3));
    QCOMPARE(field(QString(), 0), QString());
    QVERIFY(!field(QString(), 1));
}

QTEST_GUILESS_MAIN(TestPortalMessage)
#include "tst_portal_message.moc"
