// The scorecard's cells, marks and totals for one player, one nine at a time.
#include "RoundBuilder.h"
#include "rules/CardColumns.h"
#include "rules/CardEntries.h"
#include "rules/RoundChrome.h"

#include <QTest>
#include <cmath>

using namespace RoundBuilder;
using CardColumns::Nine;

// Checks the scorecard's cells, marks and totals against rounds written out by hand, then the
// choice of the shown player and the tab labels. Helpers flatten a column of nine cells into one
// string with bars between, so a single comparison covers the column and an empty cell keeps its
// place. Slots ending in _data fill a table for the slot of the same name, which runs once per
// row. Nine and HoleValue are registered as meta types because they travel through those tables.
// No round is shared between tests.
Q_DECLARE_METATYPE(CardColumns::Nine)
Q_DECLARE_METATYPE(HoleValue)

namespace {

// A played round: front nine with an unplayed hole, putts without a score, a blacked-out
// hole, every fairway result; hole 10 level after a front nine under par.
RoundData playedRound(bool asText) {
    // This reaches only the player's lists. Par and index are filled alike both times, so the two
    // rounds differ in nothing but how the player's entries are held.
    const Held held = asText ? Held::Texts : Held::Numbers;
    RoundData round = freshRound(1);
    fill(round.course.par, "4 4 3 5 4 3 4 5 4  4 3 4 5 4 4 3 5 4");
    fill(round.course.index, "7 11 17 1 13 15 5 3 9  8 16 2 10 6 12 18 4 14");
    PlayerData& p = round.player[0];
    // A score of 0 stands for an unplayed hole, here 4, 8 and 9. The front adds up to 5+3+3+6+2+2
    // = 21.
    score(p, "5 3 3 0 6 2 2 0 0  4 3", held);
    // Differences per hole, not running values: the card has to add them up, giving 1, 0, 0, then
    // 2, 1, -1 once hole 4 is passed over.
    fill(p.playerToPar, "1 -1 0 0 2 -1 -2 0 0  0 0", held);
    fill(p.playerPutts, "2 1 2 2 3 1 0 0 0  2 2", held);
    fill(p.playerStableford, "1 3 2 0 0 3 4 0 0  2 2", held);
    fill(p.playerGir, "0 1 1 0 0 1 1 0 0  1 1", held);
    fill(p.playerPenalties, "0 0 0 0 1", held);
    // The expected pictures show the coding: 0 is a hit, -1 a miss to the left, 1 a miss to the
    // right. An entry of -10 stays out of the percentages. Holes 3 and 11 are par 3s with real
    // entries, which must not count either.
    fill(p.playerFwHit, "0 -1 1 -10 0 -10 -10 -10 -10  1 0", held);
    return round;
}

// Nine rows give eight bars, so a blank cell shows up as two bars side by side or as a bar at
// either end.
template <typename Get> QString column(const CardColumns::Card& card, Get get) {
    QStringList cells;
    for (const CardColumns::Row& row : card.rows)
        cells << get(row);
    return cells.join(QLatin1Char('|'));
}

// Takes a pointer to a bool member, so one helper serves girDot, blackoutRing and fairwayShown.
// The result has one character per row.
QString marks(const CardColumns::Card& card, bool CardColumns::Row::*mark) {
    QString text;
    for (const CardColumns::Row& row : card.rows)
        text += row.*mark ? QLatin1Char('x') : QLatin1Char('-');
    return text;
}

// Joins the three totals in the order out, in, total.
QString totals(const CardColumns::Totals& t) {
    return t.out + QLatin1Char('|') + t.in + QLatin1Char('|') + t.tot;
}

} // namespace

class CardColumnsTest : public QObject {
    Q_OBJECT
private slots:
    // Values in a row must follow the order and types of the addColumn calls. The names given
    // there are the ones QFETCH and QTEST look up at run time, so a renamed column must be renamed
    // in playedCard as well.
    void playedCard_data() {
        QTest::addColumn<Nine>("nine");
        QTest::addColumn<QString>("holes");
        QTest::addColumn<QString>("par");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("putts");
        QTest::addColumn<QString>("toPar");
        QTest::addColumn<QString>("stableford");
        QTest::addColumn<QString>("girDots");
        QTest::addColumn<QString>("rings");
        QTest::addColumn<QString>("fairway"); // picture when shown, "." when hidden
        // Hole 4 has no score: its to-par and stableford cells are blank although its putts are
        // shown. Hole 5 is played but its 0 stableford points are blank too, while a running value
        // of 0 is written as E.
        QTest::newRow("front") << Nine::Front << "1|2|3|4|5|6|7|8|9"
                               << "4|4|3|5|4|3|4|5|4"
                               << "7|11|17|1|13|15|5|3|9"
                               << "5|3|3||6|2|2||"
                               << "2|1|2|2|3|1|||"
                               << "1|E|E||2|1|-1||"
                               << "1|3|2|||3|4||"
                               << "-xx--xx--"
                               << "----x----"
                               << "fw_hit|fw_miss_left|.|.|fw_hit|.|fw_hit|.|.";
        // The front nine ends at -1, yet hole 10 reads E: the running value begins again on each
        // nine.
        QTest::newRow("back") << Nine::Back << "10|11|12|13|14|15|16|17|18"
                              << "4|3|4|5|4|4|3|5|4"
                              << "8|16|2|10|6|12|18|4|14"
                              << "4|3|||||||"
                              << "2|2|||||||"
                              << "E|E|||||||"
                              << "2|2|||||||"
                              << "xx-------"
                              << "---------"
                              << "fw_miss_right|.|.|.|.|.|.|.|.";
    }
    void playedCard() {
        QFETCH(Nine, nine);
        const RoundData round = playedRound(false);
        const CardColumns::Card card = CardColumns::card(round.player[0], round.course, nine);
        QTEST(column(card, [](auto& r) { return r.hole; }), "holes");
        QTEST(column(card, [](auto& r) { return r.par; }), "par");
        QTEST(column(card, [](auto& r) { return r.index; }), "index");
        QTEST(column(card, [](auto& r) { return r.score; }), "score");
        QTEST(column(card, [](auto& r) { return r.putts; }), "putts");
        QTEST(column(card, [](auto& r) { return r.toPar; }), "toPar");
        QTEST(column(card, [](auto& r) { return r.stableford; }), "stableford");
        QTEST(marks(card, &CardColumns::Row::girDot), "girDots");
        QTEST(marks(card, &CardColumns::Row::blackoutRing), "rings");
        // The picture name is compared just where the row is marked as shown, so the test asks
        // nothing of the name held by a hidden row.
        QTEST(
            column(card, [](auto& r) { return r.fairwayShown ? r.fairwayPicture : QString("."); }),
            "fairway");

        // The totals do not depend on the nine shown. Putts without a score count; the
        // par-3 fairway entries count nowhere (else Tot would read 60%).
        QCOMPARE(totals(card.par), QString("36|36|72"));
        QCOMPARE(totals(card.score), QString("21|7|28"));
        QCOMPARE(totals(card.putts), QString("11|4|15"));
        // A level total is written 0, whereas a level cell is written E.
        QCOMPARE(totals(card.toPar), QString("-1|0|-1"));
        QCOMPARE(totals(card.stableford), QString("13|4|17"));
        QCOMPARE(totals(card.gir), QString("4|2|6"));
        // Front: holes 1, 2 and 5 are recorded with 2 hits, and 2 of 3 is cut to 66%. Back: hole
        // 10 is a miss, 0 of 1. Together 2 of 4 is 50%, taken from the counts and not from the two
        // percentages.
        QCOMPARE(totals(card.fairway), QString("66%|0%|50%"));
    }

    // A round opened again from its text shows the same card as before it was saved.
    void textEntriesShowLikeNumbers() {
        const RoundData numbers = playedRound(false);
        const RoundData texts = playedRound(true);
        // Whole cards are compared with their own equality, so a failure tells that they differ
        // but not in which cell.
        for (Nine nine : {Nine::Front, Nine::Back})
            QVERIFY(CardColumns::card(texts.player[0], texts.course, nine) ==
                    CardColumns::card(numbers.player[0], numbers.course, nine));
    }

    void runningToPar_data() {
        QTest::addColumn<QString>("scores");
        QTest::addColumn<QString>("toPar");
        QTest::addColumn<Nine>("nine");
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QString>("totals");
        // Hole 3 is blank, and hole 4 carries on from the E of hole 2: 1, then 1-1 = 0, then 0+0.
        QTest::newRow("gap keeps the running value") << "5 3 0 4"
                                                     << "1 -1 0 0" << Nine::Front << "1|E||E|||||"
                                                     << "0|0|0";
        // The front totals 2, which appears under out and total but not in the cell of hole 10.
        QTest::newRow("back nine starts afresh")
            << "5 5 4 4 4 4 4 4 4  4"
            << "1 1 0 0 0 0 0 0 0  0" << Nine::Back << "E||||||||"
            << "2|0|2";
        // Runs -1, -2, 0, 3. Values over par carry no plus sign.
        QTest::newRow("signs") << "3 3 6 7"
                               << "-1 -1 2 3" << Nine::Front << "-1|-2|E|3|||||"
                               << "3|0|3";
        QTest::newRow("nothing played") << ""
                                        << "" << Nine::Front << "||||||||"
                                        << "0|0|0";
    }
    void runningToPar() {
        QFETCH(QString, scores);
        QFETCH(QString, toPar);
        QFETCH(Nine, nine);
        // Par is left unset, so the cells have to come from the stored to-par entries: working
        // them out from score and par would give 5 for a first score of 5.
        RoundData round = freshRound(1);
        score(round.player[0], scores);
        fill(round.player[0].playerToPar, toPar);
        const CardColumns::Card card = CardColumns::card(round.player[0], round.course, nine);
        QTEST(column(card, [](auto& r) { return r.toPar; }), "cells");
        QTEST(totals(card.toPar), "totals");
    }

    // A fairway entry that holds no number is not recorded: the percentages skip it and
    // no picture claims a hit for it.
    void fairwayWithoutNumberDrawsNothing() {
        RoundData round = freshRound(1);
        fill(round.course.par, "4 4 4 4 4 4 4 4 4");
        score(round.player[0], "4 4 4 4 4 4 4 4 4");
        fill(round.player[0].playerFwHit, "0 1 0 0 0 0 0 0 0");
        // Indexes 2 to 5 are holes 3 to 6. They cover letters, empty text, a blank and a value
        // never set.
        round.player[0].playerFwHit[2] = HoleValue("abc");
        round.player[0].playerFwHit[3] = HoleValue("");
        round.player[0].playerFwHit[4] = HoleValue(" ");
        round.player[0].playerFwHit[5] = HoleValue();
        const CardColumns::Card card =
            CardColumns::card(round.player[0], round.course, Nine::Front);
        QCOMPARE(marks(card, &CardColumns::Row::fairwayShown), QString("xx----xxx"));
        // Five holes are left, with 4 hits and 1 miss: 80%. Had the four odd entries been read as
        // 0, a hit, it would be 8 of 9, or 88%.
        QCOMPARE(totals(card.fairway), QString("80%|0%|80%"));
    }

    // A nine-hole course with nothing entered beyond it.
    void nineHoleCourseBackNine() {
        RoundData round = freshRound(1);
        fill(round.course.par, "4 4 3 5 4 3 4 5 4");
        score(round.player[0], "4 4 3 5 4 3 4 5 4");
        fill(round.player[0].playerFwHit, "0 0 -10 0 -1 -10 0 0 1");
        const CardColumns::Card card = CardColumns::card(round.player[0], round.course, Nine::Back);
        QCOMPARE(column(card, [](auto& r) { return r.hole; }),
                 QString("10|11|12|13|14|15|16|17|18"));
        // A par that was never given is shown as 0, unlike the score cells, which stay blank.
        QCOMPARE(column(card, [](auto& r) { return r.par; }), QString("0|0|0|0|0|0|0|0|0"));
        // The three cells are joined first, so the result is empty only if all three are.
        QCOMPARE(column(card, [](auto& r) { return r.score + r.toPar + r.stableford; }),
                 QString("||||||||"));
        QCOMPARE(marks(card, &CardColumns::Row::fairwayShown), QString("---------"));
        QCOMPARE(totals(card.par), QString("36|0|36"));
        // The two par 3s drop out, leaving 5 hits of 7 recorded: 71.4, cut to 71%.
        QCOMPARE(totals(card.fairway), QString("71%|0%|71%"));
    }

    void courseCells_data() {
        QTest::addColumn<int>("entries"); // list length
        QTest::addColumn<HoleValue>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("text as held") << 18 << HoleValue("4") << "4";
        QTest::newRow("number") << 18 << HoleValue(12) << "12";
        QTest::newRow("zero") << 18 << HoleValue(0) << "0";
        QTest::newRow("never set") << 18 << HoleValue() << "0";
        QTest::newRow("list never filled") << 0 << HoleValue() << "0";
    }
    void courseCells() {
        QFETCH(int, entries);
        QFETCH(HoleValue, value);
        QList<HoleValue> list(entries, HoleValue(0));
        // An empty list has no element 4 to assign, and that row tests just this: reading past the
        // end must give 0.
        if (entries > 0) list[4] = value;
        QTEST(CardColumns::courseCellText(list, 4), "text");
    }

    void fairwayPercent_data() {
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("recorded");
        QTest::addColumn<QString>("text");
        // Percentages are cut, not rounded: 66.7 gives 66.
        QTest::newRow("2 of 3") << 2 << 3 << "66%";
        QTest::newRow("1 of 3") << 1 << 3 << "33%";
        QTest::newRow("3 of 3") << 3 << 3 << "100%";
        // Nothing recorded must give 0% without dividing by zero.
        QTest::newRow("none recorded") << 0 << 0 << "0%";
    }
    void fairwayPercent() {
        QFETCH(int, hits);
        QFETCH(int, recorded);
        QTEST(CardColumns::wholePercentText(hits, recorded), "text");
    }

    // The slot shown is always one of the round's players, whatever currentPlayer holds.
    void shownPlayer_data() {
        QTest::addColumn<int>("players");
        QTest::addColumn<double>("current");
        QTest::addColumn<int>("slot");
        QTest::newRow("second of four") << 4 << 1.0 << 1;
        QTest::newRow("beyond the players") << 2 << 3.0 << 1;
        // There are four slots, so nine players still allow 3 at most.
        QTest::newRow("beyond the slots") << 9 << 7.0 << 3;
        QTest::newRow("below 0") << 3 << -1.0 << 0;
        // NaN fails every ordered comparison and has no defined conversion to an integer, so
        // limiting the value to a range does not cover it by itself.
        QTest::newRow("no number") << 3 << std::nan("") << 0;
        QTest::newRow("no players") << 0 << 2.0 << 0;
    }
    void shownPlayer() {
        QFETCH(int, players);
        QFETCH(double, current);
        RoundData round = freshRound(players);
        round.currentPlayer = current;
        QTEST(CardEntries::shownPlayer(round), "slot");
    }

    void tabLabels() {
        RoundData round = freshRound(2);
        const char* names[4][2] = {
            {"Ann Berg", "Ann"}, {"Bo Li", "Bo"}, {"Cy Dahl", "Cy"}, {"Di Eng", "Di"}};
        // All four slots get names, so the labels have to stop at numberOfPlayers and not at the
        // first empty name.
        for (int p = 0; p < 4; ++p) {
            round.player[size_t(p)].playerName = names[p][0];
            round.player[size_t(p)].playerFirstName = names[p][1];
        }
        QCOMPARE(RoundChrome::playerTabLabels(round), QStringList({"Ann Berg", "Bo Li"}));
        // From two to three players the labels change from full names to first names.
        round.numberOfPlayers = 3;
        QCOMPARE(RoundChrome::playerTabLabels(round), QStringList({"Ann", "Bo", "Cy"}));
    }
};

// No window system is needed, since pictures are compared by name. The .moc include below is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(CardColumnsTest)
#include "tst_card_columns.moc"
