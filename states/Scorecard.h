#pragma once

#include "core/InRoundChrome.h"
#include "core/Screen.h"
#include "rules/CardColumns.h"

#include <array>

class QGraphicsEllipseItem;
namespace Stage {
class Image;
class TextField;
} // namespace Stage
namespace Toolkit {
class TabBar;
}

// The card of one player of the round, one nine at a time: hole, par, stroke index,
// score (with the blackout rings), putts, running to par, points, GIR dots and fairway
// pictures, with the Out, In and Tot totals under each column. The values are drawn into
// the grid of the scorecard picture; the screen only reads the round.
class Scorecard : public Screen {
    Q_OBJECT
public:
    explicit Scorecard(StateMachine* state);
    void init() override;

    // A text column: nine hole cells and, where the column has them, Out, In and Tot.
    struct Column {
        std::array<Stage::TextField*, CardColumns::ROWS> cells{};
        std::array<Stage::TextField*, 3> totals{}; // Out, In, Tot; none without totals
    };

private:
    void CreatePlayerTabs();
    void AddHoleNumbers();
    void AddPar();
    void AddHcpIndex();
    void AddScore();
    void AddPutts();
    void AddToPar();
    void AddStableford();
    void AddGIR();
    void AddFWHits();
    void AddCourseName();

    // Every column, total and ring for the nine and the player shown.
    void ShowNine(CardColumns::Nine nine);
    void AddBlackOutIndicator(const CardColumns::Card& card);

    void onFrontNine();
    void onBackNine();
    void tabBar_changeHandler();

    Column textColumn(qreal x, bool withTotals, qreal totalsX = -1);

    Chrome::NineSwitch m_nineSwitch;
    Toolkit::TabBar* m_tabs = nullptr;
    Column m_holes, m_par, m_index, m_score, m_putts, m_toPar, m_stableford, m_gir;
    std::array<QGraphicsEllipseItem*, CardColumns::ROWS> m_rings{};
    std::array<Stage::Image*, CardColumns::ROWS> m_girDots{};
    std::array<Stage::Image*, CardColumns::ROWS> m_fairways{};
    std::array<Stage::TextField*, 3> m_fairwayPercent{};
};
