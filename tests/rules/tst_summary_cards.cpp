// The round summary's texts, character for character, for one to four players.
#include "RoundBuilder.h"
#include "TestData.h"
#include "rules/SummaryCards.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <cmath>

using namespace RoundBuilder;

namespace {

// All four slots are filled whatever the player count, so a smaller round also holds data of
// players who are not in it.
RoundData summaryRound(int players) {
    RoundData round = freshRound(players);
    fill(round.course.par, "4 4 4 4 4 4 4 4 4  4 4 4 4 4 4 4 4 4");
    PlayerData* p = round.player.data();
    p[0].playerName = QStringLiteral("Ann Berglund"); // 12 characters
    score(p[0], "4 5 3");
    // The -3 deliberately disagrees with a score of 3 on a par 4. The sum of -2 expected in
    // figures() therefore comes from these stored values; worked out from scores and pars it would
    // be 0.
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
    // This player has a fairway entry but no score at all.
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
    // The card texts are kept with their round's player count in a data file: one row
    // per case.
    void cards_data() {
        QTest::addColumn<int>("players");
        QTest::addColumn<QStringList>("cards");
        const QJsonArray cases = TestData::cases(QStringLiteral("summary_cards.json"));
        // With no cases read there would be no card text to compare, so an empty list fails here.
        QVERIFY(!cases.isEmpty());
        for (const QJsonValue& entry : cases) {
            const QJsonObject c = entry.toObject();
            QStringList cards;
            for (const QJsonValue& card : c.value(QStringLiteral("cards")).toArray())
                cards << card.toString();
            QTest::newRow(qPrintable(c.value(QStringLiteral("case")).toString()))
                << c.value(QStringLiteral("players")).toInt() << cards;
        }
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
        // The first player's entries are 0, -1 and 0. The two zeros count as hits, which makes 2
        // of 3.
        QCOMPARE(SummaryCards::CalculateFwHits(round, 0), 2.0 / 3 * 100);
        // The second player has no fairway entries, so there is no percentage to give. NaN equals
        // nothing, not even itself, hence isnan instead of a comparison.
        QVERIFY(std::isnan(SummaryCards::CalculateFwHits(round, 1)));
        // Players are counted from 0, so 4 lies past the last slot. A sum answers 0 there, while
        // the percentage below answers NaN for -1.
        QCOMPARE(SummaryCards::CalculateStableford(round, 4), 0);
        QVERIFY(std::isnan(SummaryCards::CalculateFwHits(round, -1)));
    }
};

QTEST_GUILESS_MAIN(SummaryCardsTest)
#include "tst_summary_cards.moc"
