// The skins game: winners, carries, holes that do not count, and the skins card's texts.
#include "RoundBuilder.h"
#include "rules/SkinsGame.h"

#include <QTest>

using namespace RoundBuilder;

namespace {

// Each hole as the points of the points in order, "-" for a slot without an entry.
RoundData skinsRound(int players, const QStringList& holes) {
    // Slots are filled from the text whatever players says, so "2 2 5 -" in a two-player round
    // leaves points in the third slot. The rows about slots beyond the round depend on this.
    RoundData round = freshRound(players);
    for (int h = 0; h < holes.size(); ++h) {
        const QStringList points = holes[h].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (int s = 0; s < points.size(); ++s) {
            PlayerData& p = round.player[size_t(s)];
            const bool entered = points[s] != QLatin1String("-");
            // The flag alone tells a missing entry from an entered 0, because both store 0 points.
            p.playerScoreComplete[size_t(h)] = HoleValue::flag(entered);
            p.playerStableford[size_t(h)] = entered ? HoleValue(points[s].toInt()) : HoleValue(0);
        }
    }
    return round;
}

// The holes as the values of the round's players, "x" for a hole that does not count.
QStringList shown(const SkinsGame::Skins& skins, int players, int holes) {
    QStringList out;
    for (int h = 0; h < holes; ++h) {
        QStringList values;
        bool counted = false;
        for (int p = 0; p < players; ++p) {
            const int v = skins.player[size_t(p)][size_t(h)];
            // One value other than NOT_COUNTED is enough to show the hole with its numbers. A
            // halved hole has a 0 for each player and so reads "0 0", not "x".
            counted = counted || v != SkinsGame::NOT_COUNTED;
            values << QString::number(v);
        }
        out << (counted ? values.join(QLatin1Char(' ')) : QStringLiteral("x"));
    }
    return out;
}

// Joins each player's sums as out/in/tot, with a blank between players. "1/0/1 -1/0/-1" is a
// two-player round with one hole won on the front nine.
QString sums(const SkinsGame::Skins& skins, int players) {
    QStringList out;
    for (int p = 0; p < players; ++p) {
        const SkinsGame::Sums s = SkinsGame::sums(skins.player[size_t(p)]);
        out << QStringLiteral("%1/%2/%3").arg(s.out).arg(s.in).arg(s.tot);
    }
    return out.join(QLatin1Char(' '));
}

// Gives one string per hole with a dash for each player: notPlayed(3, 2) is three times "- -".
QStringList notPlayed(int holes, int players) {
    return QStringList(holes, QStringList(players, QStringLiteral("-")).join(QLatin1Char(' ')));
}

} // namespace

class SkinsGameTest : public QObject {
    Q_OBJECT
private slots:
    // Each hole is worth one unit plus one for every halved hole carried into it. Each loser pays
    // that stake and the winner takes it from all of them, so the values of a hole add up to 0.
    void skins_data() {
        QTest::addColumn<int>("players");
        QTest::addColumn<QStringList>("holes");
        QTest::addColumn<QStringList>("values"); // all 18 holes; holes not given do not count
        QTest::addColumn<QString>("sums");       // out/in/tot per player

        QTest::newRow("two players, 3 against 2")
            << 2 << QStringList{"3 2"} << QStringList{"1 -1"} << "1/0/1 -1/0/-1";
        QTest::newRow("halved, then won with the carry")
            << 2 << QStringList{"2 2", "1 3"} << QStringList{"0 0", "-2 2"} << "-2/0/-2 2/0/2";
        // The halved first hole raises the stake of the second to 2. The winner takes 2 from each
        // of three opponents, which makes 6.
        QTest::newRow("four players, carry of one")
            << 4 << QStringList{"2 2 1 0", "1 3 2 2"} << QStringList{"0 0 0 0", "-2 6 -2 -2"}
            << "-2/0/-2 6/0/6 -2/0/-2 -2/0/-2";
        // Two halved holes and the won one make a stake of 3, paid by two losers: 2 * 3 = 6.
        QTest::newRow("three players, two halved in a row")
            << 3 << QStringList{"1 1 0", "2 2 2", "1 1 3"}
            << QStringList{"0 0 0", "0 0 0", "-3 -3 6"} << "-3/0/-3 -3/0/-3 6/0/6";
        // The second hole pays 2 and uses up the carry, so the third is worth 1 again and the sum
        // is 3.
        QTest::newRow("a win right after a carried win takes no carry")
            << 2 << QStringList{"2 2", "3 1", "3 1"} << QStringList{"0 0", "2 -2", "1 -1"}
            << "3/0/3 -3/0/-3";
        QTest::newRow("nobody scoring a point halves")
            << 2 << QStringList{"0 0", "1 0"} << QStringList{"0 0", "2 -2"} << "2/0/2 -2/0/-2";
        // Hole 4 is halved and hole 5 lacks an entry. Hole 5 neither adds to the carry nor clears
        // it, so hole 6 pays 2.
        QTest::newRow("a missing entry passes the carry on")
            << 2
            << (notPlayed(3, 2) << "2 2"
                                << "3 -"
                                << "1 2")
            << QStringList{"x", "x", "x", "0 0", "x", "-2 2"} << "-2/0/-2 2/0/2";
        // A missing entry in the third or fourth slot does not stop the hole from counting. The
        // sum of 9 is 3 for the first hole, then 3 * 2 for the third with its carry.
        QTest::newRow("third and fourth without entries play with 0")
            << 4 << QStringList{"2 1 - -", "0 0 - -", "1 0 - -"}
            << QStringList{"3 -1 -1 -1", "0 0 0 0", "6 -2 -2 -2"}
            << "9/0/9 -3/0/-3 -3/0/-3 -3/0/-3";
        // Without an entry from both of the first two players the hole does not count, even where
        // the third has the most points.
        QTest::newRow("first or second without entry")
            << 4 << QStringList{"- 2 3 1", "2 - 3 1"} << QStringList{"x", "x"}
            << "0/0/0 0/0/0 0/0/0 0/0/0";
        // One hole, 15 unplayed ones and two halved ones fill all 18. No hole is left to take the
        // carry of 2, so the sums hold just the first hole.
        QTest::newRow("open carry at the end is dropped")
            << 2
            << (QStringList{"3 1"} << notPlayed(15, 2) << "2 2"
                                   << "2 2")
            << (QStringList{"1 -1"} << QStringList(15, "x") << "0 0"
                                    << "0 0")
            << "1/0/1 -1/0/-1";
        // The stake on hole 18 is 17 carried units plus its own, so 18 for each loser and 3 * 18 =
        // 54 for the winner. All of it falls in the back nine's sum.
        QTest::newRow("seventeen halved, then won: widest values")
            << 4 << (QStringList(17, "2 2 2 2") << "1 3 0 0")
            << (QStringList(17, "0 0 0 0") << "-18 54 -18 -18")
            << "0/-18/-18 0/54/54 0/-18/-18 0/-18/-18";
        // Points have to be compared as numbers; as text "10" would sort before "9".
        QTest::newRow("10 beats 9")
            << 2 << QStringList{"10 9"} << QStringList{"1 -1"} << "1/0/1 -1/0/-1";
        QTest::newRow("no hole counts")
            << 3 << QStringList{} << QStringList{} << "0/0/0 0/0/0 0/0/0";
        // Slots beyond the round's players stay out, even holding points from elsewhere.
        QTest::newRow("a slot beyond the round cannot win")
            << 2 << QStringList{"2 2 5 -"} << QStringList{"0 0"} << "0/0/0 0/0/0";
        // The third slot equals the first player's 2 points, yet the hole is won and not halved.
        QTest::newRow("a slot beyond the round cannot tie")
            << 2 << QStringList{"2 1 2 -"} << QStringList{"1 -1"} << "1/0/1 -1/0/-1";
    }
    void skins() {
        QFETCH(int, players);
        QFETCH(QStringList, holes);
        QFETCH(QStringList, values);
        const SkinsGame::Skins skins = SkinsGame::CalculateSkins(skinsRound(players, holes));
        // Rows list values only as far as they matter. The rest is padded with "x", which also
        // checks that no later hole was counted.
        while (values.size() < PlayerData::HOLES)
            values << QStringLiteral("x");
        QCOMPARE(shown(skins, players, PlayerData::HOLES), values);
        QTEST(sums(skins, players), "sums");
    }

    // Holes are passed from 0, but the winner comes back as a player number from 1. That leaves 0
    // free for a halved hole and for a hole index outside 0 to 17.
    void winnerOfHole() {
        const RoundData round = skinsRound(3, {"1 4 2", "3 3 1"});
        QCOMPARE(SkinsGame::FindHoleWinner(round, 0), 2);
        QCOMPARE(SkinsGame::FindHoleWinner(round, 1), 0);
        QCOMPARE(SkinsGame::FindHoleWinner(round, -1), 0);
        QCOMPARE(SkinsGame::FindHoleWinner(round, 18), 0);
    }

    void diagnostics() {
        RoundData round = skinsRound(2, {"3 1", "2 2"});
        round.player[0].playerFirstName = QStringLiteral("Ann");
        const QStringList lines = SkinsGame::CalculateSkins(round).diagnostics;
        // Each hole gets its line, including the 16 that were not played, so the line index equals
        // the hole index.
        QCOMPARE(lines.size(), PlayerData::HOLES);
        QCOMPARE(lines[0], QString("Winner Hole 1 : Ann"));
        QCOMPARE(lines[1], QString("Winner Hole 2 : Carry Over"));
        QCOMPARE(lines[2], QString("Hole Not Played or missing score"));
    }

    // Three players on a nine-hole course: the front nine with every kind of cell, the back
    // nine empty, sums the same on both.
    void card() {
        // Hole 1 is won by the first player, hole 2 is halved, hole 3 lacks the first player's
        // entry, and hole 4 goes to the third player with the carry from hole 2.
        RoundData round = skinsRound(3, {"3 1 1", "2 2 2", "- 1 1", "1 1 4"});
        fill(round.course.par, "4 3 5 4 4 3 4 5 4");
        fill(round.course.index, "5 9 1 7 3 8 2 4 6");
        round.player[0].playerFirstName = QStringLiteral("Ann");
        round.player[0].playerLastName = QStringLiteral("Berg");
        // An empty first name leaves its initial out but keeps the dot, giving ".C".
        round.player[1].playerFirstName = QString();
        round.player[1].playerLastName = QStringLiteral("Cole");
        // The emoji takes two UTF-16 units, so an initial cut after one unit would break it. The
        // small d shows that initials keep their case.
        round.player[2].playerFirstName = QStringLiteral("\U0001F600mma");
        round.player[2].playerLastName = QStringLiteral("dunn");
        // The fourth slot has a name but is not in the round, so it must add neither a header nor
        // a column.
        round.player[3].playerFirstName = QStringLiteral("Not");
        const SkinsGame::Skins skins = SkinsGame::CalculateSkins(round);

        const SkinsGame::Card front = SkinsGame::card(round, skins, CardColumns::Nine::Front);
        QCOMPARE(front.headers, QStringList({"A.B", ".C", "\U0001F600.d"}));
        QCOMPARE(front.skins.size(), 3);
        QCOMPARE(QStringList(front.hole.begin(), front.hole.end()).join('|'),
                 QString("1|2|3|4|5|6|7|8|9"));
        QCOMPARE(QStringList(front.par.begin(), front.par.end()).join('|'),
                 QString("4|3|5|4|4|3|4|5|4"));
        QCOMPARE(QStringList(front.index.begin(), front.index.end()).join('|'),
                 QString("5|9|1|7|3|8|2|4|6"));
        // A halved hole shows "-" and an uncounted one stays empty, although both add 0 to the
        // sums. On hole 4 the stake is 2, so the winner gets 4.
        const QStringList cells[3] = {{"2", "-", "", "-2", "", "", "", "", ""},
                                      {"-1", "-", "", "-2", "", "", "", "", ""},
                                      {"-1", "-", "", "4", "", "", "", "", ""}};
        for (int p = 0; p < 3; ++p)
            QCOMPARE(QStringList(front.skins[p].begin(), front.skins[p].end()), cells[p]);
        // The first player's 2 and -2 cancel out; the third player's -1 and 4 leave 3.
        QCOMPARE(front.skinsTotals[0], (CardColumns::Totals{"0", "0", "0"}));
        QCOMPARE(front.skinsTotals[2], (CardColumns::Totals{"3", "0", "3"}));
        QCOMPARE(front.parTotals, (CardColumns::Totals{"36", "0", "36"}));

        const SkinsGame::Card back = SkinsGame::card(round, skins, CardColumns::Nine::Back);
        QCOMPARE(QStringList(back.hole.begin(), back.hole.end()).join('|'),
                 QString("10|11|12|13|14|15|16|17|18"));
        // The course has no pars for these holes, and they show as "0" instead of empty cells. The
        // hole numbers still run on to 18.
        QCOMPARE(QStringList(back.par.begin(), back.par.end()).join('|'),
                 QString("0|0|0|0|0|0|0|0|0"));
        // Nine empty cells joined give eight separators.
        QCOMPARE(QStringList(back.skins[1].begin(), back.skins[1].end()).join('|'),
                 QString("||||||||"));
        QCOMPARE(back.skinsTotals, front.skinsTotals);
        QCOMPARE(back.parTotals, front.parTotals);
    }
};

QTEST_GUILESS_MAIN(SkinsGameTest)
#include "tst_skins_game.moc"
