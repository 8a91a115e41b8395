// The golf bag: club order and rows, the club editor's distance and form, the order of a
// club's shots and its figures over shots stored in metres and in yards.
#include "rules/ClubBag.h"
#include "rules/ClubShots.h"

#include <QTest>
#include <limits>

using namespace ClubBag;
using namespace ClubShots;

namespace {
// Clubs written "name:distance", in the order the query gives them.
QList<ClubRow> clubs(const QStringList& written) {
    // The text after the first colon is the distance, kept as text. "E:" therefore gives an empty
    // distance, which the ordering has to cope with; model and manufacturer are the same for each
    // club.
    QList<ClubRow> rows;
    for (const QString& item : written) {
        const qsizetype colon = item.indexOf(QLatin1Char(':'));
        rows << ClubRow{item.left(colon), "M", "Acme", item.mid(colon + 1)};
    }
    return rows;
}

// Shots written "distance|unit", or "distance" with no unit; ids count up from 1.
QList<ShotEntry> shots(const QStringList& written) {
    // value(1) returns an empty text for a shot without a unit, where f[1] would be out of range.
    // The id is the list size before the shot is added, plus one, so the first shot gets 1 and a
    // higher id means a newer shot.
    QList<ShotEntry> list;
    for (const QString& item : written) {
        const QStringList f = item.split(QLatin1Char('|'));
        list << ShotEntry{list.size() + 1, "10:00  1/6/2024", f[0], f.value(1)};
    }
    return list;
}
} // namespace

class GolfBagTest : public QObject {
    Q_OBJECT
private slots:
    void clubOrder_data() {
        QTest::addColumn<QStringList>("queried");
        QTest::addColumn<QStringList>("listed");
        // Clubs go from the longest distance to the shortest, whatever order the query gave.
        QTest::newRow("text order put right")
            << QStringList{"A:90", "B:210", "C:150"} << QStringList{"B", "C", "A"};
        QTest::newRow("250, 90, 150")
            << QStringList{"D:250", "W:90", "I:150"} << QStringList{"D", "I", "W"};
        // Clubs of equal distance do not keep the query's order: A and B come out as B, A.
        // Replacing the sort by a stable one would give A, B, C and fail this row.
        QTest::newRow("ties as the exchange leaves them")
            << QStringList{"A:150", "B:150", "C:90"} << QStringList{"B", "A", "C"};
        QTest::newRow("fraction cut")
            << QStringList{"A:150", "B:150.9", "C:151"} << QStringList{"C", "B", "A"};
        // "abc" and the empty distance both count as 0, so they come after 10 but before -5, and
        // the tie between them turns X, E into E, X.
        QTest::newRow("no number counts 0")
            << QStringList{"X:abc", "E:", "P:10", "N:-5"} << QStringList{"P", "E", "X", "N"};
        QTest::newRow("empty bag") << QStringList{} << QStringList{};
    }
    // Checks two entry points against one expected order: orderClubs for ClubRow values and
    // orderClubRows for maps keyed by column name. They have to agree, ties included.
    void clubOrder() {
        QFETCH(QStringList, queried);
        QStringList names;
        for (const ClubRow& row : orderClubs(clubs(queried)))
            names << row.club;
        QTEST(names, "listed");

        // The rows as the database gives them come in the same order, whole.
        QList<QVariantMap> columns;
        for (const ClubRow& row : clubs(queried))
            columns << QVariantMap{
                {"club", row.club}, {"model", row.model}, {"distance", row.distance}};
        QStringList fromColumns;
        for (const QVariantMap& row : orderClubRows(columns)) {
            // Guards against a version that orders the clubs but loses or rebuilds the other
            // columns.
            QCOMPARE(row.value("model").toString(), QString("M"));
            fromColumns << row.value("club").toString();
        }
        QTEST(fromColumns, "listed");
    }

    void clubRows_data() {
        QTest::addColumn<QString>("club");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("manufacturer");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::newRow("metres") << "Driver"
                                << "X1"
                                << "Acme"
                                << "230"
                                << "m"
                                << "Driver ^ Acme X1 -- 230 m"
                                << "Distance in\nMeter";
        // The unit is only a label: 230 stays 230 in yards and is not converted.
        QTest::newRow("same number in yards") << "Driver"
                                              << "X1"
                                              << "Acme"
                                              << "230"
                                              << "y"
                                              << "Driver ^ Acme X1 -- 230 y"
                                              << "Distance in\nYards";
        // The separators are printed even around empty fields, which leaves three blanks between ^
        // and --.
        QTest::newRow("no name") << ""
                                 << ""
                                 << ""
                                 << "150"
                                 << "m"
                                 << " ^   -- 150 m"
                                 << "Distance in\nMeter";
        // Nothing is escaped or checked: a name that contains the separators, a null model and a
        // distance that is no number all go into the label as they are.
        QTest::newRow("stored as it is") << "Wedge ^ -- 2" << QString() << "Acme"
                                         << "abc"
                                         << "y"
                                         << "Wedge ^ -- 2 ^ Acme  -- abc y"
                                         << "Distance in\nYards";
    }
    void clubRows() {
        QFETCH(QString, club);
        QFETCH(QString, model);
        QFETCH(QString, manufacturer);
        QFETCH(QString, distance);
        QFETCH(QString, unit);
        QTEST(clubRowLabel({club, model, manufacturer, distance}, unit), "label");
        QTEST(distanceCaption(unit), "caption");
    }

    // The stepper's value and the slider's position are separate results: the slider ends at 500,
    // the value does not.
    void distanceStepper_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("steps"); // + - or s<value> for the slider
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("slider");
        QTest::newRow("new club") << 150 << "" << 150 << 150;
        QTest::newRow("loaded 230") << 230 << "" << 230 << 230;
        QTest::newRow("past the slider's end") << 500 << "+" << 501 << 500;
        // Showing 900 on the slider must not cut the club's distance to 500, or merely opening the
        // editor would change it.
        QTest::newRow("loaded beyond 500 stays") << 900 << "" << 900 << 500;
        // 501 goes down to 499, and from there the slider follows the value again.
        QTest::newRow("back under the end") << 501 << "--" << 499 << 499;
        QTest::newRow("not below 0") << 1 << "---" << 0 << 0;
        QTest::newRow("slider sets the distance") << 900 << "s320" << 320 << 320;
        // The slider sets 0, the minus is stopped at 0 and the plus gives 1. If the minus had gone
        // to -1, the result would be 0.
        QTest::newRow("then the stepper") << 150 << "s0-+" << 1 << 1;
        // The largest int stays as it is, since adding one to it would be undefined behaviour.
        QTest::newRow("no overflow")
            << std::numeric_limits<int>::max() << "+" << std::numeric_limits<int>::max() << 500;
    }
    void distanceStepper() {
        QFETCH(int, from);
        QFETCH(QString, steps);
        DistanceStepper stepper(from);
        for (qsizetype k = 0; k < steps.size(); ++k) {
            if (steps[k] == QLatin1Char('+')) stepper.increase();
            if (steps[k] == QLatin1Char('-')) stepper.decrease();
            if (steps[k] == QLatin1Char('s')) {
                // Collects the digits after the s: in "s320" end stops at 4 and the slider gets
                // 320.
                qsizetype end = k + 1;
                while (end < steps.size() && steps[end].isDigit())
                    ++end;
                stepper.setFromSlider(steps.mid(k + 1, end - k - 1).toInt());
                // Steps back by one because the loop's ++k follows. In "s0-+" end is 2, k becomes
                // 1 and the loop goes on with the minus at 2.
                k = end - 1;
            }
        }
        QTEST(stepper.value(), "value");
        QTEST(stepper.sliderPosition(), "slider");
    }

    void clubForms() {
        QCOMPARE(newClubForm("Acme"), (ClubForm{"", "", "Acme", 150}));
        // A null manufacturer compares equal to "", so the form holds no visible trace of it.
        QCOMPARE(newClubForm(QString()), (ClubForm{"", "", "", 150}));
        QCOMPARE(loadedClubForm(ClubRow{"Driver", "X1", "Acme", "230"}),
                 (ClubForm{"Driver", "X1", "Acme", 230}));
        // The stored text is turned into a whole number that is never negative in these cases:
        // 34.9 is cut to 34, while "abc" and "-5" both give 0. The ordering of clubs differs here,
        // as it ranks -5 below 0.
        QCOMPARE(loadedClubForm(ClubRow{"Putter", "", "", "34.9"}).distance, 34);
        QCOMPARE(loadedClubForm(ClubRow{"Old", "", "", "abc"}).distance, 0);
        QCOMPARE(loadedClubForm(ClubRow{"Odd", "", "", "-5"}).distance, 0);
        // No row: empty, 150, and no manufacturer offered.
        QCOMPARE(loadedClubForm(std::nullopt), (ClubForm{"", "", "", 150}));
        // The way back to storage writes the int distance as text again.
        QCOMPARE((ClubForm{"5 Iron", "T100", "Acme", 150}).toRow(),
                 (ClubRow{"5 Iron", "T100", "Acme", "150"}));
    }

    void shotOrder_data() {
        QTest::addColumn<QStringList>("queried");
        QTest::addColumn<QList<qint64>>("ids");
        // Compared as texts "98" would come before "212"; as numbers 212 leads.
        QTest::newRow("numbers, not texts") << QStringList{"98|m", "212|m"} << QList<qint64>{2, 1};
        // Blanks around a number are ignored and fractions are read, giving 212, 150, 99.5, 98.
        QTest::newRow("restored text among numbers")
            << QStringList{"150|y", "98|m", " 212 ", "99.5|m"} << QList<qint64>{3, 1, 4, 2};
        // 150 yards are about 137 metres and so shorter than 140 metres, yet they come first
        // because the unit plays no part in the order.
        QTest::newRow("mixed units by the bare number")
            << QStringList{"140|m", "150|y"} << QList<qint64>{2, 1};
        // Equal numbers are ordered by descending id, again without regard to the unit.
        QTest::newRow("equal: newest first")
            << QStringList{"120|m", "120|y", "120|m"} << QList<qint64>{3, 2, 1};
        // Both texts without a number fall behind the 5, and between themselves the higher id
        // leads.
        QTest::newRow("no number last") << QStringList{"abc", "5|m", "x"} << QList<qint64>{2, 3, 1};
    }
    void shotOrder() {
        QFETCH(QStringList, queried);
        QList<qint64> ids;
        for (const ShotEntry& shot : orderShots(shots(queried)))
            ids << shot.id;
        QTEST(ids, "ids");
    }

    // Each row shows the unit stored with its shot, so a list can mix metres and yards.
    void shotRow() {
        QCOMPARE(shotRowLabel({7, "14:05  3/7/2024", "212", "y"}),
                 QString("14:05  3/7/2024 - 212 y"));
    }

    void clubFigures_data() {
        QTest::addColumn<QStringList>("tracked");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("longest");
        QTest::addColumn<QString>("average");
        // With no shots there is no figure, shown as "---" and not as 0; this also keeps the
        // average from dividing by zero.
        QTest::newRow("no shots") << QStringList{} << "m"
                                  << "---"
                                  << "---";
        // The average is 302 / 3 = 100.67, cut to 100.
        QTest::newRow("100, 101, 101") << QStringList{"100|m", "101|m", "101|m"} << "m"
                                       << "101"
                                       << "100";
        QTest::newRow("yards shown in yards") << QStringList{"150|y", "151|y"} << "y"
                                              << "151"
                                              << "150";
        // The yard shot is converted first: 150 / 1.09361 is about 137.2 m, so the longest is 140
        // and the average, about 138.6, is cut to 138.
        QTest::newRow("150 y and 140 m in metres") << QStringList{"150|y", "140|m"} << "m"
                                                   << "140"
                                                   << "138";
        // The same shots the other way round: 140 m are about 153.1 y, so the metre shot is the
        // longest and the average is about 151.55.
        QTest::newRow("150 y and 140 m in yards") << QStringList{"150|y", "140|m"} << "y"
                                                  << "153"
                                                  << "151";
        // The longest is picked after conversion: 200 y are about 182.9 m and beat 180 m.
        QTest::newRow("the yard shot is the longest") << QStringList{"200|y", "180|m"} << "m"
                                                      << "182"
                                                      << "181";
        // A shot without a unit is taken to be in the shown unit, so 150 stays 150 yards and the
        // figures match the 150 y case above.
        QTest::newRow("no unit counts as shown") << QStringList{"150", "140|m"} << "y"
                                                 << "153"
                                                 << "151";
        QTest::newRow("restored text") << QStringList{"120.7|m", " 80|m"} << "m"
                                       << "120"
                                       << "100";
        // An unreadable distance counts as 0 and still counts as a shot: 100 / 2 = 50.
        QTest::newRow("no number counts 0") << QStringList{"abc|m", "100|m"} << "m"
                                            << "100"
                                            << "50";
        // The longest has a floor of 0, while the average has none and may be negative.
        QTest::newRow("longest never below 0") << QStringList{"-5|m"} << "m"
                                               << "0"
                                               << "-5";
        // The figure stops at the largest int, because converting a double beyond the int range is
        // undefined.
        QTest::newRow("huge stored value") << QStringList{"1e300|m", "1e300|m"} << "y"
                                           << "2147483647"
                                           << "2147483647";
    }
    void clubFigures() {
        QFETCH(QStringList, tracked);
        QFETCH(QString, shown);
        const ClubFigures figures = clubStatistics(shots(tracked), shown);
        QTEST(figureText(figures.longest), "longest");
        QTEST(figureText(figures.average), "average");
    }
};

QTEST_GUILESS_MAIN(GolfBagTest)
#include "tst_golf_bag.moc"
