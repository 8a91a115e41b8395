/*
 * Draws the skins card as columns of text fields over a picture of the grid, and fills them for
 * one nine at a time. init() lays out the empty columns, works out the skins into m_skins and then
 * calls ShowNine(). The nine switch calls ShowNine() again, which rewrites the same fields, so the
 * columns and the skins must be there before its first call.
 */
#include "states/Games.h"

#include "core/Assets.h"

#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "platform/Display.h"
#include "platform/Log.h"
#include "rules/CardEntries.h"

using namespace GameConstants;
using CardColumns::Nine;
using CardColumns::ROWS;

namespace {

// The grid of the skins picture.
constexpr qreal HEADER_Y = 180;
constexpr qreal HEADER_HEIGHT = 58;
constexpr qreal FIRST_ROW_Y = 240;
// Row k starts at 240 + 46 * k: row 8 starts at 608 and ends at 654, above the Out row at 668.
constexpr qreal ROW_PITCH = 46;
// Listed one by one because the steps differ: 46 from Out to In, 52 from In to Tot.
constexpr qreal TOTAL_ROWS_Y[3] = {668, 714, 766}; // Out, In, Tot

// The columns adjoin: 10 + 80 = 90, 90 + 70 = 160 and 160 + 70 = 230. A change to one width moves
// the start of those after it.
constexpr qreal HOLE_X = 10;
constexpr qreal HOLE_WIDTH = 80;
constexpr qreal PAR_X = 90;
constexpr qreal INDEX_X = 160;
constexpr qreal COURSE_WIDTH = 70;
constexpr qreal FIRST_PLAYER_X = 230;
constexpr qreal PLAYER_WIDTH = 100;
constexpr int HEADER_FONT_SIZE = 26;

// Only for columns built with totals; in the others these pointers are null.
void setTotals(const Games::Column& column, const CardColumns::Totals& totals) {
    column.totals[0]->setText(totals.out);
    column.totals[1]->setText(totals.in);
    column.totals[2]->setText(totals.tot);
}

} // namespace

Games::Games(StateMachine* state) : Screen(state) {}

void Games::init() {
    // The picture depends on the number of players, the same count that AddNames() uses for its
    // columns.
    Chrome::background(this, GAMES_STATE)
        ->setPicture(Assets::skinsCardFor(CardEntries::playerCount(state->currentRound)));
    Chrome::titleBar(this, QStringLiteral("Skins Games"));
    m_nineSwitch = Chrome::NineSwitch(this, [this](Nine nine) {
        if (nine == Nine::Front)
            onFrontNine();
        else
            onBackNine();
    });
    Chrome::InRoundBarOptions bar;
    bar.own = Chrome::Slot::Stats; // "Statistics" opens the round statistics
    bar.longLabels = true;
    bar.ownSlotActs = true;
    Chrome::inRoundMenuBar(this, bar);

    AddHoleNumbers();
    AddPar();
    AddHcpIndex();
    AddNames();
    m_skins = SkinsGame::CalculateSkins(state->currentRound);
    for (const QString& line : m_skins.diagnostics)
        qCDebug(lcScreen).noquote() << line;
    ShowNine(Nine::Front);
}

Games::Column Games::column(qreal x, qreal width, int fontSize, bool withTotals) {
    Column c;
    for (int k = 0; k < ROWS; ++k)
        c.cells[size_t(k)] = Chrome::textIn(
            this, QString(), QRectF(x, FIRST_ROW_Y + ROW_PITCH * k, width, ROW_PITCH), fontSize);
    // Without totals the three pointers keep their null value from the initializer in Column.
    if (withTotals)
        for (int t = 0; t < 3; ++t)
            c.totals[size_t(t)] = Chrome::textIn(
                this, QString(), QRectF(x, TOTAL_ROWS_Y[t], width, ROW_PITCH), fontSize);
    return c;
}

void Games::AddHoleNumbers() {
    m_holes = column(HOLE_X, HOLE_WIDTH, HOLE_NUMBER_FONT_SIZE, false);
}

void Games::AddPar() {
    m_par = column(PAR_X, COURSE_WIDTH, PAR_FONT_SIZE, true);
}

void Games::AddHcpIndex() {
    m_index = column(INDEX_X, COURSE_WIDTH, INDEX_FONT_SIZE, false);
}

void Games::AddNames() {
    const RoundData& round = state->currentRound;
    const int players = CardEntries::playerCount(round);
    for (int p = 0; p < players; ++p) {
        const PlayerData& player = round.player[size_t(p)];
        // The third player, p = 2, starts at 230 + 200 = 430.
        const qreal x = FIRST_PLAYER_X + PLAYER_WIDTH * p;
        auto* header =
            Chrome::textIn(this, SkinsGame::initials(player.playerFirstName, player.playerLastName),
                           QRectF(x, HEADER_Y, PLAYER_WIDTH, HEADER_HEIGHT), HEADER_FONT_SIZE);
        header->setBold(true);
        // Appended in player order, so ShowNine() can use one index for the column and for the
        // player's skins.
        m_skinsColumns.append(column(x, PLAYER_WIDTH, SKINS_FONT_SIZE, true));
    }
}

void Games::ShowNine(Nine nine) {
    const SkinsGame::Card card = SkinsGame::card(state->currentRound, m_skins, nine);
    m_nineSwitch.mark(nine);
    for (int k = 0; k < ROWS; ++k) {
        const size_t i = size_t(k);
        m_holes.cells[i]->setText(card.hole[i]);
        m_par.cells[i]->setText(card.par[i]);
        m_index.cells[i]->setText(card.index[i]);
    }
    setTotals(m_par, card.parTotals);
    // Stops at the shorter of the two lists, so neither is read past its end if their counts
    // differ.
    for (int p = 0; p < m_skinsColumns.size() && p < card.skins.size(); ++p) {
        const Column& c = m_skinsColumns[p];
        for (int k = 0; k < ROWS; ++k)
            c.cells[size_t(k)]->setText(card.skins[p][size_t(k)]);
        setTotals(c, card.skinsTotals[p]);
    }
}

void Games::onFrontNine() {
    ShowNine(Nine::Front);
}

void Games::onBackNine() {
    ShowNine(Nine::Back);
}
