// The round data text: its shape and positions, writing and reading back, damaged texts,
// and the values of the save statement.
#include "RoundBuilder.h"
#include "TestData.h"
#include "objects/RoundData.h"
#include "rules/RoundText.h"

#include <QTest>
#include <cmath>

// QTest keeps column values through Qt's meta-type system, so this lets wholeText_data() use
// RoundData as a column type and QFETCH take it out again. The macro has to stand at global scope,
// ahead of the first use of the type.
Q_DECLARE_METATYPE(RoundData)

namespace {

// A round as set-up leaves it: two players on a 9-hole course of 60 points, slots 2 and
// 3 emptied, a few holes played by both players.
RoundData playedRound() {
    using namespace RoundBuilder;
    // Every number and text set below reappears as an expected value at a fixed token position in
    // spotPositions_data(), and the slot checks further down rely on it too. Changing one here
    // means changing those rows and the kept file played_round.txt as well.
    RoundData round = freshRound(2);
    round.roundkey = "1700000000000";
    round.date = "9:05  3/7/2024";
    round.currentHole = 7;
    round.currentPlayer = 1;
    // The nine pars add up to 36, the total expected at token 95. Holes 9 to 17 get nothing here,
    // so the tests can see what is written for the unused half of the 18 places.
    course(round, "Hollow O'Brien", "3 4 5 3 4 5 3 4 5", "1 3 5 7 9 11 13 15 17");
    distinctSlopesAndRatings(round.course);

    CourseData& course = round.course;
    course.numberOfCoordinates = 60;
    // Hole numbers are zero-based and run 0 to 8. Every third point is an "other" named Pond, the
    // rest are greens without a description, so neighbours such as points 0 and 1 differ and a
    // reading that is one point off shows up.
    for (int j = 0; j < 60; ++j) {
        CourseCoordinates& point = course.courseCoords[j];
        point.coordinateHoleNumber = j % 9;
        point.coordinateObject = j % 3 ? "green" : "other";
        point.coordinateOnObject = "center";
        point.coordinateSideFW = "middle";
        point.coordinateDescription = j % 3 ? "" : "Pond";
        point.coordinateLatNS = "S";
        point.coordinateLongEW = "E";
        // The coordinate is parsed from decimal text, not summed up, so it is the double nearest
        // to those digits. Point 1 becomes 33.901 and is expected as exactly "33.901" at its
        // token; a sum could carry rounding digits into the text.
        point.coordinateLat = QString("33.%1").arg(900 + j).toDouble();
        point.coordinateLong = QString("18.%1").arg(400 + j).toDouble();
    }

    // Every slot keeps a golfer's details; only the first two are in the round.
    for (int p = 0; p < 4; ++p) {
        PlayerData& player = round.player[p];
        player.playerFirstName = QString("First%1").arg(p);
        player.playerLastName = QString("Last%1").arg(p);
        player.playerGender = p % 2 ? "f" : "m";
        // The sum is deliberately not the double nearest to 18.9: it prints in full as
        // 18.900000000000002. The text has to keep all of those digits for the handicap to come
        // back unchanged.
        player.playerHcp = 18.8 + 0.1;
        player.playerTee = "Yellow";
        player.playerExtraStrokes = 20 + p;
    }
    round.player[0].playerName = "First0 Last0";
    round.player[1].playerName = "First1 Last1";
    // Only slot 0 gets an address, so slot 1 can show how an unset e-mail is written, which is
    // "null".
    round.player[0].playerEmail = "first0@example.org";
    const char* scores[2] = {"4 5 6", "5 6 7"};
    for (int p = 0; p < 2; ++p) {
        PlayerData& player = round.player[p];
        fill(player.playerExtraStrokesPerHole, "1 1 1");
        // Scores go in through score() while the other lists use fill(). The tests also expect the
        // completion flags to be true on the three scored holes and false on hole 3, and nothing
        // else in this function touches those flags.
        score(player, scores[p]);
        fill(player.playerPutts, "2 2 2");
        fill(player.playerStableford, "2 2 2");
        fill(player.playerToPar, "-1 0 1");
        fill(player.playerFwHit, "-1 0 1");
        fill(player.playerPenalties, ". . 1");
    }
    return round;
}

// Applies an edit to the token list of a finished text. A "^" put inside one token turns into a
// separator once the list is joined, so "First0^Last0" makes the text one token longer and moves
// everything after it; removeAt() moves later tokens the other way.
QString withTokens(const QString& text, const std::function<void(QStringList&)>& edit) {
    QStringList tokens = text.split('^');
    edit(tokens);
    return tokens.join('^');
}

} // namespace

// QTest runs each private slot as a test, with the slot of the same name plus _data supplying its
// rows. Positions follow one layout, labels on even tokens and their values right after: the head
// from 0, holes from 22 in steps of 4, 400 points from 98 in steps of 20, slopes and ratings from
// 8098, and four player slots from 8130 in steps of 376. A slot has 16 tokens of details, then 18
// holes of 20 tokens. The damaged texts cut and edit by these same numbers.
class RoundTextTest : public QObject {
    Q_OBJECT
private slots:
    void shape() {
        const QString text = RoundText::CreateDataString(playedRound());
        QCOMPARE(text.split('^').size(), RoundText::TOKEN_COUNT);
        // A separator at either end would split into an additional empty token, and one in front
        // would move every position by one.
        QVERIFY(!text.startsWith('^') && !text.endsWith('^'));
        // An empty value leaves two separators side by side. split() keeps empty parts by default,
        // so the value still counts as a token.
        QVERIFY(text.contains("^time^^numberOfHoles^9^"));
        QVERIFY(text.contains("^courseName^^numberOfHoles^9^par0^3^"));
    }

    // Whole texts kept in data files: the text written byte for byte, and the same text
    // again after reading it back.
    void wholeText_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<RoundData>("round");
        QTest::newRow("two players, 9 holes, 60 points")
            << "round_text/played_round.txt" << playedRound();
        QTest::newRow("four players, 18 holes, 300 points")
            << "round_text/bench_round.txt" << RoundBuilder::benchRound();
    }
    void wholeText() {
        QFETCH(QString, file);
        QFETCH(RoundData, round);
        const QString expected = TestData::text(file);
        // An empty expected text ends the row here and reports the path, which is easier to act on
        // than a long mismatch in the comparison below.
        QVERIFY2(!expected.isEmpty(), qPrintable(TestData::path(file)));
        QCOMPARE(RoundText::CreateDataString(round), expected);
        RoundData back;
        RoundText::readDataString(expected, back);
        QCOMPARE(RoundText::CreateDataString(back), expected);
    }

    void spotPositions_data() {
        QTest::addColumn<int>("token");
        QTest::addColumn<QString>("expected");
        QTest::newRow("key label") << 0 << "roundkey";
        QTest::newRow("key") << 1 << "1700000000000";
        QTest::newRow("date") << 3 << "9:05  3/7/2024";
        QTest::newRow("time empty") << 5 << "";
        QTest::newRow("current hole") << 9 << "7";
        QTest::newRow("played holes") << 13 << "0";
        QTest::newRow("course key with apostrophe") << 15 << "Hollow O'Brien";
        QTest::newRow("players") << 17 << "2";
        QTest::newRow("par0 label") << 22 << "par0";
        QTest::newRow("par as written") << 23 << "3";
        // Par and index of a hole share a group of four tokens: label, par, label, index. For hole
        // 8 the index is at 25 + 32 = 57.
        QTest::newRow("index8") << 25 + 4 * 8 << "17";
        QTest::newRow("par9 of a 9-hole course") << 23 + 4 * 9 << "0";
        QTest::newRow("par17 label") << 22 + 4 * 17 << "par17";
        QTest::newRow("par total") << 95 << "36";
        QTest::newRow("points") << 97 << "60";
        QTest::newRow("point 0 label") << 98 << "coordinateHoleNumber0";
        QTest::newRow("point 0 object") << 101 << "other";
        QTest::newRow("point 1 latitude") << 99 + 20 + 14 << "33.901";
        // All 400 point places are written even though the round has 60 points. Point 60 is the
        // first one past the count and shows the values of an unused place.
        QTest::newRow("point 60 hole") << 99 + 20 * 60 << "0";
        QTest::newRow("point 60 object") << 101 + 20 * 60 << "";
        QTest::newRow("point 399 distance label") << 98 + 20 * 399 + 18 << "distance399";
        QTest::newRow("point 399 longitude") << 99 + 20 * 399 + 16 << "0";
        const std::pair<const char*, const char*> slopesAndRatings[] = {
            {"slopeMenWhiteTee", "125"},     {"slopeMenYellowTee", "128"},
            {"slopeMenBlueTee", "131"},      {"slopeMenRedTee", "119"},
            {"ratingMenWhiteTee", "70.1"},   {"ratingMenYellowTee", "71.2"},
            {"ratingMenBlueTee", "72.3"},    {"ratingMenRedTee", "68.4"},
            {"slopeWomenWhiteTee", "121"},   {"slopeWomenYellowTee", "124"},
            {"slopeWomenBlueTee", "127"},    {"slopeWomenRedTee", "115"},
            {"ratingWomenWhiteTee", "72.1"}, {"ratingWomenYellowTee", "72.6"},
            {"ratingWomenBlueTee", "73.1"},  {"ratingWomenRedTee", "73.4"}};
        // The 400 points of 20 tokens end at 98 + 8000 = 8098. The array above must keep the order
        // of the text, because the loop simply counts on: 16 pairs take 32 tokens and lead to
        // 8130, where slot 0 begins.
        int token = 8098;
        for (const auto& [label, value] : slopesAndRatings) {
            QTest::addRow("%s label", label) << token++ << label;
            QTest::addRow("%s", label) << token++ << value;
        }
        QTest::newRow("slot 0 label") << 8130 << "playerName0";
        QTest::newRow("slot 0 name") << 8131 << "First0 Last0";
        QTest::newRow("slot 0 e-mail") << 8137 << "first0@example.org";
        QTest::newRow("slot 1 e-mail unset") << 8137 + 376 << "null";
        QTest::newRow("handicap raised one step") << 8141 << "18.900000000000002";
        QTest::newRow("strokes") << 8145 << "20";
        QTest::newRow("slot 2 name unset") << 8131 + 2 * 376 << "null";
        QTest::newRow("first hole label") << 8146 << "playerExtraStrokesPerHole00";
        // 8147 is the first hole value of slot 0. Adding 376 moves to slot 1, 40 to its third hole
        // and 2 from the extra strokes to the score, giving 8565 and the 7 of "5 6 7".
        QTest::newRow("slot 1 hole 2 score") << 8147 + 376 + 40 + 2 << "7";
        QTest::newRow("complete true") << 8147 + 4 << "true";
        QTest::newRow("complete false") << 8147 + 20 * 3 + 4 << "false";
        QTest::newRow("mark") << 8147 + 40 + 14 << "1";
        QTest::newRow("fairway missed left") << 8147 + 18 << "-1";
        // Hole labels end in the slot number followed by the hole number without a gap, so 112 is
        // slot 1, hole 12, and 317 below is slot 3, hole 17.
        QTest::newRow("playerScore112 label") << 8130 + 376 + 16 + 20 * 12 + 2 << "playerScore112";
        QTest::newRow("last label") << 9632 << "playerFwHit317";
        QTest::newRow("last value") << 9633 << "-10";
    }
    void spotPositions() {
        QFETCH(int, token);
        const QStringList tokens = RoundText::CreateDataString(playedRound()).split('^');
        QTEST(tokens.value(token), "expected");
    }

    // Values never set are written as the stored records always wrote them.
    void unsetValues() {
        RoundData round; // straight from construction: arrays and par never set
        const QStringList tokens = RoundText::CreateDataString(round).split('^');
        QCOMPARE(tokens.size(), RoundText::TOKEN_COUNT);
        QCOMPARE(tokens[15], "null");      // no course chosen
        QCOMPARE(tokens[23], "undefined"); // par list still empty
        QCOMPARE(tokens[8147], "undefined");
        QCOMPARE(tokens[8147 + 4], "undefined");
    }

    // A "^" typed into a name must not shift the positions of every later value.
    void caretInNameKeepsPositions() {
        RoundData round = playedRound();
        round.player[1].playerFirstName = "A^B";
        const QString text = RoundText::CreateDataString(round);
        QCOMPARE(text.split('^').size(), RoundText::TOKEN_COUNT);
        RoundData back;
        QVERIFY(RoundText::readDataString(text, back).whole);
        QCOMPARE(back.player[1].playerFirstName, QString("A") + QChar(0x02C6) + "B");
    }

    // A text exactly "!_!" would read as the restore reply's separator between its "^";
    // it is written as a look-alike, and a text merely holding it stays as it is.
    void restoreFrameAsValueIsGuarded() {
        RoundData round = playedRound();
        round.player[0].playerFirstName = "!_!";
        round.player[1].playerFirstName = "a!_!";
        // Hole values are guarded as well as names; hole 5 lies past the three holes that
        // playedRound() fills.
        round.player[1].playerFwHit[5] = HoleValue("!_!");
        const QString text = RoundText::CreateDataString(round);
        QVERIFY(!text.contains("^!_!^"));
        QCOMPARE(text.split('^').size(), RoundText::TOKEN_COUNT);
        RoundData back;
        QVERIFY(RoundText::readDataString(text, back).whole);
        // Both exclamation marks become U+01C3, so the value read back is the look-alike and not
        // the text that was typed.
        QCOMPARE(back.player[0].playerFirstName, QString(QChar(0x01C3)) + "_" + QChar(0x01C3));
        QCOMPARE(back.player[1].playerFirstName, "a!_!");
        QCOMPARE(back.player[0].playerLastName, "Last0");
    }

    // A handicap that is no number is kept as NaN; it comes back as NaN, and the text
    // written again is the same.
    void notANumberHandicapRoundTrip() {
        RoundData round = playedRound();
        round.player[1].playerHcp = qQNaN();
        const QString text = RoundText::CreateDataString(round);
        QCOMPARE(text.split('^').value(8141 + 376), "NaN");
        RoundData back;
        QVERIFY(RoundText::readDataString(text, back).whole);
        // NaN is unequal even to itself, so it needs isnan(); comparing the rewritten text below
        // covers the rest of the round.
        QVERIFY(std::isnan(back.player[1].playerHcp));
        QCOMPARE(back.player[0].playerHcp, 18.8 + 0.1);
        QCOMPARE(RoundText::CreateDataString(back), text);
    }

    void writeReadWrite() {
        const RoundData round = playedRound();
        const QString first = RoundText::CreateDataString(round);
        RoundData back = playedRound();
        back.player[3].playerScore.fill(HoleValue(9)); // overwritten by the reading
        // Point 399 is far beyond the 60 points in use but still has its place in the text, so the
        // reading must overwrite it or the rewritten text would differ.
        back.course.courseCoords[399].coordinateObject = "stale";
        const RoundText::Reading reading = RoundText::readDataString(first, back);
        QVERIFY(reading.whole);
        QCOMPARE(reading.tokens, RoundText::TOKEN_COUNT);
        QCOMPARE(RoundText::CreateDataString(back), first);

        // Read back into a round that held nothing: the saved hole and player come back,
        // values stay the texts they were written as.
        RoundData fresh;
        QVERIFY(RoundText::readDataString(first, fresh).whole);
        QCOMPARE(fresh.currentHole, 7.0);
        QCOMPARE(fresh.currentPlayer, 1.0);
        QCOMPARE(fresh.player[0].playerEmail, "first0@example.org");
        QCOMPARE(fresh.player[1].playerEmail, "null");
        // QCOMPARE on doubles allows a small relative difference. That every digit survives is
        // shown by comparing whole texts, as above.
        QCOMPARE(fresh.player[0].playerHcp, 18.8 + 0.1);
        QCOMPARE(fresh.player[1].playerScore[2], HoleValue("7"));
        QVERIFY(fresh.player[1].playerScoreComplete[2].isTrue());
        QCOMPARE(fresh.course.par.size(), 18);
        QCOMPARE(fresh.course.par[9], HoleValue("0"));
        QCOMPARE(fresh.course.courseCoords[1].coordinateLat, 33.901);
        QCOMPARE(fresh.time, "");
        // QCOMPARE takes a null QString and an empty one as equal, so the line above can't tell
        // them apart.
        QVERIFY(!fresh.time.isNull());

        // Score entry starts on the first player: only that value differs.
        fresh.currentPlayer = 0;
        const QStringList again = RoundText::CreateDataString(fresh).split('^');
        const QStringList before = first.split('^');
        QCOMPARE(again.size(), before.size());
        for (int t = 0; t < again.size(); ++t)
            if (t != 11) QCOMPARE(again[t], before[t]);
        QCOMPARE(again[11], "0");
    }

    void damagedTexts_data() {
        const QString text = RoundText::CreateDataString(playedRound());
        const QStringList tokens = text.split('^');
        QTest::addColumn<QString>("damaged");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<bool>("slot1Intact"); // slot 1's entries read as written
        QTest::addColumn<int>("players");
        // QTEST needs the column type to match the compared member exactly: currentHole is a
        // double, numberOfPlayers an int.
        QTest::addColumn<double>("hole");

        QTest::newRow("empty") << "" << false << false << 1 << 1.0;
        // Tokens 0 to 5000 remain, so the text stops inside point 245. The head is complete and
        // still gives 2 players and hole 7, but slot 1, which starts at 8506, is gone.
        QTest::newRow("cut in the points")
            << QStringList(tokens.mid(0, 5001)).join('^') << false << false << 2 << 7.0;
        // Slot 2 starts at 8882 and the cut leaves 51 of its tokens, so slot 1 before it is
        // complete.
        QTest::newRow("cut in slot 2") << QStringList(tokens.mid(0, 8131 + 2 * 376 + 50)).join('^')
                                       << false << true << 2 << 7.0;
        // Just the very last value is dropped, leaving its label at 9632 without a partner.
        QTest::newRow("cut after a label")
            << QStringList(tokens.mid(0, 9633)).join('^') << false << true << 2 << 7.0;
        QTest::newRow("one token too many") << text + "^extra" << false << true << 2 << 7.0;
        QTest::newRow("caret in a name from elsewhere")
            << withTokens(text, [](QStringList& t) { t[8131] = "First0^Last0"; }) << false << true
            << 2 << 7.0;
        // Two added separators shift the rest by an even number, so labels still fall on even
        // positions. The reader can't find its place again from odd and even alone.
        QTest::newRow("caret in the course key")
            << withTokens(text, [](QStringList& t) { t[15] = "Hollow^O'Brien^Old"; }) << false
            << true << 2 << 7.0;
        QTest::newRow("a value missing")
            << withTokens(text, [](QStringList& t) { t.removeAt(101); }) << false << true << 2
            << 7.0;
        // The token count is right here and one label of slot 1 is wrong. That alone makes the
        // text not whole, yet the scores of the slot must still be read.
        QTest::newRow("a label misspelt")
            << withTokens(text, [](QStringList& t) { t[8146 + 376] = "x"; }) << false << true << 2
            << 7.0;
        // Count and labels are untouched, so the text is whole although its numbers are not
        // usable. They are brought into range: 9 players become 4 and hole 40 becomes 18.
        QTest::newRow("counts out of range") << withTokens(text, [](QStringList& t) {
            t[7] = "-3";
            t[9] = "40";
            t[17] = "9";
            t[11] = "7";
            t[21] = "99";
            t[97] = "100000";
        }) << true << true << 4 << 18.0;
        // Again a whole text. A player count or current hole that is no number becomes 1, while
        // 1e400, too large for a double, and Infinity must not reach the coordinates.
        QTest::newRow("numbers that are none") << withTokens(text, [](QStringList& t) {
            t[9] = "NaN";
            t[11] = "abc";
            t[17] = "NaN";
            t[8141] = "NaN";
            t[99 + 14] = "1e400";
            t[99 + 16] = "Infinity";
        }) << true << true << 1 << 1.0;
        // Splits into 50001 empty tokens, far more than a round has and without a single label.
        QTest::newRow("only carets") << QString(50000, '^') << false << false << 1 << 1.0;
    }
    void damagedTexts() {
        QFETCH(QString, damaged);
        QFETCH(bool, slot1Intact);
        const RoundData original = playedRound();
        RoundData round = original;
        // The nines make sure that scores found in slot 1 afterwards came from the text and were
        // not simply left over from the original.
        round.player[1].playerScore.fill(HoleValue(9));
        const RoundText::Reading reading = RoundText::readDataString(damaged, round);
        QTEST(reading.whole, "whole");
        QTEST(round.numberOfPlayers, "players");
        QTEST(round.currentHole, "hole");

        // Whatever the text held, every count is one a screen can index with.
        QVERIFY(round.numberOfHoles >= 1 && round.numberOfHoles <= 18);
        QVERIFY(round.course.numberOfHoles >= 1 && round.course.numberOfHoles <= 18);
        QVERIFY(round.currentPlayer >= 0 && round.currentPlayer < round.numberOfPlayers);
        QVERIFY(round.course.numberOfCoordinates >= 0 && round.course.numberOfCoordinates <= 400);
        QCOMPARE(round.course.par.size(), 18);
        QCOMPARE(round.course.index.size(), 18);
        // A handicap is a number or NaN (as the app keeps one that is no number), never
        // infinite.
        QVERIFY(!std::isinf(round.player[0].playerHcp));
        QVERIFY(std::isfinite(round.course.courseCoords[0].coordinateLat));
        QVERIFY(std::isfinite(round.course.courseCoords[0].coordinateLong));
        // The key of the row chosen stays when the text has none.
        QCOMPARE(round.roundkey, original.roundkey);
        // The last slot is read from its place or gets its reset values.
        QCOMPARE(round.player[3].playerFwHit[17].toInt(), -10);

        if (slot1Intact) {
            for (int h = 0; h < 18; ++h)
                QCOMPARE(round.player[1].playerScore[h].toInt(),
                         original.player[1].playerScore[h].toInt());
            QCOMPARE(round.player[1].playerScoreComplete[2].isTrue(), true);
        }
    }

    // A value that held "^" comes back whole, and later values stay in their places.
    void shiftedValuesComeBack() {
        const QString text = RoundText::CreateDataString(playedRound());
        RoundData round;
        RoundText::readDataString(
            withTokens(text, [](QStringList& t) { t[8131] = "Ann^Mary Lee"; }), round);
        QCOMPARE(round.player[0].playerName, "Ann^Mary Lee");
        QCOMPARE(round.player[0].playerFirstName, "First0");
        // 23 is 20 + 3, the last slot's own number, so it shows that the shift from slot 0 doesn't
        // carry on to the end.
        QCOMPARE(round.player[3].playerExtraStrokes, 23);

        // A missing value leaves its field at the reset value and the next in place.
        RoundText::readDataString(withTokens(text, [](QStringList& t) { t.removeAt(101); }), round);
        QCOMPARE(round.course.courseCoords[0].coordinateObject, "");
        QCOMPARE(round.course.courseCoords[0].coordinateOnObject, "center");
        QCOMPARE(round.course.courseCoords[1].coordinateObject, "green");

        // A text cut short gives the later slots their reset values, not stray ones.
        RoundText::readDataString(QStringList(text.split('^').mid(0, 8200)).join('^'), round);
        QCOMPARE(round.player[0].playerScore[2], HoleValue("6"));
        QCOMPARE(round.player[1].playerFwHit[0].toInt(), -10);
        QVERIFY(!round.player[1].playerScoreComplete[0].isTrue());
        QVERIFY(round.player[1].playerName.isNull());
    }

    void saveStatement() {
        const RoundData round = playedRound();
        // The values are bound to the question marks by position, so their order has to match the
        // column list checked at the end.
        const QVariantList values = RoundText::saveRoundValues(round);
        QCOMPARE(values.size(), 4);
        QCOMPARE(values[0].toString(), "1700000000000");
        QCOMPARE(values[1].toString(), "9:05  3/7/2024");
        QCOMPARE(values[2].toString(), "Hollow O'Brien");
        QCOMPARE(values[3].toString(), RoundText::CreateDataString(round));
        QCOMPARE(RoundText::SAVE_ROUND_STATEMENT.count('?'), 4);
        QVERIFY(RoundText::SAVE_ROUND_STATEMENT.startsWith("REPLACE INTO rounds "
                                                           "(roundkey, date, course, data)"));
    }
};

// Runs without a GUI application, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(RoundTextTest)
#include "tst_round_text.moc"
