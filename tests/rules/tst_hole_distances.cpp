// The current hole's points: which are taken, how they are signed, how far they are and
// in which order they stand.
#include "objects/RoundData.h"
#include "rules/HoleDistances.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace HoleDistances;

namespace {
// NaN marks a coordinate or distance that is not set. It compares unequal even to itself, so a
// result that should be NaN is checked with std::isnan.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// The hole number counts from 0 while RoundData::currentHole counts from 1, so point(0, ...)
// belongs to the round's hole 1. The hemisphere letters and the description keep their defaults; a
// test that needs them sets them on the returned point.
CourseCoordinates point(int hole, const QString& object, double lat = 0, double lon = 0) {
    CourseCoordinates p;
    p.coordinateHoleNumber = hole;
    p.coordinateObject = object;
    p.coordinateLat = lat;
    p.coordinateLong = lon;
    return p;
}

// A round whose course holds the given points, on the given hole.
RoundData roundWith(const QList<CourseCoordinates>& points, double currentHole) {
    RoundData round;
    for (int k = 0; k < points.size(); ++k)
        round.course.courseCoords[k] = points[k];
    // The count goes with the slots just filled, because FindHoleCoordinates reads no slot at or
    // past it. A point added to the array later stays out of reach until the count is raised too.
    round.course.numberOfCoordinates = static_cast<int>(points.size());
    round.currentHole = currentHole;
    return round;
}

QStringList objects(const QList<CourseCoordinates>& points) {
    QStringList names;
    for (const auto& p : points)
        names << p.coordinateObject;
    return names;
}

// Points named by their object, each with the distance given ("nan" for none).
QList<CourseCoordinates> pointsAt(const QStringList& namesAndDistances) {
    QList<CourseCoordinates> points;
    for (const QString& item : namesAndDistances) {
        const QStringList parts = item.split(QLatin1Char('='));
        CourseCoordinates p = point(0, parts[0]);
        p.distance = parts[1] == QLatin1String("nan") ? NaN : parts[1].toDouble();
        points << p;
    }
    return points;
}
} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to build its rows. The names in QFETCH and QTEST must match the column names, and each row
// must stream its values in column order with the column's exact type.
class HoleDistancesTest : public QObject {
    Q_OBJECT
private slots:
    void distances_data() {
        QTest::addColumn<double>("lat1");
        QTest::addColumn<double>("lon1");
        QTest::addColumn<double>("lat2");
        QTest::addColumn<double>("lon2");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("whole"); // -1: no distance
        // Expected values are cut, not rounded. A hundredth of a degree is about 1113.17 m or
        // 1217.38 yards, giving 1113 and 1217; these rows would pass with rounding too, but 0.001
        // degrees, about 121.7 yards, must give 121 in calculateDistances.
        QTest::newRow("on the point") << 51.5 << -0.12 << 51.5 << -0.12 << METER << 0;
        QTest::newRow("0.01 deg north, metres") << 0.0 << 0.0 << 0.01 << 0.0 << METER << 1113;
        QTest::newRow("0.01 deg north, yards") << 0.0 << 0.0 << 0.01 << 0.0 << YARD << 1217;
        QTest::newRow("back the other way") << 0.01 << 0.0 << 0.0 << 0.0 << METER << 1113;
        QTest::newRow("along the equator") << 0.0 << 0.0 << 0.0 << 0.01 << METER << 1113;
        // A degree of longitude shrinks with the cosine of the latitude: 0.001 degrees is about
        // 111.3 m at the equator, but at 33.9 degrees south only about 111.3 * 0.83 = 92.4 m.
        QTest::newRow("southern, short") << -33.9 << 18.4 << -33.9 << 18.401 << METER << 92;
        QTest::newRow("antipode") << 0.0 << 0.0 << 0.0 << 180.0 << METER << 20037077;
        // A NaN or infinite coordinate on either side must give an empty result, not a number that
        // could pass for a real distance.
        QTest::newRow("device not set") << NaN << NaN << 0.01 << 0.0 << METER << -1;
        QTest::newRow("point not set") << 0.0 << 0.0 << NaN << 0.0 << YARD << -1;
        QTest::newRow("infinite") << 0.0 << 0.0 << std::numeric_limits<double>::infinity() << 0.0
                                  << METER << -1;
    }
    void distances() {
        QFETCH(double, lat1);
        QFETCH(double, lon1);
        QFETCH(double, lat2);
        QFETCH(double, lon2);
        QFETCH(double, factor);
        QFETCH(int, whole);
        // The result is an optional, so "no distance" stays apart from a true distance of 0. When
        // a value turns up where none is expected, the failure message prints it.
        const auto got = wholeDistance(lat1, lon1, lat2, lon2, factor);
        if (whole < 0)
            QVERIFY2(!got, qPrintable(QString::number(got.value_or(0))));
        else
            QCOMPARE(got, std::optional<int>(whole));
    }

    // The raw distance keeps its fraction; cutting it to a whole number is left to wholeDistance,
    // which gives 1113 for the same two points.
    void distanceIsNotRounded() {
        const double d = distanceBetweenCoordinates(0, 0, 0.01, 0, METER);
        QVERIFY(d > 1113.17 && d < 1113.18);
    }

    // An upper-case S or W makes the coordinate negative whatever sign it had, so -33.5 with S
    // stays -33.5 instead of flipping to positive. N, E, lower-case letters and empty letters
    // leave the value as it is.
    void signRule_data() {
        QTest::addColumn<double>("lat");
        QTest::addColumn<QString>("ns");
        QTest::addColumn<double>("lon");
        QTest::addColumn<QString>("ew");
        QTest::addColumn<double>("signedLat");
        QTest::addColumn<double>("signedLon");
        QTest::newRow("S positive") << 33.5 << "S" << 18.4 << "E" << -33.5 << 18.4;
        QTest::newRow("S already negative") << -33.5 << "S" << 18.4 << "E" << -33.5 << 18.4;
        QTest::newRow("lower-case s") << 33.5 << "s" << 18.4 << "E" << 33.5 << 18.4;
        QTest::newRow("N negative kept") << -33.5 << "N" << 18.4 << "E" << -33.5 << 18.4;
        QTest::newRow("W positive") << 51.5 << "N" << 0.12 << "W" << 51.5 << -0.12;
        QTest::newRow("W already negative") << 51.5 << "N" << -0.12 << "W" << 51.5 << -0.12;
        QTest::newRow("lower-case w") << 51.5 << "N" << 0.12 << "w" << 51.5 << 0.12;
        QTest::newRow("no letters") << 33.5 << "" << 0.12 << "" << 33.5 << 0.12;
        QTest::newRow("S and W") << 34.6 << "S" << 58.4 << "W" << -34.6 << -58.4;
    }
    void signRule() {
        QFETCH(double, lat);
        QFETCH(QString, ns);
        QFETCH(double, lon);
        QFETCH(QString, ew);
        CourseCoordinates p = point(0, "green", lat, lon);
        p.coordinateLatNS = ns;
        p.coordinateLongEW = ew;
        const RoundData round = roundWith({p}, 1);
        const auto found = FindHoleCoordinates(round);
        QCOMPARE(found.size(), 1);
        QTEST(found[0].coordinateLat, "signedLat");
        QTEST(found[0].coordinateLong, "signedLon");
        // Only the copy is signed.
        QCOMPARE(round.course.courseCoords[0].coordinateLat, lat);
        QCOMPARE(round.course.courseCoords[0].coordinateLong, lon);
    }

    void holePoints_data() {
        QTest::addColumn<double>("hole");
        QTest::addColumn<QStringList>("expected");
        // Points keep their order in the record even when other holes lie between them: here slots
        // 0, 2 and 6 are taken.
        QTest::newRow("hole 1, apart in the record") << 1.0 << QStringList{"tee", "green", "pin"};
        QTest::newRow("hole 2") << 2.0 << QStringList{"bunker", "water"};
        // An "other" point is named by its description. If that is empty the name becomes empty as
        // well; it does not fall back to "other".
        QTest::newRow("other takes the description") << 3.0 << QStringList{"pond", ""};
        QTest::newRow("hole past the course") << 10.0 << QStringList{};
        QTest::newRow("point past the count is not read") << 4.0 << QStringList{};
    }
    void holePoints() {
        QFETCH(double, hole);
        CourseCoordinates other = point(2, "other");
        other.coordinateDescription = "pond";
        CourseCoordinates bare = point(2, "other"); // no description
        CourseCoordinates stale = point(0, "pin");
        stale.distance = 250; // a point of the course never carries its distance over
        RoundData round = roundWith({point(0, "tee"), point(1, "bunker"), point(0, "green"), other,
                                     point(1, "water"), bare, stale},
                                    hole);
        // roundWith filled slots 0 to 6 and set the count to 7, so slot 7 is the first one beyond
        // it. Its hole number 3 would match current hole 4 if the count were ignored.
        round.course.courseCoords[7] = point(3, "beyond the count");
        const auto found = FindHoleCoordinates(round);
        QTEST(objects(found), "expected");
        for (const auto& p : found)
            QCOMPARE(p.distance, 0.0);
    }

    void holePointsAreCapped() {
        QList<CourseCoordinates> points;
        for (int k = 0; k < 45; ++k)
            points << point(0, QString::number(k));
        RoundData round = roundWith(points, 1);
        const auto found = FindHoleCoordinates(round);
        // 45 points match but the cap is 40. The first 40 in record order are kept, named "0" to
        // "39", and the rest are dropped.
        QCOMPARE(found.size(), MAX_HOLE_POINTS);
        QCOMPARE(found.first().coordinateObject, QString("0"));
        QCOMPARE(found.last().coordinateObject, QString("39"));

        // A count beyond the 400 slots reads no further than the slots.
        round.course.numberOfCoordinates = 100000;
        // No point lies on hole 2, so the cap of 40 cannot end the search early and the bound on
        // the slots is what has to stop it.
        round.currentHole = 2;
        QCOMPARE(FindHoleCoordinates(round).size(), 0);
        // A negative count is treated as no points, although hole 1 still has 45 of them in the
        // array.
        round.course.numberOfCoordinates = -3;
        round.currentHole = 1;
        QCOMPARE(FindHoleCoordinates(round).size(), 0);
    }

    void farthestFirst_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        // Equal distances need not keep their input order: A and B swap here, yet four equal
        // points stay put below. A stable sort would give A, B, C and fail this row, so the
        // sorting method cannot be exchanged freely.
        QTest::newRow("ties as the exchange leaves them")
            << QStringList{"A=5", "B=5", "C=1"} << QStringList{"B", "A", "C"};
        QTest::newRow("rising input")
            << QStringList{"A=1", "B=3", "C=2"} << QStringList{"B", "C", "A"};
        QTest::newRow("all equal stay")
            << QStringList{"A=7", "B=7", "C=7", "D=7"} << QStringList{"A", "B", "C", "D"};
        // Comparisons with NaN are false, so a plain "greater than" does not place such a point
        // reliably. It has to come after a point at distance 0.
        QTest::newRow("no distance last")
            << QStringList{"A=nan", "B=3", "C=0"} << QStringList{"B", "C", "A"};
        QTest::newRow("one point") << QStringList{"A=9"} << QStringList{"A"};
        QTest::newRow("none") << QStringList{} << QStringList{};
    }
    void farthestFirst() {
        QFETCH(QStringList, before);
        auto points = pointsAt(before);
        SortCoordinates(points);
        QTEST(objects(points), "after");
    }

    void calculateDistances() {
        QList<CourseCoordinates> points{point(0, "near", 0.001, 0), point(0, "far", 0.01, 0),
                                        point(0, "unset", NaN, 0), point(0, "here", 0, 0)};
        // One call fills in the distances and sorts the list in place. The input is deliberately
        // out of order, so the checks below read the points at their new positions.
        QVERIFY(CalculateDistances(points, 0, 0, YARD));
        QCOMPARE(objects(points), (QStringList{"far", "near", "here", "unset"}));
        QCOMPARE(points[0].distance, 1217.0);
        QCOMPARE(points[1].distance, 121.0);
        QCOMPARE(points[2].distance, 0.0);
        QVERIFY(std::isnan(points[3].distance));

        // A fix without coordinates is no position: the list stays as it was.
        const auto kept = objects(points);
        // The unit differs from the first call on purpose: a recalculation in metres would turn
        // 1217 into 1113, so the last check shows that the distances were left alone as well as
        // the order.
        QVERIFY(!CalculateDistances(points, NaN, NaN, METER));
        QCOMPARE(objects(points), kept);
        QCOMPARE(points[0].distance, 1217.0);
    }
};

// The guiless main starts a core application without a window system. The moc file must be
// included below it because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(HoleDistancesTest)
#include "tst_hole_distances.moc"
