// The round summary's texts, character for character, for one to four players.
#include "RoundViewsFixture.h"
#include "rules/SummaryCards.h"

#include <QTest>
#include <cmath>

using namespace RoundViewsFixture;

namespace {

RoundData summaryRound(int players) {
    RoundData round = freshRound(players);
    fill(round.course.par, "4 4 4 4 4 4 4 4 4  4 4 4 4 4 4 4 4 4");
    PlayerData* p = round.player.data();
    p[0].playerName = QStringLiteral("Ann Berglund"); // 12 characters
    score(p[0], "4 5 3");
    fill(p[0].playerToPar, "0 1 -3");
    fill(p[0].playerStableford, "2 1 2");
    fill(p[0].playerPutts, "3 4 2");
    fill(p[0].playerGir, "1 0 1");
    fill(p[0].playerFwHit, "0 -1 0");
    p[1].playerName = QStringLiteral("Bo Li"); // more holes played than the first player
    score(p[1], "5 5 5 5 5");
    fill(p[1].playerToPar, "1 1 1 1 0");
    fill(p[1].playerStableford, "1 1 1 0 0");
    fill(p[1].playerPutts, "2 2 2 2 2");
    p[2].playerName = QStringLiteral("Carl Dahl");
    fill(p[2].playerFwHit, "0");
    p[3].playerName = QStringLiteral("Dee Eng");
    score(p[3], "5 4");
    fill(p[3].playerToPar, "1 0");
    fill(p[3].playerStableford, "3 4");
    fill(p[3].playerPutts, "4 4");
    fill(p[3].playerGir, "1");
    fill(p[3].playerFwHit, "0 1");
    return round;
}

} // namespace

class SummaryCardsTest : public QObject {
    Q_OBJECT
private slots:
    void cards_data() {
        QTest::addColumn<int>("players");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("one player")
            << 1
            << QStringList{"POINTS \n\n Ann Ber:  5   ", "TO PAR \n\n Ann Ber:  -2   ",
                           "PUTTS \n\n Ann Ber:  9   ", "GIR \n\n Ann Ber:  2   ",
                           "FW HITS \n\n An:  66.6%    "};
        QTest::newRow("two players") << 2
                                     << QStringList{"POINTS \n\n Ann Ber:  5  \n \n Bo Li:  3",
                                                    "TO PAR \n\n Ann Ber:  -2  \n \n Bo Li:  4",
                                                    "PUTTS \n\n Ann Ber:  9  \n \n Bo Li:  10",
                                                    "GIR \n\n Ann Ber:  2  \n \n Bo Li:  0",
                                                    "FW HITS \n\n An:  66.6%   \n \n Bo:  0%    "};
        QTest::newRow("three players")
            << 3
            << QStringList{"POINTS \n\n Ann Ber:  5  \n \n Bo Li:  3  \n \n Carl Da:  0",
                           "TO PAR \n\n Ann Ber:  -2  \n \n Bo Li:  4  \n \n Carl Da:  0",
                           "PUTTS \n\n Ann Ber:  9  \n \n Bo Li:  10  \n \n Carl Da:  0",
                           "GIR \n\n Ann Ber:  2  \n \n Bo Li:  0  \n \n Carl Da:  0",
                           "FW HITS \n\n An:  66.6%    \n \n Bo:  0%    \n \n Ca:  100%    "};
        QTest::newRow("four players")
            << 4
            << QStringList{
                   "POINTS \n\n Ann Ber:  5  \n \n Bo Li:  3  \n \n Carl Da:  0  \n \n Dee Eng:  7 "
                   " ",
                   "TO PAR \n\n Ann Ber:  -2  \n \n Bo Li:  4  \n \n Carl Da:  0  \n \n Dee Eng:  "
                   "1  ",
                   "PUTTS \n\n Ann Ber:  9  \n \n Bo Li:  10  \n \n Carl Da:  0  \n \n Dee Eng:  8",
                   "GIR \n\n Ann Ber:  2  \n \n Bo Li:  0  \n \n Carl Da:  0  \n \n Dee Eng:  1",
                   "FW HITS \n\n An:  66.6%     \n \n Bo:  0%     \n \n Ca:  100%     \n \n De:  "
                   "50%    "};
        QTest::newRow("no players") << 0 << QStringList{};
        QTest::newRow("more than four") << 5 << QStringList{};
    }
    void cards() {
        QFETCH(int, players);
        const RoundData round = summaryRound(players);
        QTEST(SummaryCards::cardTexts(round), "cards");
        // Only the first player's holes count as played.
        QCOMPARE(SummaryCards::holesPlayedText(round), QString("3"));
    }

    void figures() {
        const RoundData round = summaryRound(4);
        QCOMPARE(SummaryCards::CalculateToPar(round, 0), -2);
        QCOMPARE(SummaryCards::CalculateFwHits(round, 0), 2.0 / 3 * 100);
        QVERIFY(std::isnan(SummaryCards::CalculateFwHits(round, 1)));
        QCOMPARE(SummaryCards::CalculateStableford(round, 4), 0);
        QVERIFY(std::isnan(SummaryCards::CalculateFwHits(round, -1)));
    }
};

QTEST_GUILESS_MAIN(SummaryCardsTest)
#include "tst_summary_cards.moc"
