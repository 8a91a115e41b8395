// The round statistics: figure texts, the three pages' figures and what each event refills.
#include "RoundBuilder.h"
#include "rules/CardColumns.h"
#include "rules/RoundFigures.h"
#include "rules/StatsPages.h"

#include <QTest>
#include <cmath>

using namespace RoundBuilder;
using StatsPages::Event;
using StatsPages::Page;

// The event, the page and HoleValue all serve as column types in this file, which Qt Test accepts
// only for declared meta types.
Q_DECLARE_METATYPE(StatsPages::Event)
Q_DECLARE_METATYPE(StatsPages::Page)
Q_DECLARE_METATYPE(HoleValue)

namespace {

// Twelve holes scored: par-3 holes 23 strokes over five, par-4 17 over four, par-5 9 over
// two, and hole 18 (par 0, beyond the course) scored 3. Hole 10 has putts and a fairway
// but no score; the par-3 fairway entry counts nowhere.
RoundData playedRound(bool asText) {
    // The same figures are written either as numbers or as texts, so one set of expected values
    // serves both rows of pagesOfAPlayedRound.
    const Held held = asText ? Held::Texts : Held::Numbers;
    RoundData round = freshRound(1);
    fill(round.course.par, "3 4 5 4 3 4 5 4 3  4 4 3 5 4 3 4 5 0");
    PlayerData& p = round.player[0];
    p.playerHcp = 18.8;
    p.playerExtraStrokes = 20;
    score(p, "4 3 3 5 5 5 6 4 4  0 0 5 0 0 5 0 0 3", held);
    // These add up to 11: 4 on the front nine and 7 on holes 12, 15 and 18. The holes without a
    // score hold 0 as well, so a count of pars has to look at the score and not at this list
    // alone.
    fill(p.playerToPar, "1 -1 -2 1 2 1 1 0 1  0 0 2 0 0 2 0 0 3", held);
    fill(p.playerStableford, "1 3 4 1 0 1 1 2 1  0 0 1 0 0 0 0 0 0", held);
    fill(p.playerGir, "0 1 1 0 0 0 0 1 0", held);
    // Hole 10 has two putts without a score and hole 12 a score with no putts. The two make the
    // putt total and the putt counts follow different rules, as the expected values further down
    // show.
    fill(p.playerPutts, "2 1 2 2 3 2 3 2 1  2 0 0 0 0 4 0 0 1", held);
    // 0 is a hit, -1 a miss to the left, 1 a miss to the right and -10 not recorded. Leaving out
    // par-3 hole 1, seven entries remain: hits on holes 2, 4, 8 and 18, left on 3 and 10, right on
    // 6.
    fill(p.playerFwHit, "0 0 -1 0 -10 1 -10 0 -10  -1 -10 -10 -10 -10 -10 -10 -10 0", held);
    return round;
}

} // namespace

class RoundFiguresTest : public QObject {
    Q_OBJECT
private slots:
    void averages_data() {
        QTest::addColumn<int>("sum");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("13 over 3") << 13 << 3 << "4.33";
        // The second decimal is cut: 14 / 3 is 4.666 and shows as 4.66, where rounding would give
        // 4.67. Trailing zeros go as well, so 8 over 2 is a plain 4.
        QTest::newRow("14 over 3, cut not rounded") << 14 << 3 << "4.66";
        QTest::newRow("9 over 2") << 9 << 2 << "4.5";
        QTest::newRow("8 over 2") << 8 << 2 << "4";
        // In doubles 4.6 * 100 lands just under 460, so cutting that product would show 4.59. The
        // next row has the same quotient from other numbers.
        QTest::newRow("23 over 5, not 4.59") << 23 << 5 << "4.6";
        QTest::newRow("46 over 10") << 46 << 10 << "4.6";
        QTest::newRow("29 over 7") << 29 << 7 << "4.14";
        QTest::newRow("21 over 5") << 21 << 5 << "4.2";
        // No hole of a kind has been scored, so the division must be skipped and 0 shown.
        QTest::newRow("no hole") << 0 << 0 << "0";
    }
    void averages() {
        QFETCH(int, sum);
        QFETCH(int, count);
        QTEST(RoundFigures::averageText(sum, count), "text");
    }

    void fairwayPercents_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("recorded");
        QTest::addColumn<QString>("text");
        // One decimal, cut: 2 of 3 is 66.66 and shows as 66.6%. A whole percentage has no decimal,
        // and 0 of 0 reads 0% just like 0 of 5.
        QTest::newRow("2 of 3, cut not rounded") << 2 << 3 << "66.6%";
        QTest::newRow("1 of 3") << 1 << 3 << "33.3%";
        QTest::newRow("1 of 2") << 1 << 2 << "50%";
        QTest::newRow("7 of 7") << 7 << 7 << "100%";
        QTest::newRow("3 of 11") << 3 << 11 << "27.2%";
        QTest::newRow("0 of 5") << 0 << 5 << "0%";
        QTest::newRow("none recorded") << 0 << 0 << "0%";
    }
    void fairwayPercents() {
        QFETCH(int, count);
        QFETCH(int, recorded);
        QTEST(RoundFigures::fairwayPercentText(count, recorded), "text");
    }

    void handicaps_data() {
        QTest::addColumn<double>("handicap");
        QTest::addColumn<QString>("text");
        QTest::newRow("18.8") << 18.8 << "18.8";
        QTest::newRow("whole") << 12.0 << "12";
        QTest::newRow("negative") << -1.5 << "-1.5";
        QTest::newRow("cut, not rounded") << 18.86 << "18.8";
        QTest::newRow("stepped up from 18.8") << 18.8 + 0.1 << "18.9";
        // 0.7 + 0.1 is slightly less than 0.8 as a double, so a bare cut would show 0.7. The text
        // has to absorb that tiny error and yet still cut a true 18.86 to 18.8.
        QTest::newRow("0.7 stepped up lands under 0.8") << 0.7 + 0.1 << "0.8";
        QTest::newRow("stepped below 0") << 0.0 - 0.1 << "-0.1";
        // The cut goes toward zero and must not leave a minus sign in front of the 0.
        QTest::newRow("under a tenth below 0") << -0.05 << "0";
        // A handicap that is no number reads 0 on the statistics, whereas the tee screen's
        // handicapText shows a dash for it.
        QTest::newRow("no number") << std::nan("") << "0";
    }
    void handicaps() {
        QFETCH(double, handicap);
        QTEST(RoundFigures::handicapText(handicap), "text");
    }

    // The same figures whether a round holds numbers or, reopened, their texts.
    void pagesOfAPlayedRound_data() {
        QTest::addColumn<bool>("asText");
        QTest::newRow("numbers") << false;
        QTest::newRow("texts") << true;
    }
    void pagesOfAPlayedRound() {
        QFETCH(bool, asText);
        const RoundData round = playedRound(asText);
        const PlayerData& p = round.player[0];

        // The 12 holes are those with a score: nine on the front and holes 12, 15 and 18. Hole 10
        // has putts and a fairway but does not count as played.
        const RoundFigures::Common common = RoundFigures::commonValues(p);
        QCOMPARE(QStringList({common.hcp, common.extraStrokes, common.throughHoles}),
                 QStringList({"18.8", "20", "12"}));

        // Gross 52 is 23 + 17 + 9 on the three kinds of hole plus the 3 on hole 18. The 25 putts
        // include the two on unscored hole 10, and 4 hits of 7 recorded fairways give 57.1%.
        const RoundFigures::General general = RoundFigures::generalValues(p, round.course);
        QCOMPARE(QStringList({general.toPar, general.gross, general.stableford, general.gir,
                              general.fwHits, general.putts}),
                 QStringList({"11", "52", "15", "3", "57.1%", "25"}));

        // The averages are 23 / 5, 17 / 4 and 9 / 2. Hole 18 has par 0 and enters none of them.
        const RoundFigures::Score score = RoundFigures::scoreValues(p, round.course);
        QCOMPARE(QStringList({score.averagePar3, score.averagePar4, score.averagePar5}),
                 QStringList({"4.6", "4.25", "4.5"}));
        // The six counts add up to the 12 scored holes. Par is 1, for hole 8 alone, because the
        // unscored holes with 0 to par are left out, and the 3 over on hole 18 is the one triple.
        QCOMPARE(QStringList({score.eagle, score.birdie, score.par, score.bogie, score.doubleBogie,
                              score.triple}),
                 QStringList({"1", "1", "1", "5", "3", "1"}));

        const RoundFigures::Putts putts = RoundFigures::detailsValues(p, round.course);
        QCOMPARE(QStringList({putts.fwMissLeft, putts.fwHit, putts.fwMissRight}),
                 QStringList({"28.5%", "57.1%", "14.2%"}));
        // Only scored holes are sorted here, so the two putts on hole 10 are missing from the 5.
        // The 4 takes in hole 12 with no putts besides holes 2, 9 and 18, and the 3 takes in the
        // four putts on hole 15. Together they make 12 again.
        QCOMPARE(QStringList({putts.onePutt, putts.twoPutt, putts.threePutt}),
                 QStringList({"4", "5", "3"}));

        // These are the percentages before they are cut to a text, so the expected values are
        // written as divisions.
        QCOMPARE(RoundFigures::GetFWHitsSum(p, round.course, u"hits"), 4.0 / 7 * 100);
        QCOMPARE(RoundFigures::GetFWHitsSum(p, round.course, u"miss_left"), 2.0 / 7 * 100);
        QCOMPARE(RoundFigures::GetFWHitsSum(p, round.course, u"miss_right"), 1.0 / 7 * 100);
        // A name that is none of the three kinds gives the share of hits.
        QCOMPARE(RoundFigures::GetFWHitsSum(p, round.course, u"other"), 4.0 / 7 * 100);
    }

    // Nothing entered, or fairways only on par-3 holes: every figure 0, never NaN text.
    void nothingToCount_data() {
        QTest::addColumn<QString>("par");
        QTest::addColumn<QString>("fairways");
        QTest::newRow("nothing entered") << "4 4 5"
                                         << "";
        // Three entries are stored, but par-3 holes have no fairway to record, so the number of
        // recorded fairways is 0 as in the row without entries.
        QTest::newRow("fairways on par-3 holes only") << "3 3 3"
                                                      << "0 -1 1";
    }
    void nothingToCount() {
        QFETCH(QString, par);
        QFETCH(QString, fairways);
        RoundData round = freshRound(1);
        fill(round.course.par, par);
        fill(round.player[0].playerFwHit, fairways);
        const PlayerData& p = round.player[0];
        const RoundFigures::Common c = RoundFigures::commonValues(p);
        const RoundFigures::General g = RoundFigures::generalValues(p, round.course);
        const RoundFigures::Score s = RoundFigures::scoreValues(p, round.course);
        const RoundFigures::Putts t = RoundFigures::detailsValues(p, round.course);
        QCOMPARE(QStringList({c.hcp, c.extraStrokes, c.throughHoles, g.toPar, g.gross, g.stableford,
                              g.gir, g.fwHits, g.putts}),
                 QStringList({"0", "0", "0", "0", "0", "0", "0", "0%", "0"}));
        QCOMPARE(QStringList({s.averagePar3, s.averagePar4, s.averagePar5, s.eagle, s.birdie, s.par,
                              s.bogie, s.doubleBogie, s.triple}),
                 QStringList(9, "0"));
        QCOMPARE(
            QStringList({t.fwMissLeft, t.fwHit, t.fwMissRight, t.onePutt, t.twoPutt, t.threePutt}),
            QStringList({"0%", "0%", "0%", "0", "0", "0"}));
        // The raw percentage is 0 / 0 here and stays NaN. Turning it into 0% is the job of the
        // texts, so a caller that uses this value directly has to deal with NaN itself.
        QVERIFY(std::isnan(RoundFigures::GetFWHitsSum(p, round.course, u"hits")));
    }

    // A fairway entry that holds no number is not recorded: it never counts as a hit on
    // the statistics nor on the scorecard. Holes 1 and 2 are fairway holes with a hit and
    // a miss left; hole 3 holds the entry under test.
    void fairwayEntryWithoutANumber_data() {
        QTest::addColumn<HoleValue>("entry");
        QTest::addColumn<QString>("statistics"); // hits, left and right percentages
        QTest::addColumn<QString>("card");       // the scorecard's Tot
        // Holes 1 and 2 give one hit of two, 50%. As 0 is the code for a hit, an entry without a
        // number that was read as 0 would make it two of three and show 66.6%.
        QTest::newRow("never set") << HoleValue() << "50% 50% 0%"
                                   << "50%";
        QTest::newRow("undefined") << HoleValue("undefined") << "50% 50% 0%"
                                   << "50%";
        QTest::newRow("damaged text") << HoleValue("x1") << "50% 50% 0%"
                                      << "50%";
        QTest::newRow("blank text") << HoleValue(" ") << "50% 50% 0%"
                                    << "50%";
        QTest::newRow("a flag") << HoleValue::flag(false) << "50% 50% 0%"
                                << "50%";
        // A text that does hold a number counts. The statistics keep one decimal, 66.6%, and the
        // scorecard cuts to whole percents, 66%.
        QTest::newRow("hit as text") << HoleValue("0") << "66.6% 33.3% 0%"
                                     << "66%";
        QTest::newRow("miss right") << HoleValue(1) << "33.3% 33.3% 33.3%"
                                    << "33%";
    }
    void fairwayEntryWithoutANumber() {
        QFETCH(HoleValue, entry);
        RoundData round = freshRound(1);
        fill(round.course.par, "4 5 4");
        PlayerData& p = round.player[0];
        fill(p.playerFwHit, "0 -1");
        p.playerFwHit[2] = entry;
        const RoundFigures::Putts d = RoundFigures::detailsValues(p, round.course);
        QTEST(QStringList({d.fwHit, d.fwMissLeft, d.fwMissRight}).join(' '), "statistics");
        // The hit share appears on two pages, worked out by two methods, and both must follow the
        // same rule for the entry.
        QCOMPARE(RoundFigures::generalValues(p, round.course).fwHits, d.fwHit);
        QTEST(CardColumns::card(p, round.course, CardColumns::Nine::Front).fairway.tot, "card");
    }

    void refresh_data() {
        QTest::addColumn<Event>("event");
        QTest::addColumn<Page>("shown");
        QTest::addColumn<QString>("refilled"); // common, general, score, putts
        QTest::addColumn<Page>("after");
        // Opening fills all the pages at once. After that a tab refills its own page, and only the
        // general tab adds the common values to it.
        QTest::newRow("opening") << Event::Open << Page::General << "cgsp" << Page::General;
        QTest::newRow("general tab") << Event::GeneralTab << Page::Putts << "cg" << Page::General;
        QTest::newRow("general tab again")
            << Event::GeneralTab << Page::General << "cg" << Page::General;
        QTest::newRow("score tab") << Event::ScoreTab << Page::General << "s" << Page::Score;
        QTest::newRow("putts tab") << Event::PuttsTab << Page::Score << "p" << Page::Putts;
        // Another player changes the common values and the page on screen. The other two pages are
        // left alone, which works because their tabs refill them when they are opened.
        QTest::newRow("player on general")
            << Event::PlayerTab << Page::General << "cg" << Page::General;
        QTest::newRow("player on score") << Event::PlayerTab << Page::Score << "cs" << Page::Score;
        QTest::newRow("player on putts") << Event::PlayerTab << Page::Putts << "cp" << Page::Putts;
    }
    void refresh() {
        QFETCH(Event, event);
        QFETCH(Page, shown);
        const StatsPages::Refresh r = StatsPages::refreshOn(event, shown);
        // Letters are added in a fixed order, so one text compares four flags and a failing row
        // names the parts that were or were not refilled.
        QString refilled;
        if (r.common) refilled += 'c';
        if (r.general) refilled += 'g';
        if (r.score) refilled += 's';
        if (r.putts) refilled += 'p';
        QTEST(refilled, "refilled");
        QTEST(r.shownAfter, "after");
    }

    void controlsShown() {
        // The games button needs at least two players, and the share button belongs to the general
        // page only.
        QVERIFY(!StatsPages::gamesButtonShown(1));
        QVERIFY(StatsPages::gamesButtonShown(2));
        QVERIFY(StatsPages::shareButtonShown(Page::General));
        QVERIFY(!StatsPages::shareButtonShown(Page::Score));
        QVERIFY(!StatsPages::shareButtonShown(Page::Putts));
    }
};

QTEST_GUILESS_MAIN(RoundFiguresTest)
#include "tst_round_figures.moc"
