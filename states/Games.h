#pragma once

#include "core/InRoundChrome.h"
#include "core/Screen.h"
#include "rules/CardColumns.h"
#include "rules/SkinsGame.h"

#include <QList>
#include <array>

namespace Stage {
class TextField;
}

// The skins game of the round, one nine at a time: hole, par and stroke index, and one
// column of skins per player with the Out, In and Tot sums. The skins are worked out
// once when the card opens; the nine switch only shows the other nine.
class Games : public Screen {
    Q_OBJECT
public:
    explicit Games(StateMachine* state);
    void init() override;

    struct Column {
        std::array<Stage::TextField*, CardColumns::ROWS> cells{};
        std::array<Stage::TextField*, 3> totals{}; // Out, In, Tot; none without totals
    };

private:
    void AddHoleNumbers();
    void AddPar();
    void AddHcpIndex();
    void AddNames();
    void ShowNine(CardColumns::Nine nine);
    void onFrontNine();
    void onBackNine();

    Column column(qreal x, qreal width, int fontSize, bool withTotals);

    Chrome::NineSwitch m_nineSwitch;
    Column m_holes, m_par, m_index;
    QList<Column> m_skinsColumns; // one per player of the round
    SkinsGame::Skins m_skins;
};
