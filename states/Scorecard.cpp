/*
 * Draws one player's card for one nine into a fixed grid of text fields, rings and pictures.
 * init() creates all of these once, empty or hidden, and ShowNine() then fills them from a card
 * that CardColumns computes from the round. The nine switch and the player tabs both lead back to
 * ShowNine(), which rewrites the whole grid, so nothing of the former view remains. The items must
 * exist before its first call, because it writes through their pointers without checking them.
 */
#include "states/Scorecard.h"

#include "core/Assets.h"
#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "platform/Display.h"
#include "rules/CardEntries.h"

#include <QGraphicsEllipseItem>
#include <QPen>

using namespace GameConstants;
using CardColumns::Nine;
using CardColumns::ROWS;

namespace {

// The grid of the scorecard picture: where the values fall into its boxes.
constexpr qreal FIRST_ROW_Y = 295;
constexpr qreal ROW_PITCH = 43;
// Listed one by one because the steps differ: 50 from Out to In, but 55 from In to Tot.
constexpr qreal TOTAL_ROWS_Y[3] = {689, 739, 794}; // Out, In, Tot
constexpr qreal CELL_WIDTH = 50;
constexpr qreal CELL_HEIGHT = 30;
constexpr int CELL_FONT_SIZE = 22;
constexpr int TOTAL_FONT_SIZE = 24;

constexpr qreal HOLE_X = 20;
constexpr qreal PAR_X = 90;
constexpr qreal INDEX_X = 160;
constexpr qreal SCORE_X = 235;
constexpr qreal PUTTS_X = 310;
constexpr qreal TO_PAR_X = 380;
constexpr qreal STABLEFORD_X = 450;
constexpr qreal GIR_DOT_X = 530;
constexpr qreal GIR_DOT_BELOW_ROW = 5;
constexpr qreal GIR_DOT_SCALE = 0.5;
constexpr qreal GIR_TOTALS_X = 515;
constexpr qreal FAIRWAY_X = 580;
constexpr qreal FAIRWAY_ABOVE_ROW = 5;
constexpr qreal FAIRWAY_PERCENT_X = 565;
constexpr qreal FAIRWAY_PERCENT_WIDTH = 60;
constexpr qreal FAIRWAY_PERCENT_HEIGHT = 40;
constexpr int FAIRWAY_PERCENT_FONT_SIZE = 16;

// The ring round a score that the blackout cap set.
constexpr qreal RING_RADIUS = 18;
// Measured from the cell's top left corner; 25 is half of CELL_WIDTH, which puts the ring in the
// middle of the cell's width.
constexpr qreal RING_CENTRE_DX = 25;
constexpr qreal RING_CENTRE_DY = 13;
constexpr qreal RING_LINE = 2;

const QRectF COURSE_NAME_BOX(0, 190, STAGE_WIDTH, 60);
constexpr int COURSE_NAME_FONT_SIZE = 26;

// Takes a place on the card from 0 to 8, not a hole number, since both nines use the same rows.
// Row 0 is at 295 and row 8 at 295 + 43 * 8 = 639, above the Out row at 689.
qreal rowY(int row) {
    return FIRST_ROW_Y + ROW_PITCH * row;
}

// Only for a column made with totals; in the others, such as the hole numbers, these pointers are
// null.
void setTotals(const Scorecard::Column& column, const CardColumns::Totals& totals) {
    column.totals[0]->setText(totals.out);
    column.totals[1]->setText(totals.in);
    column.totals[2]->setText(totals.tot);
}

} // namespace

Scorecard::Scorecard(StateMachine* state) : Screen(state) {}

void Scorecard::init() {
    // The white ground under the card picture, which is opaque: never seen, so not drawn
    // (a full-screen picture fewer to scale on every frame).
    Chrome::background(this, 16777215)->setVisible(false);
    Chrome::background(this, SCORECARD_STATE);
    Chrome::titleBar(this, QStringLiteral("Scorecard"));
    m_nineSwitch = Chrome::NineSwitch(this, [this](Nine nine) {
        if (nine == Nine::Front)
            onFrontNine();
        else
            onBackNine();
    });
    Chrome::InRoundBarOptions bar;
    bar.own = Chrome::Slot::Card;
    bar.ownSlotActs = true; // "Card" builds a new card on the front nine
    Chrome::inRoundMenuBar(this, bar);
    CreatePlayerTabs();

    // The calls down to AddCourseName() only create items; the values come with ShowNine() at the
    // end.
    AddHoleNumbers();
    AddPar();
    AddHcpIndex();
    AddScore();
    AddPutts();
    AddToPar();
    AddStableford();
    AddGIR();
    AddFWHits();
    AddCourseName();
    ShowNine(Nine::Front);
}

void Scorecard::CreatePlayerTabs() {
    m_tabs = Chrome::playerTabBar(this, [this](int) { tabBar_changeHandler(); });
}

Scorecard::Column Scorecard::textColumn(qreal x, bool withTotals, qreal totalsX) {
    Column column;
    for (int k = 0; k < ROWS; ++k)
        column.cells[size_t(k)] = Chrome::textIn(
            this, QString(), QRectF(x, rowY(k), CELL_WIDTH, CELL_HEIGHT), CELL_FONT_SIZE);
    if (withTotals) {
        // A negative totalsX, the default, means that the totals stand straight under the cells.
        const qreal tx = totalsX < 0 ? x : totalsX;
        for (int t = 0; t < 3; ++t)
            column.totals[size_t(t)] = Chrome::textIn(
                this, QString(), QRectF(tx, TOTAL_ROWS_Y[t], CELL_WIDTH, CELL_HEIGHT),
                TOTAL_FONT_SIZE);
    }
    return column;
}

void Scorecard::AddHoleNumbers() {
    m_holes = textColumn(HOLE_X, false);
}

void Scorecard::AddPar() {
    m_par = textColumn(PAR_X, true);
}

void Scorecard::AddHcpIndex() {
    m_index = textColumn(INDEX_X, false);
}

void Scorecard::AddScore() {
    m_score = textColumn(SCORE_X, true);
    QPen pen(Stage::color(BLACK_COLOR));
    pen.setWidthF(RING_LINE);
    for (int k = 0; k < ROWS; ++k) {
        // For row 0 the centre is (260, 308), so the ring's square starts at (242, 290) and is 36
        // wide.
        const QPointF centre(SCORE_X + RING_CENTRE_DX, rowY(k) + RING_CENTRE_DY);
        // The layer is the parent item and so owns the ring; m_rings only points to it.
        auto* ring = new QGraphicsEllipseItem(
            QRectF(centre - QPointF(RING_RADIUS, RING_RADIUS), QSizeF(2, 2) * RING_RADIUS),
            layer());
        ring->setPen(pen);
        ring->setBrush(Qt::NoBrush);
        ring->setVisible(false);
        m_rings[size_t(k)] = ring;
    }
}

void Scorecard::AddPutts() {
    m_putts = textColumn(PUTTS_X, true);
}

void Scorecard::AddToPar() {
    m_toPar = textColumn(TO_PAR_X, true);
}

void Scorecard::AddStableford() {
    m_stableford = textColumn(STABLEFORD_X, true);
}

void Scorecard::AddGIR() {
    // The cells of m_gir stay null, so ShowNine() switches m_girDots for the holes and uses m_gir
    // for its totals alone.
    const Picture dot = Assets::tarvik.get(QStringLiteral("score_indicator_green"));
    for (int k = 0; k < ROWS; ++k) {
        auto* image = new Stage::Image(dot, layer());
        image->setScale(GIR_DOT_SCALE);
        image->setPos(GIR_DOT_X, rowY(k) + GIR_DOT_BELOW_ROW);
        image->setVisible(false);
        m_girDots[size_t(k)] = image;
    }
    // Totals only: the hole cells of this column are the dots.
    for (int t = 0; t < 3; ++t)
        m_gir.totals[size_t(t)] = Chrome::textIn(
            this, QString(), QRectF(GIR_TOTALS_X, TOTAL_ROWS_Y[t], CELL_WIDTH, CELL_HEIGHT),
            TOTAL_FONT_SIZE);
}

void Scorecard::AddFWHits() {
    // Only a first picture: ShowNine() sets the one that fits before it makes a row visible.
    const Picture hit = Assets::tarvik.get(QStringLiteral("fw_hit"));
    for (int k = 0; k < ROWS; ++k) {
        auto* image = new Stage::Image(hit, layer());
        image->setPos(FAIRWAY_X, rowY(k) - FAIRWAY_ABOVE_ROW);
        image->setVisible(false);
        m_fairways[size_t(k)] = image;
    }
    for (int t = 0; t < 3; ++t)
        m_fairwayPercent[size_t(t)] =
            Chrome::textIn(this, QString(),
                           QRectF(FAIRWAY_PERCENT_X, TOTAL_ROWS_Y[t] - FAIRWAY_ABOVE_ROW,
                                  FAIRWAY_PERCENT_WIDTH, FAIRWAY_PERCENT_HEIGHT),
                           FAIRWAY_PERCENT_FONT_SIZE);
}

void Scorecard::AddCourseName() {
    // Written once and not kept in a member, as the name is the same for both nines and all
    // players.
    auto* name = Chrome::textIn(this, state->currentRound.courseName, COURSE_NAME_BOX,
                                COURSE_NAME_FONT_SIZE, WHITE_COLOR);
    name->setBold(true);
}

void Scorecard::ShowNine(Nine nine) {
    const RoundData& round = state->currentRound;
    // The player comes from the round, not from an argument, which is why the tab handler can pass
    // on just the nine.
    const PlayerData& player = round.player[size_t(CardEntries::shownPlayer(round))];
    const CardColumns::Card card = CardColumns::card(player, round.course, nine);
    // Records the nine as well as showing it: a later change of tab asks the switch which nine to
    // draw.
    m_nineSwitch.mark(nine);
    for (int k = 0; k < ROWS; ++k) {
        const size_t i = size_t(k);
        const CardColumns::Row& row = card.rows[i];
        m_holes.cells[i]->setText(row.hole);
        m_par.cells[i]->setText(row.par);
        m_index.cells[i]->setText(row.index);
        m_score.cells[i]->setText(row.score);
        m_putts.cells[i]->setText(row.putts);
        m_toPar.cells[i]->setText(row.toPar);
        m_stableford.cells[i]->setText(row.stableford);
        m_girDots[i]->setVisible(row.girDot);
        // The picture name is used only for a row that shows one. A hidden row keeps its old
        // picture, which does no harm because the picture is replaced before the row is shown
        // again.
        if (row.fairwayShown) m_fairways[i]->setPicture(Assets::tarvik.get(row.fairwayPicture));
        m_fairways[i]->setVisible(row.fairwayShown);
    }
    setTotals(m_par, card.par);
    setTotals(m_score, card.score);
    setTotals(m_putts, card.putts);
    setTotals(m_toPar, card.toPar);
    setTotals(m_stableford, card.stableford);
    setTotals(m_gir, card.gir);
    // The percentages have their own array with a wider box and smaller type, not a Column, so
    // setTotals() cannot fill them.
    m_fairwayPercent[0]->setText(card.fairway.out);
    m_fairwayPercent[1]->setText(card.fairway.in);
    m_fairwayPercent[2]->setText(card.fairway.tot);
    AddBlackOutIndicator(card);
}

void Scorecard::AddBlackOutIndicator(const CardColumns::Card& card) {
    // Sets each ring either way, so that rings of the player or nine shown before disappear.
    for (int k = 0; k < ROWS; ++k)
        m_rings[size_t(k)]->setVisible(card.rows[size_t(k)].blackoutRing);
}

void Scorecard::onFrontNine() {
    ShowNine(Nine::Front);
}

void Scorecard::onBackNine() {
    ShowNine(Nine::Back);
}

void Scorecard::tabBar_changeHandler() {
    // The nine shown stays; only the player changes.
    ShowNine(m_nineSwitch.shown());
}
