// The course loader: a stored course text read into the round's course, where it stops,
// and when a downloaded text counts as whole.
#include "objects/RoundData.h"
#include "rules/CourseLoader.h"
#include "rules/NumberText.h"
#include "rules/RoundReset.h"

#include <QTest>
#include <cmath>
#include <memory>

namespace {

// Checks how a stored course text is taken apart and written into a round. The text is nested: ^
// separates the reply's fields, ; the tokens of the record in field 3, { the fields of one green
// point, and this sign the pieces of its position. Tests take either the hand-written record or a
// generated one, damage or extend it, load it into a reset round and compare what was filled. Two
// verdicts are kept apart: whether a load ran to its end, and whether readsWhole accepts the text
// as complete.
const QString Section = QStringLiteral("\u00A7");

// Two holes written by hand, as the portal writes a course: every slope and rating
// distinct, the second point south and west with a description holding "l." twice.
const QString TwoHoles =
    QStringLiteral("C1;Two Oaks;C2;Oakby;C3;Nowhere;CU;www.two-oaks.example;C4;Public;C5;2;C6;m;"
                   "C10;4;C11;2;C12;301;C13;322;C14;283;C15;294;"
                   "C20;3;C21;1;C22;151;C23;162;C24;133;C25;144;"
                   "CRMY;70.1;CSMY;121;CRMW;71.2;CSMW;125.9;CRMR;68.3;CSMR;118;CRMB;69.4;CSMB;120;"
                   "CRWY;72.5;CSWY;126;CRWW;73.6;CSWW;128;CRWR;70.7;CSWR;122;CRWB;71.8;CSWB;124;"
                   "CGCOOCNT;2;"
                   "CGCOO;CCH{0{CCOB{l.green{CCOO{l.center{CCSF{l.middle{CCDE{{CCCO{"
                   "CCNS\u00A7N\u00A7CCLA\u00A759.421238\u00A7CCEW\u00A7E\u00A7CCLO\u00A717.604934;"
                   "CGCOO;CCH{1{CCOB{l.other{CCOO{{CCSF{l.left{CCDE{l.Pool. Carry l.{CCCO{"
                   "CCNS\u00A7S\u00A7CCLA\u00A733.9\u00A7CCEW\u00A7W\u00A7CCLO\u00A718.4;");

// Puts the record in field 3, counted from 0, with the closing ^ of a reply.
QString stored(const QString& record) {
    return "TopicGetRes^Topic^Course^" + record + "^";
}

// A generated record of the same layout: pars 3, 4, 5 in turn, index = hole, `points`
// green points spread over the holes. `leadingPairs` extra pairs before the hole blocks
// move "C10" further in; `announced` replaces the point count the record gives.
QString generated(int holes, int points, int leadingPairs = 0, QString announced = {}) {
    // Seven pairs make 14 tokens, so C10 stands at index 14 when there are no leading pairs.
    QStringList t{"C1", "Generated", "C2", "Town",   "C3", "Land",
                  "CU", "",          "C4", "Public", "C5", QString::number(holes),
                  "C6", "m"};
    for (int i = 0; i < leadingPairs; ++i)
        t << QStringLiteral("X%1").arg(i) << QStringLiteral("v");
    for (int h = 0; h < holes; ++h) {
        // Hole 1 uses C10 to C15 and hole 18 uses C180 to C185. Hole 10 uses C100, which is why
        // keys must be matched whole and not by their beginning.
        const int k = 10 + 10 * h;
        t << QStringLiteral("C%1").arg(k) << QString::number(3 + h % 3)
          << QStringLiteral("C%1").arg(k + 1) << QString::number(h + 1);
        // Four further pairs bring each hole to twelve tokens, the distance from one par to the
        // next.
        for (int i = 2; i < 6; ++i)
            t << QStringLiteral("C%1").arg(k + i) << QString::number(300 + h);
    }
    for (const char* key : {"CRMY", "CSMY", "CRMW", "CSMW", "CRMR", "CSMR", "CRMB", "CSMB", "CRWY",
                            "CSWY", "CRWW", "CSWW", "CRWR", "CSWR", "CRWB", "CSWB"})
        t << key << "100";
    // Tests for null, not for empty, so a default QString() means the true number of points.
    t << "CGCOOCNT" << (announced.isNull() ? QString::number(points) : announced);
    // Hole numbers in points count from 0. The description P0, P1 and so on tells a test which
    // point landed in which place.
    for (int j = 0; j < points; ++j) {
        const QString position = QStringList{"CCNS", "N", "CCLA", QString::number(50 + j / 1000.0),
                                             "CCEW", "E", "CCLO", QString::number(j)}
                                     .join(Section);
        t << "CGCOO"
          << QStringList{"CCH",  QString::number(j % holes),
                         "CCOB", "l.green",
                         "CCOO", "l.front",
                         "CCSF", "l.middle",
                         "CCDE", QStringLiteral("P%1").arg(j),
                         "CCCO", position}
                 .join('{');
    }
    return t.join(';') + ';';
}

// Resets the new round before handing it over, so each caller starts from the same empty course
// and owns its round alone.
std::unique_ptr<RoundData> freshRound() {
    auto round = std::make_unique<RoundData>();
    RoundReset::resetRoundData(*round);
    return round;
}

} // namespace

class CourseLoaderTest : public QObject {
    Q_OBJECT
private slots:
    void findKeyFrame_data() {
        QTest::addColumn<QStringList>("tokens");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("position");
        const QStringList t{"C1", "C10", "C5", "C10", "C100"};
        QTest::newRow("first of two") << t << "C10" << 1;
        QTest::newRow("exact only") << t << "C100" << 4;
        // Not found gives 0, the same answer as a key at the very start. Callers can't tell the
        // two apart, and the damaged records below show what a load then reads.
        QTest::newRow("none") << t << "CRMY" << 0;
        QTest::newRow("no prefix match") << t << "C" << 0;
        QTest::newRow("empty list") << QStringList() << "C10" << 0;
    }
    void findKeyFrame() {
        QFETCH(QStringList, tokens);
        QFETCH(QString, key);
        QTEST(int(CourseLoader::FindKeyFrame(tokens, key)), "position");
        // The same cases run through the overload for views. The views point into tokens, which
        // has to outlive them.
        QList<QStringView> views(tokens.cbegin(), tokens.cend());
        QTEST(int(CourseLoader::FindKeyFrame(views, key)), "position");
    }

    void twoHoleRecordFillsTheCourse() {
        auto round = freshRound();
        // Set on the second point, which the record does fill, and looked for again once that
        // point has been checked.
        round->course.courseCoords[1].distance = 12.5; // not the loader's to touch
        const CourseLoader::Result result =
            CourseLoader::loadCourse(*round, "Two Oaks", stored(TwoHoles));
        // On failure the loader's own reason for stopping is printed.
        QVERIFY2(result.loaded, qPrintable(result.stop));
        QCOMPARE(round->courseName, QString("Two Oaks"));
        const CourseData& c = round->course;
        QCOMPARE(round->numberOfHoles, 2.0);
        QCOMPARE(c.numberOfHoles, 2);
        // The list keeps 18 entries for a two-hole course; holes beyond the count hold the number
        // 0, while read ones hold text.
        QCOMPARE(c.par.size(), 18);
        QCOMPARE(c.par[0], HoleValue("4")); // held as the record writes it
        QCOMPARE(c.par[1], HoleValue("3"));
        QCOMPARE(c.par[2], HoleValue(0));
        QCOMPARE(c.index[0], HoleValue("2"));
        QCOMPARE(c.index[1], HoleValue("1"));
        QCOMPARE(c.index[17], HoleValue(0));
        QCOMPARE(c.courseParTotal, 7);

        // The order must match the expected list below: men then women, and within each yellow,
        // white, red, blue, with rating before slope.
        const QList<double> values{
            c.ratingMenYellowTee,  c.slopeMenYellowTee,   c.ratingMenWhiteTee,
            c.slopeMenWhiteTee,    c.ratingMenRedTee,     c.slopeMenRedTee,
            c.ratingMenBlueTee,    c.slopeMenBlueTee,     c.ratingWomenYellowTee,
            c.slopeWomenYellowTee, c.ratingWomenWhiteTee, c.slopeWomenWhiteTee,
            c.ratingWomenRedTee,   c.slopeWomenRedTee,    c.ratingWomenBlueTee,
            c.slopeWomenBlueTee};
        QCOMPARE(values, (QList<double>{70.1, 121, 71.2, 125.9, 68.3, 118, 69.4, 120, 72.5, 126,
                                        73.6, 128, 70.7, 122, 71.8, 124}));

        QCOMPARE(c.numberOfCoordinates, 2);
        const CourseCoordinates& green = c.courseCoords[0];
        // Holes are numbered from 0 in points, so this is the first hole.
        QCOMPARE(green.coordinateHoleNumber, 0);
        QCOMPARE(green.coordinateObject, QString("green"));
        QCOMPARE(green.coordinateOnObject, QString("center"));
        QCOMPARE(green.coordinateSideFW, QString("middle"));
        QCOMPARE(green.coordinateDescription, QString(""));
        QCOMPARE(green.coordinateLatNS, QString("N"));
        QCOMPARE(green.coordinateLat, 59.421238);
        QCOMPARE(green.coordinateLongEW, QString("E"));
        QCOMPARE(green.coordinateLong, 17.604934);
        const CourseCoordinates& pool = c.courseCoords[1];
        QCOMPARE(pool.coordinateHoleNumber, 1);
        QCOMPARE(pool.coordinateObject, QString("other"));
        QCOMPARE(pool.coordinateOnObject, QString(""));
        QCOMPARE(pool.coordinateDescription, QString("Pool. Carry l.")); // only the first goes
        QCOMPARE(pool.coordinateLatNS, QString("S"));
        QCOMPARE(pool.coordinateLat, 33.9); // unsigned: the letter gives the sign
        QCOMPARE(pool.coordinateLongEW, QString("W"));
        QCOMPARE(pool.distance, 12.5);
        QCOMPARE(c.courseCoords[2].coordinateObject, QString(""));
        // Only 0 among these leads to the distances screen; NaN goes the way of 1.
        QCOMPARE(CourseLoader::screenAfterLoad(0), CourseLoader::DISTANCES_SCREEN);
        QCOMPARE(CourseLoader::screenAfterLoad(1), CourseLoader::SELECT_PLAYERS_SCREEN);
        QCOMPARE(CourseLoader::screenAfterLoad(std::nan("")), CourseLoader::SELECT_PLAYERS_SCREEN);
    }

    // "C10" deep in the record: the pars stand at t[41], t[53], ... and the indexes two on.
    void eighteenHolesFromTheirKey() {
        const QString record = generated(18, 4, 13);
        // Pins the layout the test relies on: 14 tokens plus 13 extra pairs is 40, so the first
        // par is at 41 and the next at 41+12 = 53.
        QCOMPARE(record.split(';').indexOf("C10"), 40);
        auto round = freshRound();
        QVERIFY(CourseLoader::loadCourse(*round, "G", stored(record)).loaded);
        QCOMPARE(round->course.numberOfHoles, 18);
        // Pars 3, 4 and 5 six times over: 6 x 12 = 72.
        QCOMPARE(round->course.courseParTotal, 72);
        for (int h = 0; h < 18; ++h) {
            QCOMPARE(round->course.par[h].toInt(), 3 + h % 3);
            QCOMPARE(round->course.index[h].toInt(), h + 1);
        }
        QCOMPARE(round->course.numberOfCoordinates, 4);
        QCOMPARE(round->course.courseCoords[3].coordinateHoleNumber, 3);
    }

    void pointLimit_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("announced");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<int>("filled");
        QTest::newRow("400 load in full") << 400 << QString() << true << 400;
        // Going over the limit makes the load fail, but the first 400 points stay in the course.
        QTest::newRow("401 stop after 400") << 401 << QString() << false << 400;
        // The count is far beyond any integer type, so it has to be limited before it is
        // converted. With 400 points present, the limit still makes the load fail.
        QTest::newRow("a huge count") << 400 << "1e300" << false << 400;
        QTest::newRow("fewer than announced") << 3 << "5" << false << 3;
        // A count of 0, below 0 or unreadable means no points to read, and the load completes
        // although the record has three.
        QTest::newRow("count 0") << 3 << "0" << true << 0;
        QTest::newRow("negative count") << 3 << "-4" << true << 0;
        QTest::newRow("count no number") << 3 << "many" << true << 0;
    }
    void pointLimit() {
        QFETCH(int, points);
        QFETCH(QString, announced);
        QFETCH(bool, loaded);
        QFETCH(int, filled);
        auto round = freshRound();
        const auto result =
            CourseLoader::loadCourse(*round, "G", stored(generated(18, points, 0, announced)));
        QCOMPARE(result.loaded, loaded);
        QCOMPARE(result.pointsFilled, filled);
        QCOMPARE(round->course.numberOfCoordinates, filled);
        // With nothing filled, filled - 1 would be index -1.
        if (filled > 0)
            QCOMPARE(round->course.courseCoords[filled - 1].coordinateDescription,
                     QStringLiteral("P%1").arg(filled - 1));
    }

    // Records spoilt one way each: whether the load completes, how far it got, and whether
    // the course download would take the text as whole.
    void damagedRecords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<int>("holes");
        QTest::addColumn<int>("parTotal");
        QTest::addColumn<int>("points");
        // Replaces just the first occurrence. The assertion catches a search text that no longer
        // occurs in the record, which would leave it undamaged, but works in debug builds only.
        const auto spoilt = [](const QString& from, const QString& to) {
            QString r = TwoHoles;
            Q_ASSERT(r.contains(from));
            return stored(r.replace(r.indexOf(from), from.size(), to));
        };
        QTest::newRow("whole") << stored(TwoHoles) << true << true << 2 << 7 << 2;
        QTest::newRow("no closing ^")
            << "TopicGetRes^Topic^Course^" + TwoHoles << true << true << 2 << 7 << 2;
        QTest::newRow("no record field")
            << "TopicGetRes^NotFound^" << false << false << 0 << 0 << 0;
        QTest::newRow("record without hole count")
            << stored("C1;Two Oaks;C2;Oakby;") << false << false << 0 << 0 << 0;
        // The second hole still has its par 3 but no index. The total stays at 4, so a hole adds
        // to it only once both are there.
        QTest::newRow("cut inside the holes")
            << stored(TwoHoles.left(TwoHoles.indexOf("C21;"))) << false << false << 2 << 4 << 0;
        // The 8 is the length of CGCOOCNT without its semicolon, so the key is the last token and
        // has no count after it.
        QTest::newRow("cut after the point key")
            << stored(TwoHoles.left(TwoHoles.indexOf("CGCOOCNT;") + 8)) << false << false << 2 << 7
            << 0;
        // Two points are announced and one is found; the one already read is kept.
        QTest::newRow("announced point missing")
            << stored(TwoHoles.left(TwoHoles.lastIndexOf("CGCOO;"))) << false << false << 2 << 7
            << 1;
        // The first semicolon after CCDE ends the point early, before its description, and the
        // rest becomes a token of its own.
        QTest::newRow("point with nine fields")
            << spoilt("CCH{1{CCOB{l.other{CCOO{{CCSF{l.left{CCDE{l.Pool. Carry l.{CCCO{",
                      "CCH{1{CCOB{l.other{CCOO{{CCSF{l.left{CCDE;")
            << false << false << 2 << 7 << 1;
        QTest::newRow("position key last") << stored(TwoHoles.left(TwoHoles.lastIndexOf("{CCNS")))
                                           << false << false << 2 << 7 << 1;
        QTest::newRow("position cut short")
            << stored(TwoHoles.left(TwoHoles.lastIndexOf(Section + "CCEW"))) << false << false << 2
            << 7 << 1;
        // The last piece is there but empty. That reads as 0, so the load completes with both
        // points, while readsWhole refuses the text.
        QTest::newRow("cut after the last piece key")
            << stored(TwoHoles.left(TwoHoles.lastIndexOf("18.4"))) << true << false << 2 << 7 << 2;
        // Without a usable hole count no hole is read, yet the points still are. The load
        // completes, but the text does not pass as whole.
        QTest::newRow("hole count no number")
            << spoilt("C5;2;", "C5;two;") << true << false << 0 << 0 << 2;
        QTest::newRow("hole count 0") << spoilt("C5;2;", "C5;0;") << true << false << 0 << 0 << 2;
        QTest::newRow("negative hole count")
            << spoilt("C5;2;", "C5;-3;") << true << false << 0 << 0 << 2;
        // The fraction is dropped, not rounded: 2.9 gives 2 holes.
        QTest::newRow("fractional hole count")
            << spoilt("C5;2;", "C5;2.9;") << true << true << 2 << 7 << 2;
        // Holes past 18 are passed over, so the total is 72 as for a full round.
        QTest::newRow("27 holes clamped")
            << stored(generated(27, 2)) << true << true << 18 << 72 << 2;
        // An unreadable par adds 0, leaving the 3 of the second hole, and does not keep the text
        // from passing as whole.
        QTest::newRow("par no number") << spoilt("C10;4;", "C10;x;") << true << true << 2 << 3 << 2;
        // The missing key gives position 0, so the pars are taken from t[1] and t[13], which are
        // "Two Oaks" and "m". Neither is a number, hence a total of 0.
        QTest::newRow("no hole key: read from the start")
            << spoilt("C10;", "Q10;") << true << false << 2 << 0 << 2;
        // Again position 0: the count is read from t[1], the course name, and comes out as 0
        // points.
        QTest::newRow("no point key: count from the name")
            << spoilt("CGCOOCNT;2;", "CGCOONUM;2;") << true << false << 2 << 7 << 0;
        QTest::newRow("point count no number")
            << spoilt("CGCOOCNT;2;", "CGCOOCNT;two;") << true << false << 2 << 7 << 0;
    }
    void damagedRecords() {
        QFETCH(QString, text);
        auto round = freshRound();
        const auto result = CourseLoader::loadCourse(*round, "Two Oaks", text);
        QTEST(result.loaded, "loaded");
        // A reason is given exactly when the load stops early.
        QCOMPARE(result.stop.isEmpty(), result.loaded);
        // The name is set even for a load that fails at once.
        QCOMPARE(round->courseName, QString("Two Oaks"));
        QTEST(round->course.numberOfHoles, "holes");
        QCOMPARE(round->numberOfHoles, double(round->course.numberOfHoles));
        QTEST(round->course.courseParTotal, "parTotal");
        QTEST(round->course.numberOfCoordinates, "points");
        QTEST(CourseLoader::readsWhole(text), "whole");
    }

    // Every cut of a whole text up to the last point's final piece is refused as whole.
    void everyCutShortTextIsRefused() {
        const QString text = stored(TwoHoles);
        const qsizetype lastPiece = text.lastIndexOf("18.4");
        // Shows first that the uncut text passes, so the refusals below come from the cut.
        QVERIFY(CourseLoader::readsWhole(text));
        // The longest cut ends right before 18.4, with the last piece empty. One character more
        // would leave 1, already a number in itself. The closing ^ is lost in every cut, which
        // alone is no ground for refusal.
        for (qsizetype length = 0; length <= lastPiece; ++length)
            QVERIFY2(!CourseLoader::readsWhole(text.left(length)),
                     qPrintable(QString::number(length)));
    }

    void valuesThatAreNoNumber_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<double>("value");
        QTest::newRow("decimal") << "71.2" << 71.2;
        QTest::newRow("blanks around") << " 72 " << 72.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("signs") << "+4" << 4.0;
        QTest::newRow("negative") << "-3.5" << -3.5;
        QTest::newRow("leading dot") << ".5" << 0.5;
        QTest::newRow("trailing dot") << "5." << 5.0;
        QTest::newRow("exponent") << "1.25e2" << 125.0;
        // Accepted forms are plain decimals and exponents; anything else gives 0 and does not stop
        // the load.
        QTest::newRow("hexadecimal is no number") << "0x7D" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("comma decimal") << "71,2" << 0.0;
        QTest::newRow("NaN") << "NaN" << 0.0;
        QTest::newRow("Infinity") << "Infinity" << 0.0;
        // Beyond the range of a double, so it would be infinite; the course must hold 0 instead.
        QTest::newRow("too large") << "1e400" << 0.0;
        QTest::newRow("other digits") << QString(QChar(0x0663)) << 0.0;
        QTest::newRow("long digits") << "71.20000000000000000000000000000000000000001" << 71.2;
    }
    void valuesThatAreNoNumber() {
        QFETCH(QString, token);
        QFETCH(double, value);
        QString record = TwoHoles;
        // The token goes to two places read by different steps, a rating among the record's tokens
        // and a latitude inside a point.
        record.replace("CRMW;71.2;", "CRMW;" + token + ";");
        record.replace("CCLA\u00A759.421238", "CCLA\u00A7" + token);
        auto round = freshRound();
        QVERIFY(CourseLoader::loadCourse(*round, "Two Oaks", stored(record)).loaded);
        QCOMPARE(round->course.ratingMenWhiteTee, value);
        QCOMPARE(round->course.courseCoords[0].coordinateLat, value);
        const double shared = NumberText::parse(token); // read as every other number text
        // A shared result that is not finite counts as 0 here, as the loader stores it.
        QCOMPARE(value, std::isfinite(shared) ? shared : 0.0);
    }

    // The first equal token wins, even at a value's place: the values are then read from
    // the keys that follow it, which are no numbers.
    void keyAsAnEarlierValue() {
        auto round = freshRound();
        QVERIFY(CourseLoader::loadCourse(*round, "Two Oaks",
                                         stored(QString(TwoHoles).replace("C2;Oakby;", "C2;CRMY;")))
                    .loaded);
        // CRMY is now found at t[3], so reading starts one token off: t[4] is C3, t[6] is CU and
        // so on. The whole run of ratings and slopes turns to 0, down to its last value.
        QCOMPARE(round->course.ratingMenYellowTee, 0.0);
        QCOMPARE(round->course.slopeWomenBlueTee, 0.0);
        // The point count is looked up by its own key and is not affected.
        QCOMPARE(round->course.numberOfCoordinates, 2);

        QVERIFY(
            CourseLoader::loadCourse(*round, "Two Oaks",
                                     stored(QString(TwoHoles).replace("C2;Oakby;", "C2;CGCOOCNT;")))
                .loaded);
        QCOMPARE(round->course.ratingMenYellowTee, 70.1);
        // The count is taken from the token after the early key, C3, which is no number.
        QCOMPARE(round->course.numberOfCoordinates, 0);
    }

    // A second course after a stopped load keeps nothing of the first.
    void secondLoadStartsFromAnEmptyCourse() {
        auto round = freshRound();
        const QString cut = generated(18, 10);
        // Cutting off the last of ten announced points makes this load stop with nine in place,
        // plus all pars, for the next load to clear.
        QVERIFY(
            !CourseLoader::loadCourse(*round, "First", stored(cut.left(cut.lastIndexOf("CGCOO;"))))
                 .loaded);
        QCOMPARE(round->course.courseParTotal, 72);
        QCOMPARE(round->course.numberOfCoordinates, 9);

        QVERIFY(CourseLoader::loadCourse(*round, "Two Oaks", stored(TwoHoles)).loaded);
        QCOMPARE(round->courseName, QString("Two Oaks"));
        QCOMPARE(round->course.courseParTotal, 7);
        QCOMPARE(round->course.par[2], HoleValue(0));
        QCOMPARE(round->course.index[17], HoleValue(0));
        QCOMPARE(round->course.numberOfCoordinates, 2);
        // The first course filled places 0 to 8 and the second fills 0 and 1, so anything left
        // over would show in 2 to 8.
        for (int j = 2; j < 10; ++j) {
            QCOMPARE(round->course.courseCoords[j].coordinateDescription, QString(""));
            QCOMPARE(round->course.courseCoords[j].coordinateLat, 0.0);
        }
        // And a stop before any course data leaves an empty course, not the last one.
        QVERIFY(!CourseLoader::loadCourse(*round, "Third", "TopicGetRes^NotFound^").loaded);
        // The new name is taken over although the load stopped, while the counts and slopes go
        // back to 0.
        QCOMPARE(round->courseName, QString("Third"));
        QCOMPARE(round->numberOfHoles, 0.0);
        QCOMPARE(round->course.courseParTotal, 0);
        QCOMPARE(round->course.numberOfCoordinates, 0);
        QCOMPARE(round->course.slopeMenWhiteTee, 0.0);
    }
};

// Runs without a window system, as loading is plain text work.
QTEST_GUILESS_MAIN(CourseLoaderTest)
#include "tst_course_loader.moc"
