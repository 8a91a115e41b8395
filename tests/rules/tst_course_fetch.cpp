// The fetch of one course: the message a tapped label sends and the row its reply gives.
#include "TestData.h"
#include "rules/CourseFetch.h"

#include <QTest>

// Checks both ends of fetching a course, without any network. Going out, a label and a user number
// become a request text, sent as that user or as Public depending on the private mark. Coming
// back, the reply text becomes a name and the text to store, or no value at all when it holds no
// course. The last test runs a full record from data files through the same reading step.
class CourseFetchTest : public QObject {
    Q_OBJECT
private slots:
    void privateLabels_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("message");
        const QString user = QStringLiteral("4712345678");
        const QString asUser = "Subscriber^" + user + "^M2T^TopicGetReq^Topic^Course^TopicId^";
        const QString asPublic = "Subscriber^Public^M2T^TopicGetReq^Topic^Course^TopicId^";
        QTest::newRow("private") << "Old Course (private)" << asUser + "Old Course^";
        // The mark and the blank before it are both removed from the topic.
        QTest::newRow("mark first: public")
            << "(private) Old Course" << asPublic + "(private) Old Course^";
        QTest::newRow("twice: only the first goes")
            << "Old Course (private) (private)" << asUser + "Old Course (private)^";
        // Two separate checks meet here: the mark alone, past the start of the label, selects the
        // user, but what gets removed includes the leading blank. Without that blank the name is
        // sent unchanged.
        QTest::newRow("no blank before the mark") << "Old(private)" << asUser + "Old(private)^";
        QTest::newRow("plain") << "Old Course" << asPublic + "Old Course^";
        QTest::newRow("mark in the middle") << "Old (private) Course" << asUser + "Old Course^";
    }
    void privateLabels() {
        QFETCH(QString, label);
        QTEST(CourseFetch::message(label, QStringLiteral("4712345678")), "message");
    }

    void readReply_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("data");
        QTest::newRow("a course") << "\r\nTopicGetRes^Topic^Course^C1;Lindmora;C5;18;^" << true
                                  << "Lindmora"
                                  << "TopicGetRes^Topic^Course^C1;Lindmora;C5;18;^";
        // The stored text loses its first apostrophe, the one in A'b, and so keeps both in the
        // name. The name on its own loses its first one, giving OHara's Links.
        QTest::newRow("first apostrophe of each goes")
            << "\r\nA'b^x^y^C1;O'Hara's Links;C5;18;^" << true << "OHara's Links"
            << "Ab^x^y^C1;O'Hara's Links;C5;18;^";
        QTest::newRow("name only") << "\r\nR^T^C^C1;Old^" << true << "Old"
                                   << "R^T^C^C1;Old^";
        QTest::newRow("not found") << "\r\nTopicGetRes^NotFound^" << false << ""
                                   << "";
        QTest::newRow("empty") << "" << false << ""
                               << "";
        // Field 3 exists, but without a semicolon there is no second item to take as the name.
        QTest::newRow("field 3 without a semicolon")
            << "\r\nTopicGetRes^Topic^Course^C1 Old^" << false << ""
            << "";
        QTest::newRow("field 3 last, empty") << "\r\nTopicGetRes^Topic^Course^" << false << ""
                                             << "";
    }
    void readReply() {
        QFETCH(QString, reply);
        QFETCH(bool, stored);
        const std::optional<CourseFetch::Course> course = CourseFetch::read(reply);
        QCOMPARE(course.has_value(), stored);
        // Rows that expect no course end here; reading name or data from an empty optional is
        // undefined.
        if (!course) return;
        QTEST(course->name, "name");
        QTEST(course->data, "data");
    }

    // A whole course record kept in a data file with the row its reply gives: the name on
    // the first line, the stored text after it.
    void readRecord_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("row");
        const QString herons = QStringLiteral("course_rows/herons_bluff_links");
        QTest::newRow("apostrophe in the name")
            << TestData::text(herons + ".record") << TestData::text(herons + ".row");
    }
    void readRecord() {
        QFETCH(QString, record);
        QFETCH(QString, row);
        // Guards the data files: with an empty record or a row lacking its line break, the
        // comparison below would prove little.
        QVERIFY(!record.isEmpty() && row.contains(QLatin1Char('\n')));
        const std::optional<CourseFetch::Course> course =
            CourseFetch::read("\r\nTopicGetRes^Topic^Course^" + record + "^");
        QVERIFY(course);
        // The .row file must hold the full stored text, with the leading reply fields and the
        // closing ^, not just the record.
        QCOMPARE(course->name + "\n" + course->data, row);
    }
};

QTEST_GUILESS_MAIN(CourseFetchTest)
#include "tst_course_fetch.moc"
