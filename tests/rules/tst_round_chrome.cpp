// The hole bar's step and labels, the player tabs and the dot places.
#include "rules/RoundChrome.h"

#include <QTest>
#include <cmath>

// Qt Test keeps column values by meta type, so HoleValue has to be declared here, at global scope
// and before the class that uses it in addColumn.
Q_DECLARE_METATYPE(HoleValue)

class RoundChromeTest : public QObject {
    Q_OBJECT
private slots:
    void steppedHole_data() {
        QTest::addColumn<double>("hole");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("next");
        // The step is taken on a ring of 18 holes. The corrupt rows agree with bringing the hole
        // into 1 to 18 first: 40 becomes 18 and steps on to 1, 25 becomes 18 and steps back to 17,
        // and 0 and NaN start from hole 1.
        QTest::newRow("1 back wraps") << 1.0 << -1 << 18;
        QTest::newRow("18 on wraps") << 18.0 << 1 << 1;
        QTest::newRow("9 on goes to 10") << 9.0 << 1 << 10;
        QTest::newRow("5 back") << 5.0 << -1 << 4;
        QTest::newRow("corrupt 40 on") << 40.0 << 1 << 1;
        QTest::newRow("corrupt 25 back") << 25.0 << -1 << 17;
        QTest::newRow("corrupt 0 back") << 0.0 << -1 << 18;
        QTest::newRow("NaN on") << std::nan("") << 1 << 2;
    }
    void steppedHole() {
        QFETCH(double, hole);
        QFETCH(int, step);
        QTEST(RoundChrome::steppedHole(hole, step), "next");
    }

    void holeLabels_data() {
        QTest::addColumn<HoleValue>("par");
        QTest::addColumn<HoleValue>("index");
        QTest::addColumn<QString>("parText");
        QTest::addColumn<QString>("hcpText");
        QTest::newRow("stored texts") << HoleValue("4") << HoleValue("11") << "Par: 4"
                                      << "Hcp: 11";
        QTest::newRow("numbers") << HoleValue(3) << HoleValue(18) << "Par: 3"
                                 << "Hcp: 18";
        // One past the upper end on both values: par 6 and index 18 still show in other rows, par
        // 7 and index 19 turn into a dash. A zero, a text without a number and an unset value show
        // the same dash.
        QTest::newRow("par 7, index 19") << HoleValue("7") << HoleValue("19") << "Par: -"
                                         << "Hcp: -";
        QTest::newRow("zeros") << HoleValue(0) << HoleValue(0) << "Par: -"
                               << "Hcp: -";
        QTest::newRow("no numbers") << HoleValue("x") << HoleValue() << "Par: -"
                                    << "Hcp: -";
        QTest::newRow("par 6, index 1") << HoleValue("6") << HoleValue("1") << "Par: 6"
                                        << "Hcp: 1";
    }
    void holeLabels() {
        QFETCH(HoleValue, par);
        QFETCH(HoleValue, index);
        CourseData course;
        course.par = QList<HoleValue>(18, HoleValue(0));
        course.index = QList<HoleValue>(18, HoleValue(0));
        // Hole numbers start at 1 and the lists at 0, so hole 3 is entry 2. The other holes hold
        // 0, which shows as a dash, so a label read from a neighbouring hole fails the rows that
        // expect a number.
        course.par[2] = par;
        course.index[2] = index;
        QTEST(RoundChrome::parLabel(course, 3), "parText");
        QTEST(RoundChrome::hcpLabel(course, 3), "hcpText");
    }

    void holeLabelsOutsideTheLists() {
        CourseData course; // no par or index lists yet
        QCOMPARE(RoundChrome::parLabel(course, 1), QString("Par: -"));
        course.par = QList<HoleValue>(18, HoleValue(4));
        QCOMPARE(RoundChrome::parLabel(course, 19), QString("Par: -"));
        // Every hole has par 4 here, so the dash proves that NaN is refused and not read as hole
        // 1, unlike in steppedHole.
        QCOMPARE(RoundChrome::parLabel(course, std::nan("")), QString("Par: -"));
    }

    void playerTabLabels_data() {
        QTest::addColumn<int>("players");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("one: keys") << 1 << QStringList{"Ann Lee"};
        QTest::newRow("two: keys") << 2 << QStringList{"Ann Lee", "Bo Ek"};
        QTest::newRow("three: first names") << 3 << QStringList{"Ann", "Bo", "Cy"};
        QTest::newRow("four: first names") << 4 << QStringList{"Ann", "Bo", "Cy", "Di"};
        // A round has four player slots, so a count of 9 gives four labels and nothing is read
        // past the last slot.
        QTest::newRow("corrupt count") << 9 << QStringList{"Ann", "Bo", "Cy", "Di"};
    }
    void playerTabLabels() {
        QFETCH(int, players);
        RoundData round;
        const char* keys[] = {"Ann Lee", "Bo Ek", "Cy Roe", "Di Fox"};
        const char* first[] = {"Ann", "Bo", "Cy", "Di"};
        // All four slots are filled whatever the count, so the number of players alone decides how
        // many labels appear and whether they are keys or first names.
        for (int i = 0; i < 4; ++i) {
            round.player[i].playerName = keys[i];
            round.player[i].playerFirstName = first[i];
        }
        round.numberOfPlayers = players;
        QTEST(RoundChrome::playerTabLabels(round), "labels");
    }

    void dotPlaces() {
        // The values fit (i + 0.5) * 640 / count, the middle of equal shares of a width of 640.
        // With four dots the first is at 0.5 * 160 = 80 and the last at 3.5 * 160 = 560.
        QCOMPARE(RoundChrome::dotX(0, 4), 80.0);
        QCOMPARE(RoundChrome::dotX(3, 4), 560.0);
        QCOMPARE(RoundChrome::dotX(1, 3), 320.0);
        QCOMPARE(RoundChrome::dotX(1, 2), 480.0);
        QCOMPARE(RoundChrome::dotX(0, 1), 320.0);
    }
};

QTEST_GUILESS_MAIN(RoundChromeTest)
#include "tst_round_chrome.moc"
