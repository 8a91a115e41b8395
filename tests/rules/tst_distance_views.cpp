// What the distance screen shows: the point rows with their icons, the green view's three
// distances, the hole bar's labels, the unit button and the position requests.
#include "objects/CourseData.h"
#include "rules/DistanceViews.h"
#include "rules/HoleDistances.h"
#include "rules/PositionRequests.h"
#include "rules/RoundChrome.h"

#include <QTest>
#include <limits>

using namespace DistanceViews;

// QTest keeps column values as QVariant, so a type used with addColumn and QFETCH has to be known
// to the metatype system. The macro specialises a template and therefore stands at global scope,
// outside the unnamed namespace below.
Q_DECLARE_METATYPE(HoleValue)
Q_DECLARE_METATYPE(PositionRequests::Event)

namespace {
// Plays the part of "no value" in the double columns: no distance, hole not set, nothing stored.
// It is unequal even to itself, so code that looks for it must use std::isnan and not ==.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Points written "object/on-object/distance", farthest first as the list stands.
QList<CourseCoordinates> points(const QString& written) {
    // Each item needs all three parts, because f[0] to f[2] are read without a length check.
    // "green/back/171" becomes a point with object green, position back and distance 171; the side
    // stays unset.
    QList<CourseCoordinates> list;
    // Skipping empty parts makes "" give an empty list. Without it the empty text would yield one
    // empty item, and f[1] would be out of range.
    for (const QString& item : written.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList f = item.split(QLatin1Char('/'));
        CourseCoordinates p;
        p.coordinateObject = f[0];
        p.coordinateOnObject = f[1];
        p.distance = f[2] == QLatin1String("nan") ? NaN : f[2].toDouble();
        list << p;
    }
    return list;
}

// Turns an absent figure into "-" so that one text column can hold both cases. A distance of 0
// still prints "0" and is not mistaken for a missing one.
QString figure(std::optional<int> value) {
    return value ? QString::number(*value) : QStringLiteral("-");
}
} // namespace

// QTest runs a slot once for each row filled in by the slot of the same name with _data added. The
// pairing goes by name alone, so the two must be renamed together; a slot without such a partner
// runs once.
class DistanceViewsTest : public QObject {
    Q_OBJECT
private slots:
    void icons_data() {
        QTest::addColumn<QString>("on");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("icon");
        QTest::newRow("front left") << "front"
                                    << "left"
                                    << "front_left";
        QTest::newRow("front middle") << "front"
                                      << "middle"
                                      << "front";
        QTest::newRow("front right") << "front"
                                     << "right"
                                     << "front_right";
        // The center position has an icon of its own only for the middle; left and right borrow
        // the front ones.
        QTest::newRow("center left") << "center"
                                     << "left"
                                     << "front_left";
        QTest::newRow("center middle") << "center"
                                       << "middle"
                                       << "center";
        QTest::newRow("center right") << "center"
                                      << "right"
                                      << "front_right";
        // A side that matches nothing gives an empty icon name, not the plain icon of the
        // position.
        QTest::newRow("center, no side") << "center"
                                         << ""
                                         << "";
        QTest::newRow("back left") << "back"
                                   << "left"
                                   << "back_left";
        QTest::newRow("back middle") << "back"
                                     << "middle"
                                     << "back";
        QTest::newRow("back right") << "back"
                                    << "right"
                                    << "back_right";
        // Matching is case-sensitive for the side here and for the position in "capital Front"
        // below.
        QTest::newRow("back, odd side") << "back"
                                        << "Left"
                                        << "";
        // "middle" is a side, so as a position it finds no icon even though the side "left" is a
        // known one.
        QTest::newRow("other position") << "middle"
                                        << "left"
                                        << "";
        QTest::newRow("capital Front") << "Front"
                                       << "middle"
                                       << "";
    }
    void icons() {
        QFETCH(QString, on);
        QFETCH(QString, side);
        CourseCoordinates p;
        p.coordinateOnObject = on;
        p.coordinateSideFW = side;
        // QTEST compares the result with the named column of the current row, which is why that
        // column needs no QFETCH.
        QTEST(FindCoordinateImage(p), "icon");
    }

    // The two row builders differ on purpose: the first rows put the object first and show 0
    // whatever the distance is, while the update rows put the distance first and the object in
    // capitals.
    void rowTexts_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<double>("distance");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("firstRow");
        QTest::addColumn<QString>("updateRow");
        QTest::newRow("green") << "green" << 152.0 << "m"
                               << "green - 0 m"
                               << "152 m - GREEN";
        QTest::newRow("yards") << "Bunker" << 87.0 << "y"
                               << "Bunker - 0 y"
                               << "87 y - BUNKER";
        // Just the first "l." is taken out, so the second one survives. It goes before the
        // capitals are made, as the update row shows: "WATER L.CARRY".
        QTest::newRow("first l. only") << "l.water l.carry" << 0.0 << "m"
                                       << "water l.carry - 0 m"
                                       << "0 m - WATER L.CARRY";
        // The "l." need not stand at the start of the name; it is cut from the middle of a word as
        // well.
        QTest::newRow("l. inside") << "dogl.eg" << 5.0 << "m"
                                   << "dogeg - 0 m"
                                   << "5 m - DOGEG";
        QTest::newRow("empty object") << "" << 12.0 << "y"
                                      << " - 0 y"
                                      << "12 y - ";
        // A missing distance becomes "---" and the unit is dropped with it. The first row is
        // unaffected because it prints 0 in any case.
        QTest::newRow("no distance") << "green" << NaN << "m"
                                     << "green - 0 m"
                                     << "--- - GREEN";
    }
    void rowTexts() {
        QFETCH(QString, object);
        QFETCH(double, distance);
        QFETCH(QString, unit);
        CourseCoordinates p;
        p.coordinateObject = object;
        p.coordinateOnObject = "back";
        p.coordinateSideFW = "right";
        p.distance = distance;
        const auto first = firstRows({p}, unit);
        const auto update = DisplayDistances({p}, unit);
        // value(0) returns a default row when the list is empty, so a builder that yields nothing
        // fails the comparison instead of reading past the end.
        QTEST(first.value(0).text, "firstRow");
        QTEST(update.value(0).text, "updateRow");
        // Position and side are the same in each data row, so the icon must be back_right for both
        // builders whatever the object, distance or unit.
        QCOMPARE(first.value(0).icon, QString("back_right"));
        QCOMPARE(update.value(0).icon, QString("back_right"));
    }

    // Rows are neither grouped nor merged by object: the two green points stay apart with the
    // bunker between them. An empty list gives no rows at all, not a placeholder.
    void rowsKeepTheListOrder() {
        const auto list = points("green/back/171;bunker/front/150;green/front/140");
        QStringList texts;
        for (const auto& row : DisplayDistances(list, "m"))
            texts << row.text;
        QCOMPARE(texts, (QStringList{"171 m - GREEN", "150 m - BUNKER", "140 m - GREEN"}));
        QVERIFY(DisplayDistances({}, "m").isEmpty());
        QVERIFY(firstRows({}, "m").isEmpty());
    }

    void greenView_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QString>("back");
        // Without a centre point the centre is the mean of front and back, cut to a whole number:
        // (140 + 171) / 2 = 155.5 gives 155.
        QTest::newRow("centre from front and back")
            << "green/back/171;green/front/140" << true << "140"
            << "155"
            << "171";
        // The mean would be 155 here, but a measured centre of 150 takes precedence.
        QTest::newRow("centre point wins over the mean")
            << "green/back/171;green/center/150;green/front/140" << true << "140"
            << "150"
            << "171";
        // 15 / 2 = 7.5 is cut to 7, not rounded to 8.
        QTest::newRow("odd sum cut") << "green/back/10;green/front/5" << true << "5"
                                     << "7"
                                     << "10";
        // A front distance of 0 is still shown, yet no mean is made from it; otherwise the centre
        // would read 15.
        QTest::newRow("standing on the front") << "green/back/30;green/front/0" << true << "0"
                                               << "-"
                                               << "30";
        // The mean needs both ends, so with the back missing the centre stays empty too.
        QTest::newRow("no back") << "green/front/140" << true << "140"
                                 << "-"
                                 << "-";
        // The mean follows the front that is shown: (120 + 171) / 2 = 145.5 gives 145. Using 131
        // would have given 151.
        QTest::newRow("nearest of two fronts")
            << "green/back/171;green/front/131;green/front/120" << true << "120"
            << "145"
            << "171";
        // The object must be exactly "green": the bunker's front and the capitalised Green both
        // leave the figures empty. The picture is shown all the same, since it depends on there
        // being points and not on green ones.
        QTest::newRow("no green point") << "bunker/front/200;Green/back/90" << true << "-"
                                        << "-"
                                        << "-";
        // The point without a distance comes last, after the 140, and must neither replace it nor
        // spoil the mean.
        QTest::newRow("front without distance ignored")
            << "green/back/171;green/front/140;green/front/nan" << true << "140"
            << "155"
            << "171";
        QTest::newRow("other position ignored") << "green/left/100" << true << "-"
                                                << "-"
                                                << "-";
        // An empty list is the case that hides the picture.
        QTest::newRow("no points") << "" << false << "-"
                                   << "-"
                                   << "-";
    }
    void greenView() {
        QFETCH(QString, list);
        // The unit is yards, yet the expected figures are the distances of the list as written:
        // nothing is converted here.
        const GreenPlot plot = PlotCoordinates(points(list), QStringLiteral("y"));
        QTEST(plot.pictureShown, "picture");
        QTEST(figure(plot.front), "front");
        QTEST(figure(plot.centre), "centre");
        QTEST(figure(plot.back), "back");
    }

    void holeBarLabels_data() {
        QTest::addColumn<HoleValue>("par");
        QTest::addColumn<HoleValue>("index");
        QTest::addColumn<double>("hole");
        QTest::addColumn<QString>("parLabel");
        QTest::addColumn<QString>("hcpLabel");
        QTest::newRow("numbers") << HoleValue(4) << HoleValue(7) << 2.0 << "Par: 4"
                                 << "Hcp: 7";
        // Values may be held as text. Together with the next rows this marks the range: par 5 and
        // index 18 are accepted, par 7 and index 19 are not.
        QTest::newRow("record text") << HoleValue("5") << HoleValue("18") << 2.0 << "Par: 5"
                                     << "Hcp: 18";
        // The value is read as a number just for the check and then printed untouched, so "3.0"
        // keeps its fraction and " 1" its blank, which makes two blanks after the colon.
        QTest::newRow("shown as held") << HoleValue("3.0") << HoleValue(" 1") << 2.0 << "Par: 3.0"
                                       << "Hcp:  1";
        QTest::newRow("par 7, index 19") << HoleValue(7) << HoleValue(19) << 2.0 << "Par: -"
                                         << "Hcp: -";
        QTest::newRow("zero") << HoleValue(0) << HoleValue(0) << 2.0 << "Par: -"
                              << "Hcp: -";
        QTest::newRow("not a number") << HoleValue("x") << HoleValue() << 2.0 << "Par: -"
                                      << "Hcp: -";
        // Hole 10 would be entry 9, one past the last entry of the nine-hole course, and must end
        // in a dash and not in an out-of-range read.
        QTest::newRow("hole past the list") << HoleValue(4) << HoleValue(7) << 10.0 << "Par: -"
                                            << "Hcp: -";
        // An unset hole is tested with par and index that are valid, so the dash can come from the
        // hole alone.
        QTest::newRow("hole not set") << HoleValue(4) << HoleValue(7) << NaN << "Par: -"
                                      << "Hcp: -";
    }
    void holeBarLabels() {
        QFETCH(HoleValue, par);
        QFETCH(HoleValue, index);
        QFETCH(double, hole);
        CourseData course; // a nine-hole course: entries 0 to 8
        // The other holes get valid values as well, so reading a neighbouring entry would print a
        // wrong number, such as "Hcp: 3" where "Hcp: 7" is expected.
        for (int k = 0; k < 9; ++k) {
            course.par << HoleValue(3);
            course.index << HoleValue(k + 1);
        }
        // Holes count from 1 and entries from 0: entry 1 is the hole 2 that most rows ask for.
        course.par[1] = par;
        course.index[1] = index;
        QTEST(RoundChrome::parLabel(course, hole), "parLabel");
        QTEST(RoundChrome::hcpLabel(course, hole), "hcpLabel");
        // A fresh course is checked with hole 1 because even the first hole has no entry in it.
        QCOMPARE(RoundChrome::parLabel(CourseData(), 1), QString("Par: -")); // before any reset
    }

    void holeSteps_data() {
        QTest::addColumn<double>("hole");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("after");
        // Steps go round a ring of 18: forward from 18 leads to 1, and the next row goes back from
        // 1 to 18. The turn of nine, 9 to 10, is no boundary.
        QTest::newRow("> on 18") << 18.0 << 1 << 1;
        QTest::newRow("< on 1") << 1.0 << -1 << 18;
        QTest::newRow("> on 9") << 9.0 << 1 << 10;
        QTest::newRow("< on 10") << 10.0 << -1 << 9;
        // An unset hole steps as if hole 1 were showing, so one step forward gives 2.
        QTest::newRow("> from nothing") << NaN << 1 << 2;
    }
    void holeSteps() {
        QFETCH(double, hole);
        QFETCH(int, step);
        QTEST(RoundChrome::steppedHole(hole, step), "after");
    }

    void unitButton_data() {
        QTest::addColumn<int>("stored"); // -1 absent, 0 false (yards), 1 true (metres)
        QTest::addColumn<bool>("storeMetres");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("button");
        // The choice describes the unit after the press: stored metres become false, with the
        // yards per metre as factor. The small letter is for texts, the capital for the button.
        QTest::newRow("metres to yards") << 1 << false << 1.09361 << "y"
                                         << "Y";
        QTest::newRow("yards to metres") << 0 << true << 1.0 << "m"
                                         << "M";
        // With nothing stored the press acts as if metres were in force and therefore leads to
        // yards.
        QTest::newRow("nothing stored") << -1 << false << 1.09361 << "y"
                                        << "Y";
    }
    void unitButton() {
        QFETCH(int, stored);
        // Maps the column's -1 to an empty optional, since an absent setting must be told apart
        // from a stored false.
        const UnitChoice choice =
            toggledUnit(stored < 0 ? std::nullopt : std::optional<bool>(stored == 1));
        QTEST(choice.storedMetres, "storeMetres");
        QTEST(choice.factor, "factor");
        QTEST(choice.label, "label");
        QTEST(choice.buttonLabel, "button");
    }

    void positionRequests_data() {
        using PositionRequests::Event;
        QTest::addColumn<Event>("event");
        QTest::addColumn<double>("stored"); // NaN: nothing stored
        QTest::addColumn<int>("interval");  // -1: no request
        // The interval is in milliseconds. Building the screen asks for 1000 even though 9 seconds
        // are stored; the stored value counts for position updates only.
        QTest::newRow("entry") << Event::ScreenBuilt << 9.0 << 1000;
        QTest::newRow("update, 1 s") << Event::PositionUpdate << 1.0 << 1000;
        QTest::newRow("update, 9 s") << Event::PositionUpdate << 9.0 << 9000;
        // With nothing stored an update falls back to one second.
        QTest::newRow("update, nothing stored") << Event::PositionUpdate << NaN << 1000;
        // The stored seconds are held between 1 and 9: 12 gives 9000 and 0, in the next row, gives
        // 1000. A zero passed on would ask without any pause.
        QTest::newRow("update, 12 stored") << Event::PositionUpdate << 12.0 << 9000;
        QTest::newRow("update, 0 stored") << Event::PositionUpdate << 0.0 << 1000;
        // Whole seconds are used, and 2.6 becomes 3, not 2.
        QTest::newRow("update, 2.6 stored") << Event::PositionUpdate << 2.6 << 3000;
        // Events that need a position at once ask with 10 ms and ignore the stored 9 seconds; this
        // holds down to the stop row.
        QTest::newRow("tab change") << Event::TabChanged << 9.0 << 10;
        QTest::newRow("hole step") << Event::HoleStep << 9.0 << 10;
        QTest::newRow("start") << Event::TrackingStarted << 9.0 << 10;
        QTest::newRow("stop") << Event::TrackingStopped << 9.0 << 10;
        // From here on the event makes no request at all, which is not the same as a request with
        // interval 0.
        QTest::newRow("cancel") << Event::TrackingCancelled << 9.0 << -1;
        QTest::newRow("unit button") << Event::UnitToggled << 9.0 << -1;
        QTest::newRow("club chosen") << Event::ClubChosen << 9.0 << -1;
    }
    void positionRequests() {
        QFETCH(PositionRequests::Event, event);
        QFETCH(double, stored);
        QFETCH(int, interval);
        // The NaN column value becomes an empty optional through std::isnan, as a comparison with
        // NaN would be false every time.
        const std::optional<double> seconds =
            std::isnan(stored) ? std::nullopt : std::optional<double>(stored);
        // value_or(-1) folds "no request" into the int column; -1 cannot be mixed up with a real
        // interval.
        QCOMPARE(PositionRequests::intervalAfter(event, seconds).value_or(-1), interval);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(DistanceViewsTest)
#include "tst_distance_views.moc"
