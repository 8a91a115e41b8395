// Hole scoring: score steps with and without the Blackout rule, clearing, putts and the
// green in regulation, fairway steps, and the texts score entry shows for them.
#include "objects/RoundData.h"
#include "rules/HoleScoring.h"
#include "rules/RoundChrome.h"
#include "rules/ScoreEntry.h"

#include <QTest>
#include <cmath>

// Test columns store their values in QVariant, so HoleValue must be a registered metatype before
// addColumn and QFETCH can use it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(HoleValue)

namespace {

// Entries count from 0, so this is hole 7. It has neighbours on both sides, so a write that is off
// by one lands on a hole the tests compare.
constexpr int H = 6; // the hole entry every row plays on

// One player whose hole H holds the given entries; the other holes keep reset values.
PlayerData playerOnHole(const HoleValue& score, int putts, int fairway, int mark, int strokes) {
    // The reset comes first so that the values set below are not wiped. Points, to-par and green
    // in regulation keep their reset values until a control computes them. Fairway is -10 for not
    // recorded, -1 left, 0 hit and 1 right; mark is 1 for a blacked-out hole.
    PlayerData player;
    player.resetHoles();
    player.playerScore[H] = score;
    player.playerPutts[H] = HoleValue(putts);
    player.playerFwHit[H] = HoleValue(fairway);
    player.playerPenalties[H] = HoleValue(mark);
    player.playerExtraStrokesPerHole[H] = HoleValue(strokes);
    // The hole counts as complete once it has a score above 0. This is just the starting state; a
    // tap on a hole without par later makes a hole complete with score 0.
    player.playerScoreComplete[H] = HoleValue::flag(score.toInt() > 0);
    return player;
}

} // namespace

class HoleScoringTest : public QObject {
    Q_OBJECT
private slots:
    // In each row the first line of values is the state before the control and the second the
    // state after it. Points follow par + strokes + 2 - score, not below 0, and green in
    // regulation needs score - putts to be at most par - 2.
    void scoreControls_data() {
        QTest::addColumn<QString>("control"); // "+", "-" or "tap"
        QTest::addColumn<bool>("blackout");
        QTest::addColumn<HoleValue>("par");
        QTest::addColumn<int>("strokes");
        QTest::addColumn<HoleValue>("score");
        QTest::addColumn<int>("putts");
        QTest::addColumn<int>("fairway");
        QTest::addColumn<int>("mark");
        // expected after the control
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("scoreAfter"); // as saved
        QTest::addColumn<bool>("complete");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("toPar");
        QTest::addColumn<int>("gir");
        QTest::addColumn<int>("markAfter");
        QTest::addColumn<int>("fairwayAfter");
        QTest::addColumn<int>("puttsAfter");

        const HoleValue par4("4"); // as the course record writes it
        const HoleValue zero(0);
        // clang-format off
        QTest::newRow("+ on an empty par 4 gives par, kept as written")
            << "+" << false << par4 << 0 << zero << 0 << -10 << 0
            << "4" << "4" << true << 2 << 0 << 0 << 0 << 0 << 0;
        // 4 becomes 5: 4 + 0 + 2 - 5 = 1 point and one over par. The recorded left miss turns into
        // a hit, since "+" sets the fairway to 0.
        QTest::newRow("+ from par adds a stroke")
            << "+" << false << par4 << 0 << HoleValue(4) << 0 << -1 << 0
            << "5" << "5" << true << 1 << 1 << 0 << 0 << 0 << 0;
        // A score stored as text must be read as a number before adding, giving 6 and not "51".
        // The stroke counts towards the points, 4 + 1 + 2 - 6 = 1, but not towards to-par, which
        // is 6 - 4 = 2.
        QTest::newRow("+ on a score read back as text")
            << "+" << false << par4 << 1 << HoleValue("5") << 2 << 1 << 0
            << "6" << "6" << true << 1 << 2 << 0 << 0 << 0 << 2;
        // With par 0 there is no par to copy, so the first press gives 1. The point comes from the
        // same rule: 0 + 0 + 2 - 1 = 1.
        QTest::newRow("+ on a hole without par starts at 1")
            << "+" << false << zero << 0 << zero << 0 << -10 << 0
            << "1" << "1" << true << 1 << 1 << 0 << 0 << 0 << 0;
        // The putts were entered before the score, so the score step has to recount green in
        // regulation: 4 - 2 = 2 strokes to the green, and par - 2 is 2.
        QTest::newRow("+ reaching the green in regulation")
            << "+" << false << par4 << 0 << zero << 2 << -10 << 0
            << "4" << "4" << true << 2 << 0 << 1 << 0 << 0 << 2;
        // 4 + 2 - 10 is -4, which is held at 0 points. With the rule off, zero points do not black
        // out the hole, and a mark left from before is removed.
        QTest::newRow("rule off: no cap, points stop at 0, mark cleared")
            << "+" << false << par4 << 0 << HoleValue(9) << 0 << 0 << 1
            << "10" << "10" << true << 0 << 6 << 0 << 0 << 0 << 0;
        // 6 is the first score without points on this hole, 4 + 0 + 2 - 6 = 0. The number is still
        // saved as 6; just the text shown is replaced.
        QTest::newRow("blackout: par 4, no strokes, 5 + gives 6 with the mark")
            << "+" << true << par4 << 0 << HoleValue(5) << 0 << -1 << 0
            << "Black\nOut" << "6" << true << 0 << 2 << 0 << 1 << 0 << 0;
        QTest::newRow("blackout: a further + stays at par + 2")
            << "+" << true << par4 << 0 << HoleValue(6) << 0 << 0 << 1
            << "Black\nOut" << "6" << true << 0 << 2 << 0 << 1 << 0 << 0;
        // With strokes the saved number holds at par + strokes + 1, here 4 + 1 + 1 = 6. A 6 would
        // still earn one point, but the next score, 7, earns none, so the press saves 6 again with
        // 0 points and the mark.
        QTest::newRow("blackout: one stroke, 6 stays 6")
            << "+" << true << par4 << 1 << HoleValue(6) << 0 << 0 << 0
            << "Black\nOut" << "6" << true << 0 << 2 << 0 << 1 << 0 << 0;
        // The same hold with two strokes: 5 + 2 + 1 = 8 remains the saved score, since 9 would
        // give 5 + 2 + 2 - 9 = 0 points. To-par is taken from the saved 8, so it is 3.
        QTest::newRow("blackout: two strokes on a par 5, 8 stays 8")
            << "+" << true << HoleValue(5) << 2 << HoleValue(8) << 0 << 0 << 0
            << "Black\nOut" << "8" << true << 0 << 3 << 0 << 1 << 0 << 0;
        // "+" neither raises a score that is already too high nor pulls it back to 6, so an entry
        // made under other rules survives the press.
        QTest::newRow("blackout: a score beyond the cap stays")
            << "+" << true << par4 << 0 << HoleValue(9) << 0 << 0 << 0
            << "Black\nOut" << "9" << true << 0 << 5 << 0 << 1 << 0 << 0;
        // 5 still earns a point, so the number is shown even though the old mark stays at 1. The
        // text therefore does not follow the stored mark. With the rule off the same press would
        // clear the mark.
        QTest::newRow("blackout: a score with points keeps the mark as it was")
            << "+" << true << par4 << 0 << HoleValue(4) << 0 << 0 << 1
            << "5" << "5" << true << 1 << 1 << 0 << 1 << 0 << 0;
        QTest::newRow("blackout: first + on a hole without par")
            << "+" << true << zero << 0 << zero << 0 << -10 << 0
            << "1" << "1" << true << 1 << 1 << 0 << 0 << 0 << 0;
        // Par 4 with one stroke gives 4 + 1 + 2 - 4 = 3 points. The single putt is kept, so 4 - 1
        // = 3 strokes to the green is one too many for regulation.
        QTest::newRow("tap sets par, hit, no mark, whatever was there")
            << "tap" << true << par4 << 1 << HoleValue(7) << 1 << -1 << 1
            << "4" << "4" << true << 3 << 0 << 0 << 0 << 0 << 1;
        // Score 0 counts as no score and earns no points, although 0 + 0 + 2 - 0 would give 2. The
        // hole is still marked complete, and the text is "0" rather than the blank shown for an
        // empty hole.
        QTest::newRow("tap on a hole without par shows 0, complete")
            << "tap" << false << zero << 0 << zero << 0 << -10 << 0
            << "0" << "0" << true << 0 << 0 << 0 << 0 << 0 << 0;
        // An unset par acts like par 0, so the tap overwrites the existing 3 with 0.
        QTest::newRow("tap on a hole past the course's list")
            << "tap" << false << HoleValue() << 0 << HoleValue(3) << 0 << -10 << 0
            << "0" << "0" << true << 0 << 0 << 0 << 0 << 0 << 0;
        // The step down to 5 regains a point, 4 + 2 - 5 = 1, so the mark must go. Unlike "+", this
        // control keeps the recorded fairway miss, and the putts stay too.
        QTest::newRow("- keeps the hole while a score is left, clears the mark")
            << "-" << true << par4 << 0 << HoleValue(6) << 2 << 1 << 1
            << "5" << "5" << true << 1 << 1 << 0 << 0 << 1 << 2;
        // Reaching 0 empties the whole entry: putts go back to 0, the fairway to -10 (not
        // recorded), and the hole is no longer complete. To-par becomes 0, not 0 - 4 = -4.
        QTest::newRow("- from 1 clears the hole")
            << "-" << false << par4 << 0 << HoleValue(1) << 3 << 1 << 1
            << " " << "0" << false << 0 << 0 << 0 << 0 << -10 << 0;
        // The score does not drop below 0; putts and fairway left on a hole without a score are
        // cleared all the same.
        QTest::newRow("- on an empty hole clears it")
            << "-" << false << par4 << 2 << zero << 2 << -1 << 0
            << " " << "0" << false << 0 << 0 << 0 << 0 << -10 << 0;
        // clang-format on
    }
    void scoreControls() {
        QFETCH(QString, control);
        QFETCH(bool, blackout);
        QFETCH(HoleValue, par);
        QFETCH(int, strokes);
        QFETCH(HoleValue, score);
        QFETCH(int, putts);
        QFETCH(int, fairway);
        QFETCH(int, mark);
        PlayerData player = playerOnHole(score, putts, fairway, mark, strokes);
        // The copy is taken before the control runs, so the other holes can be compared with it
        // afterwards.
        const PlayerData before = player;

        QString shown;
        // Each score control changes the player in place and returns the text to show. Just "+"
        // takes the Blackout setting; in the "-" and tap rows that column has no effect.
        if (control == "+")
            shown = HoleScoring::onIncreaseScore(player, H, par, blackout);
        else if (control == "-")
            shown = HoleScoring::onDecreaseScore(player, H, par);
        else
            shown = HoleScoring::onSetPar(player, H, par);

        QTEST(shown, "shown");
        QTEST(player.playerScore[H].toText(), "scoreAfter");
        QTEST(player.playerScoreComplete[H].isTrue(), "complete");
        QTEST(player.playerStableford[H].toInt(), "points");
        QTEST(player.playerToPar[H].toInt(), "toPar");
        QTEST(player.playerGir[H].toInt(), "gir");
        QTEST(player.playerPenalties[H].toInt(), "markAfter");
        QTEST(player.playerFwHit[H].toInt(), "fairwayAfter");
        QTEST(player.playerPutts[H].toInt(), "puttsAfter");
        // Only the hole played changes.
        for (int h = 0; h < PlayerData::HOLES; ++h) {
            if (h == H) continue;
            QCOMPARE(player.playerScore[h], before.playerScore[h]);
            QCOMPARE(player.playerFwHit[h], before.playerFwHit[h]);
        }
    }

    // Pressing "+" again and again under the rule: the score climbs to the last score
    // with points plus one, then stays.
    void blackoutCapHolds() {
        PlayerData player = playerOnHole(HoleValue(0), 0, -10, 0, 1);
        QStringList shown;
        for (int press = 0; press < 5; ++press)
            shown << HoleScoring::onIncreaseScore(player, H, HoleValue(4), true);
        // With one stroke on a par 4 the scores 4, 5 and 6 earn 3, 2 and 1 points. The fourth
        // press would reach 7 with none, so the score stays 6 while points drop to 0 and the text
        // changes; the fifth repeats that.
        QCOMPARE(shown, QStringList({"4", "5", "6", "Black\nOut", "Black\nOut"}));
        QCOMPARE(player.playerScore[H].toInt(), 6);
        QCOMPARE(player.playerStableford[H].toInt(), 0);
    }

    void puttsAndGreenInRegulation_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("par");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("putts");
        QTest::addColumn<int>("puttsAfter");
        QTest::addColumn<int>("gir");
        // Regulation compares the strokes before the putts with par - 2: 4 - 2 = 2 passes here,
        // while 5 - 2 = 3 in the next row does not.
        QTest::newRow("par 4, 4 strokes, second putt") << "+" << 4 << 4 << 1 << 2 << 1;
        QTest::newRow("par 4, 5 strokes, 2 putts") << "+" << 4 << 5 << 1 << 2 << 0;
        // Without a score the result must be 0. The subtraction alone gives 0 - 2 = -2, which
        // would wrongly count as reaching the green in time.
        QTest::newRow("putts without a score") << "+" << 4 << 0 << 1 << 2 << 0;
        QTest::newRow("par 3 in 2 with one putt") << "+" << 3 << 2 << 0 << 1 << 1;
        // Putts are not checked against the score: 4 - 10 = -6 is still at most 2, so green in
        // regulation is 1.
        QTest::newRow("no upper limit, more putts than strokes") << "+" << 4 << 4 << 9 << 10 << 1;
        QTest::newRow("- at 0 stays 0") << "-" << 4 << 4 << 0 << 0 << 0;
        // Removing a putt can also gain the green: 4 - 3 = 1 becomes 4 - 2 = 2, which is still
        // within par - 2. The stored value is recounted in either direction.
        QTest::newRow("- back to regulation") << "-" << 4 << 4 << 3 << 2 << 1;
        QTest::newRow("tap sets 2") << "tap" << 4 << 4 << 5 << 2 << 1;
        QTest::newRow("tap on a hole without score") << "tap" << 4 << 0 << 0 << 2 << 0;
    }
    void puttsAndGreenInRegulation() {
        QFETCH(QString, control);
        QFETCH(int, par);
        QFETCH(int, score);
        QFETCH(int, putts);
        QFETCH(int, gir);
        PlayerData player = playerOnHole(HoleValue(score), putts, 0, 0, 0);
        player.playerGir[H] = HoleValue(1 - gir); // so a missed recount shows
        if (control == "+")
            HoleScoring::onIncreaseputts(player, H, HoleValue(par));
        else if (control == "-")
            HoleScoring::onDecreaseputts(player, H, HoleValue(par));
        else
            HoleScoring::onSetTwoPutts(player, H, HoleValue(par));
        QTEST(player.playerPutts[H].toInt(), "puttsAfter");
        QCOMPARE(player.playerGir[H].toInt(), gir);
        // The putt controls leave the score alone; changing putts just moves the split between
        // strokes to the green and putts.
        QCOMPARE(player.playerScore[H].toInt(), score);
    }

    void fairwaySteps_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("afterLeft");
        QTest::addColumn<int>("afterRight");
        // -10 behaves like a hit, both in the text and as the starting point of a step, so one
        // press gives -1 or 1 and not -11 or -9.
        QTest::newRow("not recorded") << -10 << "Hit" << -1 << 1;
        QTest::newRow("hit") << 0 << "Hit" << -1 << 1;
        // Steps move one place along left, hit, right and stop at the ends: from a left miss, left
        // stays at -1 and right goes to 0, so it takes two presses to reach a right miss.
        QTest::newRow("miss left") << -1 << "Miss Left" << -1 << 0;
        QTest::newRow("miss right") << 1 << "Miss Right" << 0 << 1;
    }
    void fairwaySteps() {
        QFETCH(int, stored);
        PlayerData left = playerOnHole(HoleValue(0), 0, stored, 0, 0);
        // Each direction works on its own copy, so the right step starts from the stored value and
        // not from the result of the left step.
        PlayerData right = left;
        QTEST(ScoreEntry::fairwayText(left.playerFwHit[H]), "shown");
        HoleScoring::onFWLeft(left, H);
        HoleScoring::onFWRight(right, H);
        QTEST(left.playerFwHit[H].toInt(), "afterLeft");
        QTEST(right.playerFwHit[H].toInt(), "afterRight");
    }

    void pointsRule_data() {
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("par");
        QTest::addColumn<int>("strokes");
        QTest::addColumn<qlonglong>("points");
        QTest::newRow("par") << 4 << 4 << 0 << 2LL;
        // A birdie with one stroke gives 4 + 1 + 2 - 3 = 4.
        QTest::newRow("birdie with a stroke") << 3 << 4 << 1 << 4LL;
        QTest::newRow("far over par") << 12 << 4 << 2 << 0LL;
        // The formula alone would give 4 + 3 + 2 - 0 = 9 points for a hole not played, so a score
        // of 0 has to be handled first.
        QTest::newRow("no score") << 0 << 4 << 3 << 0LL;
        // Par + strokes + 2 - score is 2147483649 here, beyond a 32-bit int, so both the
        // arithmetic and the result need 64 bits. The cast below gives the result the column's
        // type, which QTEST requires.
        QTest::newRow("huge values do not overflow")
            << 2147483647 << 2147483647 << 2147483647 << 2147483649LL;
    }
    void pointsRule() {
        QFETCH(int, score);
        QFETCH(int, par);
        QFETCH(int, strokes);
        QTEST(static_cast<qlonglong>(HoleScoring::stablefordPoints(score, par, strokes)), "points");
    }

    // A damaged round can carry any hole and player number; nothing is touched past the
    // arrays and the course's lists.
    void outsideEntriesChangeNothing() {
        PlayerData player;
        player.resetHoles();
        const PlayerData before = player;
        // One before the first entry, one past the last entry 17, and one far outside. For such an
        // entry "+" returns the blank text of an empty hole.
        for (int entry : {-1, 18, 1000}) {
            QCOMPARE(HoleScoring::onIncreaseScore(player, entry, HoleValue(4), true), " ");
            HoleScoring::onDecreaseScore(player, entry, HoleValue(4));
            HoleScoring::onSetPar(player, entry, HoleValue(4));
            HoleScoring::onIncreaseputts(player, entry, HoleValue(4));
            HoleScoring::onFWLeft(player, entry);
        }
        // Whole arrays are compared, so a write that landed on a valid hole by mistake would show
        // as well.
        QCOMPARE(player.playerScore, before.playerScore);
        QCOMPARE(player.playerPutts, before.playerPutts);
        QCOMPARE(player.playerFwHit, before.playerFwHit);

        CourseData course; // par and index still empty
        // A missing par comes back unset rather than as 0, which lets a caller tell a gap in the
        // course's list from a stored value.
        QVERIFY(!HoleScoring::parOf(course, 3).isSet());
        course.par = {HoleValue("4")};
        QCOMPARE(HoleScoring::parOf(course, 0).toInt(), 4);
        QVERIFY(!HoleScoring::parOf(course, -1).isSet());
        // Par and index are separate lists: one now has an entry and the other is still empty, so
        // each lookup must check the length of its own list.
        QVERIFY(!HoleScoring::indexOf(course, 0).isSet());
    }

    // The three texts have different limits. Scores and putts are blank for 0, unset or unreadable
    // values but show any other number, even -1. Par shows 1 to 6 and the hole index 1 to 18, with
    // a dash outside, so 7 gives "Par: -" but "Hcp: 7".
    void valueTexts_data() {
        QTest::addColumn<HoleValue>("value");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("par");
        QTest::addColumn<QString>("hcp");
        QTest::newRow("0") << HoleValue(0) << " "
                           << "Par: -"
                           << "Hcp: -";
        QTest::newRow("unset") << HoleValue() << " "
                               << "Par: -"
                               << "Hcp: -";
        QTest::newRow("1") << HoleValue(1) << "1"
                           << "Par: 1"
                           << "Hcp: 1";
        QTest::newRow("text 4") << HoleValue("4") << "4"
                                << "Par: 4"
                                << "Hcp: 4";
        QTest::newRow("6") << HoleValue(6) << "6"
                           << "Par: 6"
                           << "Hcp: 6";
        QTest::newRow("7") << HoleValue(7) << "7"
                           << "Par: -"
                           << "Hcp: 7";
        QTest::newRow("18") << HoleValue("18") << "18"
                            << "Par: -"
                            << "Hcp: 18";
        QTest::newRow("19") << HoleValue(19) << "19"
                            << "Par: -"
                            << "Hcp: -";
        QTest::newRow("-1") << HoleValue(-1) << "-1"
                            << "Par: -"
                            << "Hcp: -";
        QTest::newRow("no number") << HoleValue("abc") << " "
                                   << "Par: -"
                                   << "Hcp: -";
    }
    void valueTexts() {
        QFETCH(HoleValue, value);
        QTEST(ScoreEntry::scoreText(value), "score");
        QTEST(ScoreEntry::puttsText(value), "score");
        CourseData course;
        course.par = {value};
        course.index = {value};
        // The labels take the hole number counted from 1, so hole 1 reads entry 0, the single
        // entry of these lists.
        QTEST(RoundChrome::parLabel(course, 1), "par");
        QTEST(RoundChrome::hcpLabel(course, 1), "hcp");
    }

    void holeBar_data() {
        QTest::addColumn<double>("current");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("entry");
        // Previous and next are hole numbers from 1 to 18, while entry is the array position
        // counted from 0, one less than the hole.
        QTest::newRow("1 wraps back to 18") << 1.0 << 18 << 2 << 0;
        QTest::newRow("18 wraps on to 1") << 18.0 << 17 << 1 << 17;
        QTest::newRow("9 goes on to 10") << 9.0 << 8 << 10 << 8;
        // A NaN hole number is replaced by 1 before the step, so going back leads to 18 and the
        // entry is 0, not an undefined conversion to int.
        QTest::newRow("no number counts as 1") << std::nan("") << 18 << 2 << 0;
        // 25 is first brought down to 18 and then stepped, giving 17 and 1. Stepping first would
        // give 24 and 26.
        QTest::newRow("past 18 counts as 18") << 25.0 << 17 << 1 << 17;
    }
    void holeBar() {
        QFETCH(double, current);
        QTEST(RoundChrome::steppedHole(current, -1), "previous");
        QTEST(RoundChrome::steppedHole(current, 1), "next");
        RoundData round;
        round.currentHole = current;
        QTEST(ScoreEntry::currentEntry(round), "entry");
    }

    void playerTabs() {
        RoundData round;
        for (int p = 0; p < 4; ++p) {
            // A single arg call replaces both %1 markers, so player 1 is named "First1 Last1".
            round.player[p].playerName = QString("First%1 Last%1").arg(p);
            round.player[p].playerFirstName = QString("First%1").arg(p);
        }
        round.numberOfPlayers = 2;
        // Two players get their full names on the tabs; with three the labels switch to first
        // names.
        QCOMPARE(RoundChrome::playerTabLabels(round).value(1), "First1 Last1");
        round.numberOfPlayers = 3;
        QCOMPARE(RoundChrome::playerTabLabels(round).value(2), "First2");
        // value() returns an empty string for a position past the end of the list, so this also
        // covers a list shorter than five labels.
        QCOMPARE(RoundChrome::playerTabLabels(round).value(4), QString());

        round.currentPlayer = 2;
        QCOMPARE(ScoreEntry::currentSlot(round), 2);
        round.numberOfPlayers = 2;
        // Slot 2 is gone once there are two players, so the selection falls back to the last one,
        // slot 1. The stored currentPlayer is still 2 at this point.
        QCOMPARE(ScoreEntry::currentSlot(round), 1);
        round.currentPlayer = std::nan("");
        // NaN selects the first player, in line with the hole number, where it counts as hole 1.
        QCOMPARE(ScoreEntry::currentSlot(round), 0);

        // The dots lie evenly about x = 320: of four, the first and last are both 240 away, at 80
        // and 560. The middle one of three and a single dot sit exactly on 320.
        QCOMPARE(RoundChrome::dotX(0, 4), 80.0);
        QCOMPARE(RoundChrome::dotX(3, 4), 560.0);
        QCOMPARE(RoundChrome::dotX(1, 3), 320.0);
        QCOMPARE(RoundChrome::dotX(0, 1), 320.0);
    }
};

// The tests use no widgets or windows, so a core application is enough. The generated moc file is
// included next because the test class is defined in this source file.
QTEST_GUILESS_MAIN(HoleScoringTest)
#include "tst_hole_scoring.moc"
