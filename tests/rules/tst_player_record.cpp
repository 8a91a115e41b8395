// The player record of the portal and the editor's clean-up before a save.
#include "rules/PlayerRecord.h"

#include <QTest>

class PlayerRecordTest : public QObject {
    Q_OBJECT
private slots:
    // What the editor saves and sends for a typed gender and handicap.
    void editorCleanUp_data() {
        // The first two columns are what was typed, the next two what is stored, and ph is the
        // handicap in tenths as sent.
        QTest::addColumn<QString>("gender");
        QTest::addColumn<QString>("hcp");
        QTest::addColumn<QString>("savedGender");
        QTest::addColumn<QString>("savedHcp");
        QTest::addColumn<QString>("ph");
        QTest::newRow("18.8, f") << "f"
                                 << "18.8"
                                 << "f"
                                 << "18.8"
                                 << "188";
        QTest::newRow("4, m") << "m"
                              << "4"
                              << "m"
                              << "4"
                              << "40";
        // Upper-case F is stored in lower case. The tenths keep their sign: -1.2 gives -12.
        QTest::newRow("-1.2, F") << "F"
                                 << "-1.2"
                                 << "f"
                                 << "-1.2"
                                 << "-12";
        // Whatever is not f or F becomes m. An empty handicap stays empty in the store but is sent
        // as 0.
        QTest::newRow("empty, x") << "x"
                                  << ""
                                  << "m"
                                  << ""
                                  << "0";
        // A handicap that is no number is not refused: it is stored as typed and sent as the word
        // NaN.
        QTest::newRow("no number, empty gender") << ""
                                                 << "abc"
                                                 << "m"
                                                 << "abc"
                                                 << "NaN";
        // One comma is replaced and no more, so "1,," becomes "1.,", which is still no number.
        QTest::newRow("first comma only") << "m"
                                          << "1,,"
                                          << "m"
                                          << "1.,"
                                          << "NaN";
        QTest::newRow("comma decimal") << "M"
                                       << "12,5"
                                       << "m"
                                       << "12.5"
                                       << "125";
        // Nothing is trimmed: "f " is not f and becomes m, and the handicap keeps its blanks in
        // the store, though they do not disturb the tenths.
        QTest::newRow("blanks around") << "f "
                                       << " 7.5 "
                                       << "m"
                                       << " 7.5 "
                                       << "75";
    }
    void editorCleanUp() {
        QFETCH(QString, gender);
        QFETCH(QString, hcp);
        QTEST(PlayerRecord::genderAsSaved(gender), "savedGender");
        QFETCH(QString, savedHcp);
        QCOMPARE(PlayerRecord::handicapAsSaved(hcp), savedHcp);
        // The tenths are taken from the cleaned text. From the typed "12,5" they would be NaN
        // instead of 125.
        QTEST(PlayerRecord::tenths(savedHcp), "ph");
    }

    void buildPutsValuesInAsTheyStand() {
        // The values go in as first name, last name, gender, e-mail, phone, handicap. In the
        // record the handicap comes before the e-mail, so the two orders must not be mixed up.
        PlayerRecord::Player ann{"Ann", "Lee", "f", "", "", "18.8"};
        // An empty value still takes its place, which is why the record ends in "PP;;". The
        // positions hold the meaning for read().
        QCOMPARE(PlayerRecord::build(ann), QStringLiteral("PF;Ann;PL;Lee;PS;f;PH;188;PE;;PP;;"));
        QCOMPARE(ann.name(), QStringLiteral("Ann Lee"));
        PlayerRecord::Player blank;
        blank.hcp = QStringLiteral("18.8");
        // The blank between the names is put in even when both are empty, so name() is never an
        // empty text.
        QCOMPARE(blank.name(), QStringLiteral(" "));
    }

    // A received record, values by position; what a short record lacks is empty, and a
    // record without a name is not read at all.
    void read_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QStringList>("values"); // first, last, gender, e-mail, phone, hcp
        // PH arrives in tenths and is turned back: 188 becomes "18.8".
        QTest::newRow("whole") << "PF;Ann;PL;Lee;PS;f;PH;188;PE;a@b.c;PP;4711;" << true
                               << QStringList{"Ann", "Lee", "f", "a@b.c", "4711", "18.8"};
        // The gender is kept as sent, unlike in the editor's clean-up, so "F" stays upper case.
        QTest::newRow("gender as sent, empty PH")
            << "PF;Li;PL;Wu;PS;F;PH;;PE;;PP;;" << true << QStringList{"Li", "Wu", "F", "", "", "0"};
        QTest::newRow("PH no number") << "PF;Li;PL;Wu;PS;x;PH;abc;PE;;PP;;" << true
                                      << QStringList{"Li", "Wu", "x", "", "", "NaN"};
        QTest::newRow("no final ;") << "PF;Li;PL;Wu;PS;m;PH;188;PE;;PP;" << true
                                    << QStringList{"Li", "Wu", "m", "", "", "18.8"};
        QTest::newRow("negative, markup is text")
            << "PF;<b>Li</b>;PL;Wu;PS;m;PH;-12;PE;;PP;;" << true
            << QStringList{"<b>Li</b>", "Wu", "m", "", "", "-1.2"};
        // The values are the 2nd, 4th, 6th token and so on, whatever the keys between them say.
        QTest::newRow("keys not compared")
            << "a;Li;b;Wu;c;m;d;40;e;;f;;" << true << QStringList{"Li", "Wu", "m", "", "", "4"};
        QTest::newRow("no phone token") << "PF;Li;PL;Wu;PS;m;PH;1;PE;;PP" << true
                                        << QStringList{"Li", "Wu", "m", "", "", "0.1"};
        // A missing PH counts like an empty one and gives "0", while the missing texts stay empty.
        QTest::newRow("names only")
            << "PF;Li;PL;Wu" << true << QStringList{"Li", "Wu", "", "", "", "0"};
        QTest::newRow("first name only")
            << "PF;Li" << true << QStringList{"Li", "", "", "", "", "0"};
        // One of the two names is enough to make the record readable.
        QTest::newRow("last name only")
            << "PF;;PL;Wu;PS;f;" << true << QStringList{"", "Wu", "f", "", "", "0"};
        // Names of blanks and tabs count as no name, so the rest of the record does not matter.
        QTest::newRow("blank names") << "PF; ;PL;\t;PS;m;PH;188;PE;;PP;;" << false << QStringList();
        QTest::newRow("key only") << "PF" << false << QStringList();
        QTest::newRow("empty") << "" << false << QStringList();
    }
    void read() {
        QFETCH(QString, record);
        QFETCH(bool, readable);
        QFETCH(QStringList, values);
        const std::optional<PlayerRecord::Player> p = PlayerRecord::read(record);
        QCOMPARE(p.has_value(), readable);
        // An unreadable record has no values to compare, and reading through the empty optional
        // would be undefined.
        if (!p) return;
        // The extra brackets keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((QStringList{p->firstName, p->lastName, p->gender, p->email, p->phone, p->hcp}),
                 values);
    }

    void rowValuesFollowTheStoreStatement() {
        const PlayerRecord::Player p{"Ann", "Lee", "f", "e", "1", "2"};
        // The joined name comes first, then the six fields in the order of the struct.
        QCOMPARE(p.rowValues(), (QVariantList{"Ann Lee", "Ann", "Lee", "f", "e", "1", "2"}));
        // One placeholder for each of the seven values: adding a value to rowValues() calls for
        // another ? in the statement.
        QCOMPARE(PlayerRecord::STORE_SQL.count(QLatin1Char('?')), 7);
    }
};

QTEST_GUILESS_MAIN(PlayerRecordTest)
#include "tst_player_record.moc"
