// The round views driven as a golfer would: the scorecard, the statistics pages, the
// skins card and the summary, opened from the in-round menu bar of a played round.
#include "Harness.h"
#include "RoundBuilder.h"

#include "core/Assets.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "core/Tarvik.h"
#include "platform/Display.h"
#include "platform/Toolkit.h"
#include "rules/CardColumns.h"
#include "rules/RoundFigures.h"
#include "rules/SkinsGame.h"
#include "rules/SummaryCards.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

using namespace GameConstants;
using CardColumns::Nine;

namespace {

// The account every test in these helpers logs in with, through startLoggedIn().
const QString USER = QStringLiteral("4712345678");

// The text shown at a stage point: the topmost visible text field whose box holds it.
QString textAt(const Harness& h, QPointF point) {
    // The list is walked from its back, so where boxes overlap the field listed last wins.
    const QList<Stage::TextField*> fields = h.textFields();
    for (auto it = fields.crbegin(); it != fields.crend(); ++it)
        if ((*it)->sceneBoundingRect().contains(point)) return (*it)->text();
    // A marker rather than an empty string, because an empty field is a valid answer: an unplayed
    // hole gives "" while a column that was not drawn gives the marker. Tests depend on telling
    // the two apart.
    return QStringLiteral("<nothing>");
}

// The visible picture whose top-left corner stands at the point, or none.
const Stage::Image* pictureAt(const Harness& h, QPointF topLeft) {
    // Position is the only key, so a picture moved in the layout counts as not shown until the
    // coordinates in shownMarks() are moved with it. Items of other kinds fail the cast and are
    // passed over.
    for (QGraphicsItem* item : h.app()->scene()->items())
        if (auto* picture = dynamic_cast<Stage::Image*>(item))
            if (h.isVisibleOnStage(picture) && picture->scenePos() == topLeft) return picture;
    return nullptr;
}

// Matches a ring by its centre, not its corner: the pen widens the bounding box evenly on all
// sides, so the centre holds whatever the line width.
bool ringShownAt(const Harness& h, QPointF centre) {
    for (QGraphicsItem* item : h.app()->scene()->items())
        if (auto* ring = dynamic_cast<QGraphicsEllipseItem*>(item))
            if (h.isVisibleOnStage(ring) && ring->sceneBoundingRect().center() == centre)
                return true;
    return false;
}

// Switches the player tab by a real tap. QVERIFY in a helper like this leaves only the helper: the
// test is marked failed, but its caller runs on.
void tapTab(Harness& h, int index) {
    auto tabs = h.widgets<QTabBar>();
    QVERIFY(!tabs.isEmpty());
    QTabBar* bar = tabs.first();
    // tabRect() is in the bar's own coordinates and the tap needs a stage point, so the rectangle
    // goes through the proxy widget that embeds the bar in the scene.
    h.tap(bar->graphicsProxyWidget()->mapToScene(QRectF(bar->tabRect(index)).center()));
}

// A played round in the model, the app on the scorecard opened from the statistics' "Card".
void openCard(Harness& h, int players) {
    // The order matters: login first, then the round is filled in the model, and only then is a
    // view opened, so that the view is built from the played round.
    h.startLoggedIn(USER);
    RoundBuilder::playedSample(h.root()->currentRound, players);
    h.open(STATISTICS_STATE);
    QVERIFY(h.tapMenu(QStringLiteral("Card")));
    QVERIFY(h.waitForScreen(SCORECARD_STATE));
}

// Centres of the scorecard's cells.
constexpr qreal CARD_X[] = {20, 90, 160, 235, 310, 380, 450}; // hole .. points
// Centre of a cell from its column's left edge and its row, 0 to 8 on the nine shown. Rows are 43
// apart: row 0 of the par column gives (115, 310), row 8 gives (115, 654).
QPointF cardCell(qreal x, int row) {
    return {x + 25, 295 + 43.0 * row + 15};
}
// The same for the three totals lines, where total is 0 for Out, 1 for In and 2 for Tot. Their
// spacing is uneven, hence the table; a larger index would read past it.
QPointF cardTotal(qreal x, int total) {
    const qreal y[] = {689, 739, 794};
    return {x + 25, y[total] + 15};
}

// What the card shows, row by row: "hole par index score putts toPar points".
QStringList shownRows(const Harness& h) {
    // A cell without a text field puts "<nothing>" in its place, so a missing cell cannot pass for
    // a blank one when compared with ruleRows().
    QStringList rows;
    for (int k = 0; k < 9; ++k) {
        QStringList cells;
        for (qreal x : CARD_X)
            cells << textAt(h, cardCell(x, k));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The expected side of shownRows(). The fields must stay in the left-to-right order of CARD_X,
// since the joined strings are compared whole.
QStringList ruleRows(const CardColumns::Card& card) {
    QStringList rows;
    for (const CardColumns::Row& r : card.rows)
        rows << QStringList{r.hole, r.par, r.index, r.score, r.putts, r.toPar, r.stableford}.join(
            QLatin1Char('|'));
    return rows;
}

// Out, In and Tot of the par, score, putts, to par, points and GIR columns and the
// fairway percentages.
QStringList shownTotals(const Harness& h) {
    // The index column has no totals, so CARD_X cannot be reused: 160 is left out and 515 is added
    // for the GIR column. Each entry reads "out|in|tot".
    QStringList columns;
    for (qreal x : {90.0, 235.0, 310.0, 380.0, 450.0, 515.0}) {
        QStringList t;
        for (int i = 0; i < 3; ++i)
            t << textAt(h, cardTotal(x, i));
        columns << t.join(QLatin1Char('|'));
    }
    // The fairway column comes last here, as it does in ruleTotals().
    QStringList fairway;
    for (int i = 0; i < 3; ++i)
        fairway << textAt(h, cardTotal(570, i));
    columns << fairway.join(QLatin1Char('|'));
    return columns;
}

// The expected side of shownTotals(), in the same column order. Pointers to the members let one
// loop serve all seven columns.
QStringList ruleTotals(const CardColumns::Card& card) {
    QStringList columns;
    for (const CardColumns::Totals* t : {&card.par, &card.score, &card.putts, &card.toPar,
                                         &card.stableford, &card.gir, &card.fairway})
        columns << t->out + QLatin1Char('|') + t->in + QLatin1Char('|') + t->tot;
    return columns;
}

// The dots, fairway pictures and rings the card shows, one letter per row.
QString shownMarks(const Harness& h) {
    // The two miss pictures are fetched once for comparison with what stands on the card. A
    // fairway picture equal to neither is read as a hit.
    const Picture left = Assets::tarvik.get(QStringLiteral("fw_miss_left"));
    const Picture right = Assets::tarvik.get(QStringLiteral("fw_miss_right"));
    QString marks;
    for (int k = 0; k < 9; ++k) {
        // The three letters of a row are the green dot, the fairway and the ring, with a full stop
        // for a mark that is absent. "gL." is a dot, a left miss and no ring.
        marks += pictureAt(h, QPointF(530, 300 + 43.0 * k)) ? QLatin1Char('g') : QLatin1Char('.');
        const Stage::Image* fw = pictureAt(h, QPointF(580, 290 + 43.0 * k));
        marks += !fw                      ? QLatin1Char('.')
                 : fw->picture() == left  ? QLatin1Char('L')
                 : fw->picture() == right ? QLatin1Char('R')
                                          : QLatin1Char('H');
        // The ring is sought around the score: x 260 is the middle of the score column, 235 + 25,
        // and the first row's centre is at y 308.
        marks +=
            ringShownAt(h, QPointF(260, 295 + 43.0 * k + 13)) ? QLatin1Char('o') : QLatin1Char('.');
        marks += QLatin1Char(' ');
    }
    // Each row adds a trailing space, so the last one is cut off. Splitting on a space then gives
    // nine entries, with row k at index k.
    return marks.trimmed();
}

// The expected side of shownMarks(), spelled with the same letters. Here the fairway is judged by
// the picture's name, there by the picture itself.
QString ruleMarks(const CardColumns::Card& card) {
    QString marks;
    for (const CardColumns::Row& r : card.rows) {
        marks += r.girDot ? QLatin1Char('g') : QLatin1Char('.');
        marks += !r.fairwayShown                                      ? QLatin1Char('.')
                 : r.fairwayPicture == QLatin1String("fw_miss_left")  ? QLatin1Char('L')
                 : r.fairwayPicture == QLatin1String("fw_miss_right") ? QLatin1Char('R')
                                                                      : QLatin1Char('H');
        marks += r.blackoutRing ? QLatin1Char('o') : QLatin1Char('.');
        marks += QLatin1Char(' ');
    }
    return marks.trimmed();
}

// Checks the whole card against what CardColumns works out from the same round. That proves the
// screen agrees with the rule, not that the rule is right, which is why the tests also compare
// some rows with written-out values. The first mismatch ends the helper, so later parts go
// unreported.
void compareCard(const Harness& h, int slot, Nine nine) {
    const RoundData& round = h.root()->currentRound;
    const CardColumns::Card card =
        CardColumns::card(round.player[size_t(slot)], round.course, nine);
    QCOMPARE(shownRows(h), ruleRows(card));
    QCOMPARE(shownTotals(h), ruleTotals(card));
    QCOMPARE(shownMarks(h), ruleMarks(card));
}

// Boxes of the statistics figures (centres).
const QPointF HCP(160, 310), STROKES(280, 310), HOLES(504, 290);
// The order of the points in these three tables is the order of the values in figures(). The two
// are compared by position, so they must be changed together.
const QPointF GENERAL[6] = {{175, 580}, {330, 580}, {485, 580}, {175, 720}, {345, 720}, {485, 720}};
const QPointF SCORE[9] = {{175, 560}, {330, 560}, {485, 560}, {60, 670}, {60, 718},
                          {60, 766},  {365, 670}, {365, 718}, {365, 766}};
const QPointF PUTTS[6] = {{175, 600}, {330, 600}, {485, 600}, {175, 735}, {330, 735}, {485, 735}};
const QPointF GENERAL_TAB(160, 440), SCORE_TAB(335, 440), PUTTS_TAB(520, 440);

// Reads count texts in the order of the points. The array arrives as a bare pointer, so count must
// not exceed its length.
QStringList shownAt(const Harness& h, const QPointF* points, int count) {
    QStringList shown;
    for (int i = 0; i < count; ++i)
        shown << textAt(h, points[i]);
    return shown;
}

// Expected figures of one page for the player in a slot counted from 0: 'g' is the general page,
// 's' the score page, and any other letter gives the fairway and putts page.
QStringList figures(int slot, const RoundData& round, char page) {
    const PlayerData& p = round.player[size_t(slot)];
    if (page == 'g') {
        const auto g = RoundFigures::generalValues(p, round.course);
        return {g.toPar, g.gross, g.stableford, g.gir, g.fwHits, g.putts};
    }
    if (page == 's') {
        const auto s = RoundFigures::scoreValues(p, round.course);
        return {s.averagePar3, s.averagePar4, s.averagePar5, s.eagle, s.birdie,
                s.par,         s.bogie,       s.doubleBogie, s.triple};
    }
    const auto d = RoundFigures::detailsValues(p, round.course);
    return {d.fwMissLeft, d.fwHit, d.fwMissRight, d.onePutt, d.twoPutt, d.threePutt};
}

// Handicap, strokes received and holes played, which stay on screen whichever page is chosen.
QStringList common(const Harness& h) {
    return {textAt(h, HCP), textAt(h, STROKES), textAt(h, HOLES)};
}

// Must stay the same text as the marker textAt() returns when no field is found.
const QString NOTHING = QStringLiteral("<nothing>");

} // namespace

// Each test builds its own Harness and logs in anew, so no round or screen carries over from one
// test to the next. Expected values come partly from the rules code, for full coverage of a page,
// and partly from literals worked out for the sample round, which would catch the screen and the
// rule going wrong together.
class RoundViewsTest : public QObject {
    Q_OBJECT
private slots:
    void scorecardShowsEachNineOfEachPlayer() {
        Harness h;
        h.startLoggedIn(USER);
        RoundBuilder::playedSample(h.root()->currentRound, 3);
        // This is why openCard() is not used here: the current player has to be set between
        // filling the round and opening the first view.
        h.root()->currentRound.currentPlayer = 2; // score entry showed the third player
        h.open(STATISTICS_STATE);
        QVERIFY(h.tapMenu(QStringLiteral("Card")));
        QVERIFY(h.waitForScreen(SCORECARD_STATE));
        // On the way to the card the choice made during score entry is dropped and the first
        // player is shown.
        QCOMPARE(h.root()->currentRound.currentPlayer, 0.0);
        QVERIFY(h.shows(QStringLiteral("Lakeside Links")));
        QCOMPARE(h.button(QStringLiteral("Front"))->labelColor(), SELECTED_MENU_BUTTON_COLOR);
        QCOMPARE(h.button(QStringLiteral("Back"))->labelColor(), WHITE_COLOR);
        compareCard(h, 0, Nine::Front);
        // The first row as a golfer reads it: hole 1, par 4, index 7, 5 strokes, 2 putts,
        // one over, 2 points (one stroke received).
        QCOMPARE(shownRows(h).first(), QStringLiteral("1|4|7|5|2|1|2"));
        // Index 5 is the sixth row, hole 6: no green dot, a fairway hit, and the ring around the
        // score.
        QCOMPARE(shownMarks(h).split(' ').at(5), QStringLiteral(".Ho")); // the capped hole
        h.snap(QStringLiteral("scorecard-front"));

        QVERIFY(h.tapButton(QStringLiteral("Back")));
        compareCard(h, 0, Nine::Back);
        // Holes 17 and 18 not played: blank cells, no marks.
        QCOMPARE(shownRows(h).last(), QStringLiteral("18|4|14||||"));
        // The highlight has to move as well as the figures: the chosen nine takes the selected
        // colour and the other goes back to white.
        QCOMPARE(h.button(QStringLiteral("Back"))->labelColor(), SELECTED_MENU_BUTTON_COLOR);
        QCOMPARE(h.button(QStringLiteral("Front"))->labelColor(), WHITE_COLOR);
        h.snap(QStringLiteral("scorecard-back"));
        QVERIFY(h.tapButton(QStringLiteral("Back"))); // the nine shown: the same again
        compareCard(h, 0, Nine::Back);

        tapTab(h, 2); // the third player, the back nine stays
        QCOMPARE(h.root()->currentRound.currentPlayer, 2.0);
        QCOMPARE(h.button(QStringLiteral("Back"))->labelColor(), SELECTED_MENU_BUTTON_COLOR);
        compareCard(h, 2, Nine::Back);
        // Carla level after hole 10, one over from hole 14 on: "E" then "1".
        QCOMPARE(textAt(h, cardCell(380, 0)), QStringLiteral("E"));
        // On the back nine row 0 is hole 10, so row 4 is hole 14.
        QCOMPARE(textAt(h, cardCell(380, 4)), QStringLiteral("1"));
        QVERIFY(h.tapButton(QStringLiteral("Front")));
        compareCard(h, 2, Nine::Front);
    }

    void scorecardOfAnEmptyRoundAndItsMenuBar() {
        Harness h;
        openCard(h, 1);
        RoundData& round = h.root()->currentRound;
        // The card on screen was built before this reset, so it has to be built again before its
        // cells are compared.
        for (PlayerData& p : round.player)
            p.resetHoles();
        // The spy starts before "Card" is tapped, so that request is the first entry in the counts
        // below.
        QSignalSpy asked(h.root(), &StateMachine::stateRequested);
        const int built = h.screensBuilt();
        QVERIFY(h.tapMenu(QStringLiteral("Card"))); // a new card of the round as it is now
        // The old and the new card share one screen code, so waitForScreen() could be satisfied by
        // the old one. The count of screens built tells them apart.
        QVERIFY(h.waitFor([&] { return h.screensBuilt() == built + 1; }));
        QCOMPARE(h.screen(), SCORECARD_STATE);
        compareCard(h, 0, Nine::Front);
        QCOMPARE(shownRows(h).first(), QStringLiteral("1|4|7||||"));
        // Pars belong to the course and outlive the reset: 36 + 36 = 72. With no holes played the
        // percentages read 0%.
        QCOMPARE(shownTotals(h), (QStringList{"36|36|72", "0|0|0", "0|0|0", "0|0|0", "0|0|0",
                                              "0|0|0", "0%|0%|0%"}));
        QCOMPARE(shownMarks(h), QStringLiteral("... ... ... ... ... ... ... ... ..."));

        QVERIFY(h.tapMenu(QStringLiteral("Score")));
        QVERIFY(h.tapMenu(QStringLiteral("Score"))); // acts once
        QCOMPARE(asked.count(), 2);                  // "Card", then "Score" once
        QCOMPARE(asked.at(1).at(0).toInt(), SCORE_STATE);
        // The repeated "Score" must add no request, yet a different entry tapped after it must
        // still get through.
        QVERIFY(h.tapMenu(QStringLiteral("GPS")));
        QCOMPARE(asked.last().at(0).toInt(), DISTANCES_STATE);
        QVERIFY(h.tapMenu(QStringLiteral("Stats")));
        QVERIFY(h.waitForScreen(STATISTICS_STATE));
        QVERIFY(h.tapMenu(QStringLiteral("Card")));
        QVERIFY(h.waitForScreen(SCORECARD_STATE));
        QVERIFY(h.tapMenu(QStringLiteral("Stop")));
        QVERIFY(h.waitForScreen(MAIN_MENU_STATE));
    }

    void statisticsPagesFollowTheTabs() {
        Harness h;
        openCard(h, 2);
        // A reference, not a copy, so the current player read after a tab tap is the new one.
        const RoundData& round = h.root()->currentRound;
        QVERIFY(h.tapMenu(QStringLiteral("Stats")));
        QVERIFY(h.waitForScreen(STATISTICS_STATE));
        QCOMPARE(round.currentPlayer, 0.0);
        // Anna: handicap 12.4, 14 strokes received, 16 holes played; only the general
        // figures show.
        QCOMPARE(common(h), (QStringList{"12.4", "14", "16"}));
        QCOMPARE(shownAt(h, GENERAL, 6), figures(0, round, 'g'));
        QCOMPARE(textAt(h, GENERAL[1]), QStringLiteral("72"));    // gross
        // 8 / 12 is 66.67 percent, and the expected text is 66.6%: the figure is cut to one
        // decimal, not rounded.
        QCOMPARE(textAt(h, GENERAL[4]), QStringLiteral("66.6%")); // 8 fairways hit of 12
        // Three common figures plus six of the page. Reading texts at known points would not
        // notice fields of another page left visible; the count does.
        QCOMPARE(h.textFields().size(), 3 + 6);
        QVERIFY(h.shows(QStringLiteral("Games")));
        h.snap(QStringLiteral("stats-general"));

        h.tap(SCORE_TAB);
        QCOMPARE(shownAt(h, SCORE, 9), figures(0, round, 's'));
        QCOMPARE(textAt(h, SCORE[0]), QStringLiteral("3.25")); // 13 strokes on four par 3s
        QCOMPARE(h.textFields().size(), 3 + 9);
        QCOMPARE(common(h), (QStringList{"12.4", "14", "16"}));
        h.snap(QStringLiteral("stats-score"));

        // The page outlives a change of player: the figures become Bert's while the score page
        // stays in front.
        tapTab(h, 1); // Bert, the score page stays
        QCOMPARE(round.currentPlayer, 1.0);
        QCOMPARE(common(h), (QStringList{"20", "22", "18"}));
        QCOMPARE(shownAt(h, SCORE, 9), figures(1, round, 's'));

        h.tap(PUTTS_TAB);
        QCOMPARE(shownAt(h, PUTTS, 6), figures(1, round, 'p'));
        QCOMPARE(h.textFields().size(), 3 + 6);
        h.snap(QStringLiteral("stats-putts"));
        h.tap(PUTTS_TAB); // the page shown: refreshed, nothing else changes
        QCOMPARE(shownAt(h, PUTTS, 6), figures(1, round, 'p'));

        h.tap(GENERAL_TAB);
        QCOMPARE(shownAt(h, GENERAL, 6), figures(1, round, 'g'));
        QCOMPARE(h.textFields().size(), 3 + 6);
    }

    void statisticsNavigation() {
        Harness h;
        openCard(h, 1);
        QVERIFY(h.tapMenu(QStringLiteral("Stats")));
        QVERIFY(h.waitForScreen(STATISTICS_STATE));
        QVERIFY(!h.shows(QStringLiteral("Games"))); // nobody to play against
        QSignalSpy asked(h.root(), &StateMachine::stateRequested);

        // The share button stands on the general page only.
        h.tap(SCORE_TAB);
        h.tap(QPointF(53, 807));
        QCOMPARE(asked.count(), 0);
        h.tap(GENERAL_TAB);
        h.tap(QPointF(53, 807));
        // value() gives an empty default when there is no such entry, so a request that never came
        // is compared as 0 instead of being read past the end of the list.
        QCOMPARE(asked.value(0).value(0).toInt(), INVITE_AUDIENCE_STATE);

        h.open(STATISTICS_STATE);
        // value(0) reads the oldest request, so earlier ones are cleared; otherwise this would
        // compare the share button's request again.
        asked.clear();
        QVERIFY(h.tapButton(QStringLiteral("Distances")));
        QCOMPARE(asked.value(0).value(0).toInt(), STATS_DISTANCES_STATE);

        h.open(STATISTICS_STATE);
        asked.clear();
        // Set to another value first, so that finding STATISTICS_STATE below proves the tap wrote
        // it. The tee screen uses this code to know where "Back" leads.
        h.root()->currentState = 0;
        h.tap(STROKES); // adjust the strokes on the tee screen, coming back here
        QCOMPARE(asked.value(0).value(0).toInt(), SELECT_TEE_STATE);
        QCOMPARE(h.root()->currentState, STATISTICS_STATE);

        h.open(STATISTICS_STATE);
        // Again the screen code does not change, so the rebuild is recognised by the count.
        const int built = h.screensBuilt();
        QVERIFY(h.tapMenu(QStringLiteral("Stats"))); // afresh
        QVERIFY(h.waitFor([&] { return h.screensBuilt() == built + 1; }));
        QCOMPARE(h.screen(), STATISTICS_STATE);
    }

    void skinsCardOfThreePlayers() {
        Harness h;
        openCard(h, 3);
        RoundData& round = h.root()->currentRound;
        QVERIFY(h.tapMenu(QStringLiteral("Stats")));
        QVERIFY(h.waitForScreen(STATISTICS_STATE));
        QVERIFY(h.tapButton(QStringLiteral("Games")));
        QVERIFY(h.waitForScreen(GAMES_STATE));
        QVERIFY(h.shows(QStringLiteral("Statistics")));
        QVERIFY(h.shows(QStringLiteral("Scorecard")));

        // The grid ends after the third player's column: no fourth column is drawn.
        const QImage card = h.grab();
        // Samples the picture at stage coordinates. The stage is 640 by 960 and the grabbed image
        // may have another size, so both axes are scaled.
        const auto stage = [&](qreal x, qreal y) {
            return card.pixelColor(
                QPointF(x * card.width() / 640.0, y * card.height() / 960.0).toPoint());
        };
        const QColor paper(0xfb, 0xfc, 0xf9);
        QCOMPARE(stage(580, 263), paper);  // where a fourth column's cells would be
        QCOMPARE(stage(580, 205), paper);  // and its header
        QVERIFY(stage(530, 263) != paper); // the card's right edge
        QVERIFY(stage(480, 205) != paper); // the third player's header band

        // Worked out once over the whole round. Both nines are then cut from this one result,
        // which stays valid because the round is not changed afterwards.
        const SkinsGame::Skins skins = SkinsGame::CalculateSkins(round);
        auto check = [&](Nine nine) {
            const SkinsGame::Card card = SkinsGame::card(round, skins, nine);
            for (int k = 0; k < 9; ++k) {
                // Row centres: 263 for the first row, 46 more for each one after, 631 for the
                // ninth. The player columns are read at x 280, 380 and 480.
                const qreal y = 240 + 46 * k + 23;
                QCOMPARE(textAt(h, {50, y}), card.hole[size_t(k)]);
                QCOMPARE(textAt(h, {125, y}), card.par[size_t(k)]);
                QCOMPARE(textAt(h, {195, y}), card.index[size_t(k)]);
                for (int p = 0; p < 3; ++p)
                    QCOMPARE(textAt(h, {280.0 + 100 * p, y}), card.skins[p][size_t(k)]);
                // The marker, not an empty string: there must be no field at all where a fourth
                // player would stand.
                QCOMPARE(textAt(h, {580, y}), NOTHING); // no fourth player
            }
            const qreal totals[] = {668 + 23, 714 + 23, 766 + 23};
            QCOMPARE(textAt(h, {125, totals[0]}), card.parTotals.out);
            QCOMPARE(textAt(h, {125, totals[2]}), card.parTotals.tot);
            for (int p = 0; p < 3; ++p) {
                QCOMPARE(textAt(h, {280.0 + 100 * p, totals[0]}), card.skinsTotals[p].out);
                QCOMPARE(textAt(h, {280.0 + 100 * p, totals[1]}), card.skinsTotals[p].in);
                QCOMPARE(textAt(h, {280.0 + 100 * p, totals[2]}), card.skinsTotals[p].tot);
            }
        };
        QCOMPARE(textAt(h, {280, 205}), QStringLiteral("A.S"));
        QCOMPARE(textAt(h, {480, 205}), QStringLiteral("C.L"));
        check(Nine::Front);
        // Hole 1: Carla's 3 points beat 2 and 1: she gains a skin from each of the others.
        QCOMPARE(textAt(h, {480, 263}), QStringLiteral("2"));
        QCOMPARE(textAt(h, {280, 263}), QStringLiteral("-1"));
        h.snap(QStringLiteral("skins-front"));
        QVERIFY(h.tapButton(QStringLiteral("Back")));
        check(Nine::Back);
        // Row 7 of the back nine is 10 + 7 = 17. The cell exists but is blank, so this expects an
        // empty string and not NOTHING.
        QCOMPARE(textAt(h, {280, 240 + 46 * 7 + 23}), QString()); // hole 17: Anna has no score
        QCOMPARE(h.button(QStringLiteral("Back"))->labelColor(), SELECTED_MENU_BUTTON_COLOR);
        h.snap(QStringLiteral("skins-back"));
        QVERIFY(h.tapButton(QStringLiteral("Front")));
        check(Nine::Front);

        QVERIFY(h.tapMenu(QStringLiteral("Statistics")));
        QVERIFY(h.waitForScreen(STATISTICS_STATE));
    }

    void summaryCards() {
        Harness h;
        h.startLoggedIn(USER);
        RoundBuilder::playedSample(h.root()->currentRound, 2);
        h.open(STATISTICS_SUMMARY_STATE);
        QVERIFY(h.shows(QStringLiteral("SUMMARY")));
        QCOMPARE(textAt(h, {320, 140}), QStringLiteral("16")); // the first player's holes
        const QList<QListWidget*> lists = h.widgets<QListWidget>();
        QCOMPARE(lists.size(), 1);
        QStringList shown;
        for (int i = 0; i < lists.first()->count(); ++i)
            shown << lists.first()->item(i)->text();
        QCOMPARE(shown, SummaryCards::cardTexts(h.root()->currentRound));
        // The compare is exact, so the spaces and line breaks are part of what is checked. Names
        // are cut to seven letters on this card and to two on the last one.
        QCOMPARE(shown.first(), QStringLiteral("POINTS \n\n annasmi:  34  \n \n bertjon:  40"));
        QCOMPARE(shown.last(), QStringLiteral("FW HITS \n\n an:  66.6%   \n \n be:  57.1%    "));
        h.snap(QStringLiteral("summary"));

        QSignalSpy asked(h.root(), &StateMachine::stateRequested);
        QVERIFY(h.tapMenu(QStringLiteral("Score"))); // the own section: nothing
        QCOMPARE(asked.count(), 0);
        QVERIFY(h.tapButton(QStringLiteral("Back")));
        // One request in all, which also confirms that the tap on "Score" left none behind to
        // arrive late.
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.last().at(0).toInt(), SCORE_STATE);
        QVERIFY(h.tapMenu(QStringLiteral("Card")));
        QVERIFY(h.waitForScreen(SCORECARD_STATE));
    }

    // The views on the round as the app starts (no course lists, no players) and on a
    // damaged player count: every view opens and shows nothing past the round's slots.
    void viewsOfARoundNeverSetUpOrDamaged() {
        Harness h;
        // The round is left as the login leaves it: nothing is filled in before the first view
        // opens.
        h.startLoggedIn(USER);
        h.open(STATISTICS_STATE);
        QCOMPARE(h.screen(), STATISTICS_STATE);
        QCOMPARE(common(h), (QStringList{"0", "0", "0"}));
        QCOMPARE(textAt(h, GENERAL[4]), QStringLiteral("0%"));
        QVERIFY(!h.shows(QStringLiteral("Games")));
        QVERIFY(h.tapMenu(QStringLiteral("Card")));
        QVERIFY(h.waitForScreen(SCORECARD_STATE));
        // Hole numbers are there without a course, while par and index read 0 and the player's
        // cells stay blank.
        QCOMPARE(shownRows(h).first(), QStringLiteral("1|0|0||||"));
        QCOMPARE(shownTotals(h),
                 (QStringList{"0|0|0", "0|0|0", "0|0|0", "0|0|0", "0|0|0", "0|0|0", "0%|0%|0%"}));
        h.open(GAMES_STATE);
        QCOMPARE(h.screen(), GAMES_STATE);
        QCOMPARE(textAt(h, {50, 263}), QStringLiteral("1"));
        // With no players the grid keeps its hole column, but even the first player's column has
        // no field.
        QCOMPARE(textAt(h, {280, 263}), NOTHING);
        h.open(STATISTICS_SUMMARY_STATE);
        QCOMPARE(textAt(h, {320, 140}), QStringLiteral("0"));
        QCOMPARE(h.widgets<QListWidget>().first()->count(), 0); // no players, no cards

        RoundData& round = h.root()->currentRound;
        // Both numbers point past the round's four slots: a count of 9 and a current player of 7.
        // The views must hold to the slots there are, which gives four columns and four tabs.
        round.numberOfPlayers = 9;
        round.currentPlayer = 7;
        h.open(GAMES_STATE);
        // A header is two initials with a full stop between them, as in "A.S"; without a name only
        // the full stop is left.
        QCOMPARE(textAt(h, {580, 205}), QStringLiteral(".")); // four slots, nameless
        h.open(SCORECARD_STATE);
        QCOMPARE(h.widgets<QTabBar>().first()->count(), 4);
    }
};

// Supplies main(), which creates the application object and runs the private slots as tests. The
// moc output is included after it because the Q_OBJECT class is declared in a source file and not
// in a header.
QTEST_MAIN(RoundViewsTest)
#include "tst_round_views.moc"
