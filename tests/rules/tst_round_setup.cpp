// Setting up a round: the reset, the tee screen's tees, handicaps and strokes received,
// the spreading of strokes over the holes, the time stamp and what "Start" and "Back" do.
#include "objects/RoundData.h"
#include "rules/NumberText.h"
#include "rules/RoundChrome.h"
#include "rules/RoundReset.h"
#include "rules/RoundStart.h"
#include "rules/StrokeAllocation.h"
#include "rules/TeeAndHandicap.h"
#include "rules/TimeStamp.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>
#include <cmath>
#include <ctime>
#include <functional>
#include <memory>

using namespace TeeAndHandicap;

namespace {

// QCOMPARE treats a null and an empty QString as equal, so the null one is spelled out to tell
// them apart. The reset leaves the player's name null but the course name empty, and the rows
// check both.
QString text(const QString& value) {
    return value.isNull() ? QStringLiteral("null") : value;
}

// Every field of a round set to something a reset must empty or keep.
std::unique_ptr<RoundData> playedRound() {
    // Each call builds a new round. The reset rows depend on that, and so does
    // startStampsANewRound, which compares a started round with an untouched twin.
    auto round = std::make_unique<RoundData>();
    round->numberOfHoles = 9;
    round->currentHole = 7;
    round->currentPlayer = 3;
    round->playedHoles = 5;
    round->courseName = "Old Course";
    round->numberOfPlayers = 4;
    round->roundkey = "1372835100000";
    round->date = "9:05  3/7/2013";
    round->time = "then";
    CourseData& c = round->course;
    c.numberOfHoles = 27;
    c.courseParTotal = 108;
    c.numberOfCoordinates = 400;
    // slopesAndRatings gives pointers to the course's own sixteen values, so writing through them
    // changes the course.
    for (double* value : c.slopesAndRatings())
        *value = 71.5;
    c.courseName = "saved";
    // 27 entries are more than the 18 that a reset leaves, so the par and index rows prove that
    // the lists are cut to length and not just zeroed.
    c.par = QList<HoleValue>(27, HoleValue("4"));
    c.index = QList<HoleValue>(27, HoleValue("7"));
    for (CourseCoordinates& point : c.courseCoords)
        point = {5, 59.4, 17.6, 12.5, "green", "front", "left", "Pond", "S", "W"};
    for (int p = 0; p < 4; ++p) {
        PlayerData& slot = round->player[p];
        // The values go in by position: key, first name, last name, address, gender, handicap, tee
        // and strokes received. A field added in the middle of PlayerData would shift them.
        slot = {"Ann Lee", "Ann", "Lee", "ann@example.com", "f", 18.8, "Blue", 20};
        for (PlayerData::HoleArray* array : slot.holeArrays())
            array->fill(HoleValue("3"));
    }
    return round;
}

using Field = std::function<QString(const RoundData&)>;

} // namespace

// Each row of the reset table carries its own reader function as a column value, so the type needs
// a meta type declaration like any other.
Q_DECLARE_METATYPE(Field)
Q_DECLARE_METATYPE(HoleValue)

class RoundSetupTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before the first test and its table, so the local times built in
    // timeStamp_data already use this zone.
    void initTestCase() {
        // Central European time with its summer time, written out so no zone files are needed.
        qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
        // Setting the variable is not enough by itself: tzset makes the C library read the zone
        // again.
        tzset();
    }

    void resetEmptiesAndKeeps_data() {
        QTest::addColumn<QString>("after");
        QTest::addColumn<Field>("field");
        // Adds one row: the name shown on failure, the expected text, and a function that reads
        // the field back as text. With texts throughout, numbers, flags and lists fit one pair of
        // columns.
        const auto row = [](const QString& name, const QString& after, Field field) {
            QTest::newRow(qPrintable(name)) << after << field;
        };
        const auto number = [](double value) { return NumberText::plain(value); };
        // The hole is the one number that goes back to 1 and not to 0, since holes are counted
        // from 1.
        row("currentHole", "1", [=](const RoundData& r) { return number(r.currentHole); });
        row("numberOfHoles", "0", [=](const RoundData& r) { return number(r.numberOfHoles); });
        row("currentPlayer", "0", [=](const RoundData& r) { return number(r.currentPlayer); });
        row("playedHoles", "0", [=](const RoundData& r) { return number(r.playedHoles); });
        row("numberOfPlayers", "0", [=](const RoundData& r) { return number(r.numberOfPlayers); });
        row("courseName kept", "Old Course", [](const RoundData& r) { return r.courseName; });
        row("roundkey kept", "1372835100000", [](const RoundData& r) { return r.roundkey; });
        row("date kept", "9:05  3/7/2013", [](const RoundData& r) { return r.date; });
        row("time kept", "then", [](const RoundData& r) { return r.time; });
        row("course numberOfHoles", "0",
            [=](const RoundData& r) { return number(r.course.numberOfHoles); });
        row("courseParTotal", "0",
            [=](const RoundData& r) { return number(r.course.courseParTotal); });
        row("numberOfCoordinates", "0",
            [=](const RoundData& r) { return number(r.course.numberOfCoordinates); });
        // Empty, not null: text() would give "null" otherwise.
        row("course courseName", "", [](const RoundData& r) { return text(r.course.courseName); });
        row("sixteen slopes and ratings", QStringList(16, "0").join(','), [=](const RoundData& r) {
            QStringList values;
            // slopesAndRatings can be called only on a course that is not const. The cast is for
            // that alone; the values are read, not changed.
            for (double* value : const_cast<CourseData&>(r.course).slopesAndRatings())
                values << number(*value);
            return values.join(',');
        });
        // The captured pointer refers to a string literal, which outlives the loop, so the reader
        // can still look at its first letter to choose between par and index. The joined text also
        // fixes the length at 18.
        for (const char* list : {"par", "index"})
            row(list, QStringList(18, "0").join(','), [list](const RoundData& r) {
                QStringList texts;
                for (const HoleValue& v : list[0] == 'p' ? r.course.par : r.course.index)
                    texts << v.toText();
                return texts.join(',');
            });
        // The first and the last of the 400 points stand for the rest. A reset that stopped one
        // short would fail on 399.
        for (int j : {0, 399}) {
            const QString at = QStringLiteral("point %1 ").arg(j);
            row(at + "hole", "0", [=](const RoundData& r) {
                return number(r.course.courseCoords[j].coordinateHoleNumber);
            });
            // Five bars between six texts that are empty and not null, because a null one would
            // appear as the word.
            row(at + "texts", "|||||", [j](const RoundData& r) {
                const CourseCoordinates& c = r.course.courseCoords[j];
                return QStringList{text(c.coordinateObject), text(c.coordinateOnObject),
                                   text(c.coordinateSideFW), text(c.coordinateDescription),
                                   text(c.coordinateLatNS),  text(c.coordinateLongEW)}
                    .join('|');
            });
            row(at + "position", "0,0", [=](const RoundData& r) {
                const CourseCoordinates& c = r.course.courseCoords[j];
                return number(c.coordinateLat) + "," + number(c.coordinateLong);
            });
            // The distance is the one field of a point that the reset leaves alone; the hole, the
            // texts and the position are cleared.
            row(at + "distance kept", "12.5",
                [=](const RoundData& r) { return number(r.course.courseCoords[j].distance); });
        }
        // The names must follow the order in which holeArrays returns the arrays, and the emptied
        // values below the same order, because the three are matched by position alone.
        const QStringList arrays{"playerExtraStrokesPerHole",
                                 "playerScore",
                                 "playerScoreComplete",
                                 "playerPutts",
                                 "playerGir",
                                 "playerStableford",
                                 "playerToPar",
                                 "playerPenalties",
                                 "playerSandSaves",
                                 "playerFwHit"};
        // Two of the ten do not go back to 0: playerScoreComplete becomes false and playerFwHit
        // -10. A fairway reset to 0 would read as a hit.
        const QStringList emptied{"0", "0", "false", "0", "0", "0", "0", "0", "0", "-10"};
        for (int p : {0, 3}) {
            const QString at = QStringLiteral("player %1 ").arg(p);
            row(at + "playerName", "null",
                [p](const RoundData& r) { return text(r.player[p].playerName); });
            row(at + "playerExtraStrokes", "0",
                [=](const RoundData& r) { return number(r.player[p].playerExtraStrokes); });
            row(at + "kept fields", "Ann|Lee|ann@example.com|f|18.8|Blue", [=](const RoundData& r) {
                const PlayerData& s = r.player[p];
                return QStringList{s.playerFirstName, s.playerLastName,    s.playerEmail,
                                   s.playerGender,    number(s.playerHcp), s.playerTee}
                    .join('|');
            });
            // The slot and array numbers are captured by value, because the readers run long after
            // these loops have ended. The first and last slots are used, as with the points.
            for (int a = 0; a < arrays.size(); ++a)
                row(at + arrays[a], QStringList(18, emptied[a]).join(','),
                    [p, a](const RoundData& r) {
                        QStringList texts;
                        for (const HoleValue& v :
                             *const_cast<PlayerData&>(r.player[p]).holeArrays()[a])
                            texts << v.toText();
                        return texts.join(',');
                    });
        }
    }
    void resetEmptiesAndKeeps() {
        QFETCH(Field, field);
        // A filled round is made for each row, so a reader never sees what an earlier row left
        // behind.
        auto round = playedRound();
        RoundReset::resetRoundData(*round);
        QTEST(field(*round), "after");
    }

    void extraStrokes_data() {
        QTest::addColumn<double>("handicap");
        QTest::addColumn<int>("slope");
        QTest::addColumn<double>("rating");
        QTest::addColumn<int>("par");
        QTest::addColumn<int>("strokes");
        // The rows agree with x = handicap * slope / 113 + rating - par. With slope 113 this is 10
        // + 72.5 - 72 = 10.5, and exactly a half is not rounded up, while 10.6 in the next row
        // gives 11.
        QTest::newRow("x 10.5: exactly a half stays") << 10.0 << 113 << 72.5 << 72 << 10;
        QTest::newRow("x 10.6: rounds up") << 10.1 << 113 << 72.5 << 72 << 11;
        // 18.8 * 125 / 113 is 20.80, and adding 71.2 - 72 gives 19.996, which rounds to 20.
        QTest::newRow("18.8 on 125 / 71.2") << 18.8 << 125 << 71.2 << 72 << 20;
        QTest::newRow("36 on 140 / 74.1") << 36.0 << 140 << 74.1 << 72 << 47;
        // Below zero the fraction is dropped and nothing is rounded: 69.3 - 72 is -2.7 and gives
        // -2. The plus handicap comes to -3.88 and gives -3.
        QTest::newRow("negative x only cut") << 0.0 << 113 << 69.3 << 72 << -2;
        QTest::newRow("plus handicap") << -2.5 << 130 << 71.0 << 72 << -3;
        // If the slope, the rating or the par is 0, the formula has nothing to work with and the
        // handicap itself is cut to a whole number, 18.8 to 18.
        QTest::newRow("ratings 0: the handicap") << 18.8 << 125 << 0.0 << 72 << 18;
        QTest::newRow("slope 0: the handicap") << 18.8 << 0 << 71.2 << 72 << 18;
        QTest::newRow("par 0: the handicap cut") << -3.7 << 125 << 71.2 << 0 << -3;
        // NaN and infinity end as 0 strokes, on the formula and on the fallback alike, because
        // converting either of them to an int is undefined.
        QTest::newRow("handicap no number") << std::nan("") << 125 << 71.2 << 72 << 0;
        QTest::newRow("no number, ratings 0") << std::nan("") << 125 << 0.0 << 72 << 0;
        QTest::newRow("handicap infinite") << HUGE_VAL << 125 << 71.2 << 72 << 0;
    }
    void extraStrokes() {
        QFETCH(double, handicap);
        QFETCH(int, slope);
        QFETCH(double, rating);
        QFETCH(int, par);
        QTEST(CalculateExtraStrokes(handicap, slope, rating, par), "strokes");
    }

    void slopeAndRatingByTeeAndGender_data() {
        QTest::addColumn<QString>("tee");
        QTest::addColumn<QString>("gender");
        QTest::addColumn<int>("slope");
        QTest::addColumn<double>("rating");
        QTest::newRow("White man") << WHITE << "m" << 111 << 71.1;
        QTest::newRow("Yellow man") << YELLOW << "m" << 112 << 71.2;
        QTest::newRow("Blue man") << BLUE << "m" << 113 << 71.3;
        QTest::newRow("Red man") << RED << "m" << 114 << 71.4;
        QTest::newRow("White woman") << WHITE << "f" << 121 << 72.1;
        // Only the exact text "m" picks the men's values. A capital M, an empty text and a null
        // one all lead to the women's, and defaultTee splits in the same way.
        QTest::newRow("Yellow, F") << YELLOW << "F" << 122 << 72.2;
        QTest::newRow("Blue, M") << BLUE << "M" << 123 << 72.3;
        QTest::newRow("Red, empty") << RED << "" << 124 << 72.4;
        QTest::newRow("Red, none") << RED << QString() << 124 << 72.4;
        // An unknown tee gives 0 for both values, and with these CalculateExtraStrokes falls back
        // on the handicap.
        QTest::newRow("unknown tee") << "Green"
                                     << "m" << 0 << 0.0;
    }
    void slopeAndRatingByTeeAndGender() {
        QFETCH(QString, tee);
        QFETCH(QString, gender);
        CourseData course;
        // The sixteen values all differ, so a mix-up of tee or gender cannot pass unseen. 111.9
        // must come back as 111, cut and not rounded to 112.
        course.slopeMenWhiteTee = 111.9; // a fractional slope loses its fraction
        course.slopeMenYellowTee = 112;
        course.slopeMenBlueTee = 113;
        course.slopeMenRedTee = 114;
        course.ratingMenWhiteTee = 71.1;
        course.ratingMenYellowTee = 71.2;
        course.ratingMenBlueTee = 71.3;
        course.ratingMenRedTee = 71.4;
        course.slopeWomenWhiteTee = 121;
        course.slopeWomenYellowTee = 122;
        course.slopeWomenBlueTee = 123;
        course.slopeWomenRedTee = 124;
        course.ratingWomenWhiteTee = 72.1;
        course.ratingWomenYellowTee = 72.2;
        course.ratingWomenBlueTee = 72.3;
        course.ratingWomenRedTee = 72.4;
        const SlopeAndRating got = SetSlopeAndRating(course, tee, gender);
        QTEST(got.slope, "slope");
        QTEST(got.rating, "rating");
        QCOMPARE(defaultTee(gender), gender == "m" ? YELLOW : RED);
    }

    void teeRing() {
        // Left walks the ring in this order and right walks it backwards, so each pair of
        // neighbours is checked both ways. Red stands at both ends to cover the wrap.
        const QStringList forward{RED, WHITE, YELLOW, BLUE, RED};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(teeLeft(forward[i]), forward[i + 1]);
            QCOMPARE(teeRight(forward[i + 1]), forward[i]);
        }
        QString tee = RED;
        // Five steps are once round the four tees and one more, which ends on White.
        for (int i = 0; i < 5; ++i)
            tee = teeLeft(tee);
        QCOMPARE(tee, WHITE);
        QCOMPARE(teeRight(tee), RED);
        // A text that is no tee leads to Red in either direction, so a damaged value gets back
        // into the ring with one tap.
        QCOMPARE(teeLeft("null"), RED);
        QCOMPARE(teeRight(QString()), RED);
    }

    void handicapSteps_data() {
        QTest::addColumn<double>("handicap");
        QTest::addColumn<int>("steps"); // tenths, signed
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("10.1 up") << 10.1 << 1 << "10.2"
                                 << "10.2";
        QTest::newRow("18.8 down twice") << 18.8 << -2 << "18.6"
                                         << "18.6";
        QTest::newRow("0 down") << 0.0 << -1 << "-0.1"
                                << "-0.1";
        QTest::newRow("0 up three") << 0.0 << 3 << "0.3"
                                    << "0.3";
        // One step up from -0.1 must give a plain 0, without a minus sign or a leftover fraction.
        QTest::newRow("-0.1 up") << -0.1 << 1 << "0"
                                 << "0";
        QTest::newRow("to a whole number") << 18.9 << 1 << "19"
                                           << "19";
        // Ten plain additions of 0.1 gather small errors, so this row and the hundred steps from
        // 54 check that the value itself stays exact, not just the text shown.
        QTest::newRow("ten up from 0.7") << 0.7 << 10 << "1.7"
                                         << "1.7";
        QTest::newRow("hundred down from 54") << 54.0 << -100 << "44"
                                              << "44";
        // The step must not settle the value on whole tenths: 18.85 becomes 18.95. Only the text
        // drops the hundredths and shows 18.9.
        QTest::newRow("hundredths kept, shown cut") << 18.85 << 1 << "18.95"
                                                    << "18.9";
        QTest::newRow("negative shown cut toward zero") << -1.25 << -1 << "-1.35"
                                                        << "-1.3";
        // NaN plus 0.1 would stay NaN for good, so the step starts from 0 in that case.
        QTest::newRow("no number steps from 0") << std::nan("") << 1 << "0.1"
                                                << "0.1";
    }
    void handicapSteps() {
        QFETCH(double, handicap);
        QFETCH(int, steps);
        const int direction = steps < 0 ? -1 : 1;
        // Each result goes into the next step, as it does on the screen, so an error that one step
        // leaves behind would grow with their number.
        for (int i = 0; i < std::abs(steps); ++i)
            handicap = stepHandicap(handicap, direction); // one tap at a time
        QTEST(NumberText::plain(handicap), "value");
        QTEST(handicapText(handicap), "shown");
    }

    void handicapShown() {
        QCOMPARE(handicapText(18.96), QString("18.9"));
        QCOMPARE(handicapText(-0.05), QString("0"));
        QCOMPARE(handicapText(std::nan("")), QString("-"));
        // Strokes may go below zero, which a plus handicap needs. At the largest int the step
        // stays where it is, because one more would overflow.
        QCOMPARE(stepStrokes(0, -1), -1);
        QCOMPARE(stepStrokes(std::numeric_limits<int>::max(), 1), std::numeric_limits<int>::max());
    }

    // The tee screen on a man and a woman: default tees, strokes from each one's values,
    // and every step on the shown player working the strokes out again.
    void teeScreenOnARound() {
        RoundData round;
        round.numberOfPlayers = 2;
        // Opening the screen has to bring this back to the first player, so it starts on another
        // one.
        round.currentPlayer = 1;
        round.course.courseParTotal = 72;
        round.course.slopeMenYellowTee = 125;
        round.course.ratingMenYellowTee = 71.2;
        round.course.slopeMenBlueTee = 113;
        round.course.ratingMenBlueTee = 72.5;
        round.course.slopeWomenRedTee = 113;
        round.course.ratingWomenRedTee = 72.5;
        // The tee and the 3 strokes are deliberately not what opening gives. They must be replaced
        // by Yellow with 20 for the man and Red with 10 for the woman.
        round.player[0] = {"Bo Ek", "Bo", "Ek", {}, "m", 18.8, BLUE, 3};
        round.player[1] = {"Al Ny", "Al", "Ny", {}, "f", 10.0, WHITE, 3};
        round.player[2].playerGender = "m"; // beyond the round: tee set, strokes left
        round.player[2].playerExtraStrokes = 99;
        // This slot has no gender, so it gets Red like the women, although the round has only two
        // players.
        round.player[3].playerTee = WHITE;

        openTeeScreen(round);
        QCOMPARE(round.currentPlayer, 0.0);
        QCOMPARE(round.player[0].playerTee, YELLOW);
        // The same numbers as in extraStrokes: 18.8 on 125 / 71.2 with par 72 gives 20. The
        // woman's 10.0 on 113 / 72.5 is exactly 10.5 and stays 10.
        QCOMPARE(round.player[0].playerExtraStrokes, 20);
        QCOMPARE(round.player[1].playerTee, RED);
        QCOMPARE(round.player[1].playerExtraStrokes, 10);
        QCOMPARE(round.player[2].playerTee, YELLOW);
        QCOMPARE(round.player[2].playerExtraStrokes, 99);
        QCOMPARE(round.player[3].playerTee, RED);
        // Two players are labelled with their keys; the check at the end adds a third and expects
        // first names.
        QCOMPARE(RoundChrome::playerTabLabels(round), (QStringList{"Bo Ek", "Al Ny"}));

        PlayerData& al = round.player[1];
        onIncreaseHcp(round.course, al); // 10.1: x 10.6
        QCOMPARE(al.playerExtraStrokes, 11);
        onDecreaseHcp(round.course, al);
        QCOMPARE(al.playerHcp, 10.0);
        QCOMPARE(al.playerExtraStrokes, 10);
        // The strokes set by hand are 15 now. The next change of tee works them out again and
        // overwrites them, so such a correction lasts only until the next step in tee or handicap.
        al.playerExtraStrokes = stepStrokes(al.playerExtraStrokes, 5); // by hand
        // The women's White tee has slope and rating 0 in this round, so the strokes are the
        // handicap cut to 10 and not a result of the formula.
        onTEELeft(round.course, al); // Red to White: no values for women there
        QCOMPARE(al.playerTee, WHITE);
        QCOMPARE(al.playerExtraStrokes, 10);
        PlayerData& bo = round.player[0];
        onTEERight(round.course, bo); // Yellow to White, then to Red and Blue
        onTEERight(round.course, bo);
        onTEERight(round.course, bo);
        QCOMPARE(bo.playerTee, BLUE);
        // The men's Blue tee has slope 113 and rating 72.5, so x is 19.3 and rounds to 19.
        QCOMPARE(bo.playerExtraStrokes, 19); // 18.8 + 0.5

        round.numberOfPlayers = 3;
        round.player[2].playerFirstName = "Cy";
        QCOMPARE(RoundChrome::playerTabLabels(round), (QStringList{"Bo", "Al", "Cy"}));
    }

    void strokeAllocation_data() {
        QTest::addColumn<QList<int>>("indexes"); // stroke index of each hole, in hole order
        QTest::addColumn<int>("strokes");
        QTest::addColumn<QList<int>>("perHole");
        QList<int> eighteen;
        for (int i = 1; i <= 18; ++i)
            eighteen << (i * 7) % 19; // every index once, in a scrambled order
        // Works out the expected strokes from the stroke index and returns them in hole order, so
        // a row can state its rule and not a list of 18 numbers.
        const auto byIndex = [&](auto strokesOf) {
            QList<int> out;
            for (int index : eighteen)
                out << strokesOf(index);
            return out;
        };
        // Each hole gets one stroke, and the two left over go to indexes 1 and 2.
        QTest::newRow("18 holes, 20")
            << eighteen << 20 << byIndex([](int i) { return i <= 2 ? 2 : 1; });
        QTest::newRow("18 holes, 72") << eighteen << 72 << QList<int>(18, 4);
        // The results fit one stroke for each of index <= strokes, strokes - holes, strokes - 2 *
        // holes and strokes - 3 * holes. Without a limit of four, 80 would give a fifth stroke to
        // indexes 1 to 8.
        QTest::newRow("18 holes, 80: still four") << eighteen << 80 << QList<int>(18, 4);
        QTest::newRow("18 holes, 0") << eighteen << 0 << QList<int>(18, 0);
        QTest::newRow("18 holes, -2") << eighteen << -2 << QList<int>(18, 0);
        QTest::newRow("18 holes, 37")
            << eighteen << 37 << byIndex([](int i) { return i == 1 ? 3 : 2; });
        QTest::newRow("9 holes by 1..9, 10")
            << QList<int>{5, 1, 9, 3, 7, 2, 8, 4, 6} << 10 << QList<int>{1, 2, 1, 1, 1, 1, 1, 1, 1};
        // The index is compared with the strokes as it stands and is not ranked within the nine
        // holes. So 5 strokes reach indexes 1, 3 and 5 only, and just three are given out.
        QTest::newRow("9 holes by odd indexes, 5") << QList<int>{1, 3, 5, 7, 9, 11, 13, 15, 17} << 5
                                                   << QList<int>{1, 1, 1, 0, 0, 0, 0, 0, 0};
        // The second round of strokes starts after the number of holes, 9. Index 1 gets a second
        // one because 10 - 9 = 1, while indexes 11 to 17 are above 10 and get none: six strokes in
        // all.
        QTest::newRow("9 holes by odd indexes, 10") << QList<int>{1, 3, 5, 7, 9, 11, 13, 15, 17}
                                                    << 10 << QList<int>{2, 1, 1, 1, 1, 0, 0, 0, 0};
        // A hole without an index gets no stroke. With three holes and 5 strokes, index 1 is
        // within 5 and within 5 - 3 = 2, so it gets two.
        QTest::newRow("index 0 or missing") << QList<int>{0, 0, 1} << 5 << QList<int>{0, 0, 2};
    }
    void strokeAllocation() {
        QFETCH(QList<int>, indexes);
        QFETCH(int, strokes);
        QFETCH(QList<int>, perHole);
        RoundData round;
        // The reset comes first because it gives the index list its 18 entries; the assignments
        // below write into existing places.
        RoundReset::resetRoundData(round);
        round.numberOfPlayers = 2;
        round.course.numberOfHoles = int(indexes.size());
        for (int h = 0; h < indexes.size(); ++h) // as the loader holds them: texts
            round.course.index[h] = HoleValue(QString::number(indexes[h]));
        for (PlayerData& slot : round.player) {
            slot.playerExtraStrokes = strokes;
            // 7 is more than the four strokes a hole can get, so a hole that was passed over can
            // be told from one that was given strokes.
            slot.playerExtraStrokesPerHole.fill(HoleValue(7)); // left from before
        }
        StrokeAllocation::SetExtraStrokesPerHole(round);
        for (int p = 0; p < 2; ++p) {
            QList<int> got;
            for (int h = 0; h < indexes.size(); ++h)
                got << round.player[p].playerExtraStrokesPerHole[h].toInt();
            QCOMPARE(got, perHole);
            // Holes beyond the course keep their old value, so a shorter course does not clear
            // what stands behind it.
            for (int h = int(indexes.size()); h < 18; ++h)
                QCOMPARE(round.player[p].playerExtraStrokesPerHole[h], HoleValue(7));
        }
        QCOMPARE(round.player[2].playerExtraStrokesPerHole[0], HoleValue(7)); // not in the round
    }

    void timeStamp_data() {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("stamp");
        // A QDateTime built from a date and a time alone is in local time, here the zone set in
        // initTestCase.
        const auto local = [](int y, int mo, int d, int h, int mi) {
            return QDateTime(QDate(y, mo, d), QTime(h, mi));
        };
        // The stamp pads neither hour, day nor month, always gives two digits to the minutes, and
        // has two spaces between time and date. A saved round holds this text, so its form is
        // checked to the character.
        QTest::newRow("morning") << local(2013, 7, 3, 9, 5) << "9:05  3/7/2013";
        QTest::newRow("past midnight") << local(2014, 1, 1, 0, 15) << "0:15  1/1/2014";
        QTest::newRow("last minute of a day") << local(2013, 12, 31, 23, 59) << "23:59  31/12/2013";
        QTest::newRow("ten past ten") << local(2020, 10, 10, 10, 10) << "10:10  10/10/2020";
        // The moment is turned into local time before it is written: 7:05 UTC is 9:05 in July, two
        // hours ahead. In winter it is one hour, so the next row goes over into the new year.
        QTest::newRow("UTC in summer time")
            << QDateTime(QDate(2013, 7, 3), QTime(7, 5), QTimeZone::utc()) << "9:05  3/7/2013";
        QTest::newRow("UTC across the new year")
            << QDateTime(QDate(2013, 12, 31), QTime(23, 0), QTimeZone::utc()) << "0:00  1/1/2014";
    }
    void timeStamp() {
        QFETCH(QDateTime, moment);
        QTEST(TimeStamp::text(moment), "stamp");
    }

    void roundKey() {
        // The key is the milliseconds since the start of 1970 in UTC, as text. Unlike the stamp it
        // does not depend on the local zone, and the same moment is used in the first UTC row
        // above.
        QCOMPARE(TimeStamp::roundKey(QDateTime(QDate(2013, 7, 3), QTime(7, 5), QTimeZone::utc())),
                 QString("1372835100000"));
        QCOMPARE(TimeStamp::roundKey(QDateTime::fromMSecsSinceEpoch(1000000000000)),
                 QString("1000000000000"));
    }

    // "Start" for a new round stamps it from one moment and changes nothing else.
    void startStampsANewRound() {
        auto round = playedRound();
        // The filled course claims 27 holes, while the per-hole arrays of a player have 18. Both
        // rounds get the same smaller number, so they still match before the start.
        round->course.numberOfHoles = 9;
        const auto before = playedRound();
        before->course.numberOfHoles = 9;
        const QDateTime moment(QDate(2013, 7, 3), QTime(7, 5, 30, 250), QTimeZone::utc());
        // Blackout is on and there are scores in the round, yet a new round must not be scored
        // again. The loops below compare all ten arrays of the four slots with the twin.
        QCOMPARE(RoundStart::start(*round, RoundStart::NEW_ROUND, true, moment),
                 RoundStart::INVITE_AUDIENCE_SCREEN);
        // The 30.25 seconds show in the key, 30,250 more than for 7:05 sharp, but not in the date
        // text, which stops at the minutes.
        QCOMPARE(round->roundkey, QString("1372835130250"));
        QCOMPARE(round->date, QString("9:05  3/7/2013"));
        for (int p = 0; p < 4; ++p)
            for (int a = 0; a < 10; ++a)
                QCOMPARE(*round->player[p].holeArrays()[a], *before->player[p].holeArrays()[a]);

        // Going back to the new round screen scores nothing either, so the filled scores are still
        // the same.
        QCOMPARE(RoundStart::back(*round, RoundStart::NEW_ROUND, true), RoundStart::NEW_ROUND);
        QCOMPARE(round->player[0].playerScore, before->player[0].playerScore);
    }

    void rescoring_data() {
        QTest::addColumn<HoleValue>("score");
        QTest::addColumn<int>("extraStrokes"); // over 18 holes; hole 1 has index 1
        QTest::addColumn<bool>("blackout");
        QTest::addColumn<int>("newScore");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("mark");
        QTest::addColumn<int>("toPar");
        // The points are 2 + par + strokes on the hole - score, never less than 0. A 5 on par 4
        // gives 1, a 6 gives 0 and the birdie below gives 3.
        QTest::newRow("par 4, 5: a point") << HoleValue(5) << 0 << false << 5 << 1 << 0 << 1;
        QTest::newRow("6: none") << HoleValue(6) << 0 << false << 6 << 0 << 0 << 2;
        // Under Blackout a played hole without a point is marked. The score stays at 6, since par
        // + 2 is as low as a pass will take it.
        QTest::newRow("6 under Blackout: marked") << HoleValue(6) << 0 << true << 6 << 0 << 1 << 2;
        // The one stroke goes to index 1 and lifts the 6 to 2 + 4 + 1 - 6 = 1 point, so the hole
        // is no longer marked and the old mark must go.
        QTest::newRow("6 with a stroke: a point, mark cleared")
            << HoleValue(6) << 1 << true << 6 << 1 << 0 << 2;
        // The to-par figure follows the lowered score: 8 - 4 = 4, not the 5 that the entered 9
        // would give.
        QTest::newRow("9 under Blackout: one down")
            << HoleValue(9) << 0 << true << 8 << 0 << 1 << 4;
        QTest::newRow("9 without Blackout") << HoleValue(9) << 0 << false << 9 << 0 << 0 << 5;
        QTest::newRow("birdie") << HoleValue(3) << 0 << false << 3 << 3 << 0 << -1;
        QTest::newRow("two strokes on the hole") << HoleValue(6) << 19 << true << 6 << 2 << 0 << 2;
        // A score of 0 means not played. It gets no points, no mark even under Blackout, and 0 to
        // par where 0 - 4 would give -4.
        QTest::newRow("not played") << HoleValue(0) << 0 << true << 0 << 0 << 0 << 0;
        QTest::newRow("saved text") << HoleValue("7") << 0 << true << 6 << 0 << 1 << 2;
        QTest::newRow("text no number") << HoleValue("x") << 0 << true << 0 << 0 << 0 << 0;
        // The saved value is beyond the range of int, so it is held at the largest int, and the
        // par is taken off after that. Converting it directly would be undefined.
        QTest::newRow("huge saved score")
            << HoleValue("1e12") << 0 << false << std::numeric_limits<int>::max() << 0 << 0
            << std::numeric_limits<int>::max() - 4;
    }
    void rescoring() {
        QFETCH(HoleValue, score);
        QFETCH(int, extraStrokes);
        QFETCH(bool, blackout);
        RoundData round;
        RoundReset::resetRoundData(round);
        round.numberOfPlayers = 1;
        round.course.numberOfHoles = 18;
        for (int h = 0; h < 18; ++h) {
            round.course.par[h] = HoleValue("4");
            // Hole 1 has index 1 and so receives the first stroke, and the nineteenth as well.
            round.course.index[h] = HoleValue(QString::number(h + 1));
        }
        PlayerData& player = round.player[0];
        player.playerExtraStrokes = extraStrokes;
        player.playerScore[0] = score;
        player.playerPenalties[0] = HoleValue(1); // a mark left from an earlier pass
        // Any value but NEW_ROUND makes back score the round again, and the value is handed back
        // as the screen to go to. The score is therefore read only after this call.
        QCOMPARE(RoundStart::back(round, 15, blackout), 15);
        const int newScore = player.playerScore[0].toInt();
        QTEST(newScore, "newScore");
        QTEST(player.playerStableford[0].toInt(), "points");
        QTEST(player.playerPenalties[0].toInt(), "mark");
        QTEST(player.playerToPar[0].toInt(), "toPar");
        // Hole 2 was not played and had no mark, so the pass over hole 1 must not have left one
        // there.
        QCOMPARE(player.playerPenalties[1].toInt(), 0);
    }

    // Each pass lowers a blacked-out score by one, down to par + 2.
    void repeatedPassesUnderBlackout() {
        RoundData round;
        RoundReset::resetRoundData(round);
        round.numberOfPlayers = 1;
        round.course.numberOfHoles = 9;
        // Only hole 1 has a par, an index and a score. The other eight are unplayed and do not
        // matter here.
        round.course.par[0] = HoleValue("4");
        round.course.index[0] = HoleValue("1");
        round.player[0].playerScore[0] = HoleValue(9);
        QList<int> scores;
        for (int pass = 0; pass < 4; ++pass) {
            // start scores a running round in the same way as back, so going in and out of the
            // screen lowers the score each time: 9, 8, 7, 6, and then it stays at par + 2.
            RoundStart::start(round, 15, true, QDateTime::currentDateTimeUtc());
            scores << round.player[0].playerScore[0].toInt();
        }
        QCOMPARE(scores, (QList<int>{8, 7, 6, 6}));
        // No key was given, because only the start of a new round stamps one.
        QCOMPARE(round.roundkey, QString(""));
    }

    // Strokes lowered on the tee screen during a round leave no stroke behind on the holes.
    void loweredStrokesReallocated() {
        RoundData round;
        RoundReset::resetRoundData(round);
        round.numberOfPlayers = 1;
        round.course.numberOfHoles = 18;
        for (int h = 0; h < 18; ++h) {
            round.course.par[h] = HoleValue("4");
            round.course.index[h] = HoleValue(QString::number(h + 1));
            round.player[0].playerScore[h] = HoleValue(5);
        }
        round.player[0].playerExtraStrokes = 20;
        // The first allocation puts two strokes on holes 1 and 2 and one on the other sixteen.
        // These are what the lower number has to clear away.
        StrokeAllocation::SetExtraStrokesPerHole(round);
        round.player[0].playerExtraStrokes = 10;
        // The strokes have to be spread again before the points are counted. With 10, holes 1 to
        // 10 have one stroke and 2 points for a 5 on par 4, and the others have none and 1 point.
        // Old strokes left on holes 11 to 18 would give 2 there as well.
        RoundStart::start(round, 15, false, QDateTime::currentDateTimeUtc());
        for (int h = 0; h < 18; ++h) {
            QCOMPARE(round.player[0].playerExtraStrokesPerHole[h].toInt(), h < 10 ? 1 : 0);
            QCOMPARE(round.player[0].playerStableford[h].toInt(), h < 10 ? 2 : 1);
        }
    }
};

QTEST_GUILESS_MAIN(RoundSetupTest)
#include "tst_round_setup.moc"
