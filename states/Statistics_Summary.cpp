#include "states/Statistics_Summary.h"

#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/InRoundChrome.h"
#include "core/RoundExit.h"
#include "core/StateMachine.h"
#include "platform/Display.h"
#include "platform/Toolkit.h"
#include "rules/SummaryCards.h"

#include <QListWidget>

using namespace GameConstants;

namespace {

constexpr qreal HOLES_PLAYED_Y = 105;
constexpr qreal HOLES_PLAYED_HEIGHT = 70;
constexpr int HOLES_PLAYED_FONT_SIZE = 50;

// The cards lie in the picture's band, drawn at 1.5 times their size.
constexpr qreal LIST_X = 5;
constexpr qreal LIST_Y = 235;
constexpr qreal LIST_WIDTH = 630;
constexpr qreal LIST_HEIGHT = 560;
constexpr qreal LIST_SCALE = 1.5;
constexpr int CARD_GAP = 5;

} // namespace

Statistics_Summary::Statistics_Summary(StateMachine* state) : Screen(state) {}

void Statistics_Summary::init() {
    Chrome::background(this, STATISTICS_SUMMARY_STATE);
    Chrome::titleBar(this, QStringLiteral("SUMMARY"), true);
    Chrome::InRoundBarOptions bar;
    bar.own = Chrome::Slot::Score; // orange and inert
    // Left through the bar, the round is saved and sent as score entry's exits do: an
    // entry made before the summary was opened is not lost on the way out.
    bar.navigate = [this](int code) { RoundExit::leaveThroughMenuBar(this, code); };
    Chrome::inRoundMenuBar(this, bar);
    Chrome::leftTitleButton(this, QStringLiteral("Back"), [this] { onBack(); });
    AddLabels();
    AddScrollList();
}

void Statistics_Summary::AddLabels() {
    m_holesPlayed =
        Chrome::centredLine(this, SummaryCards::holesPlayedText(state->currentRound),
                            HOLES_PLAYED_Y, HOLES_PLAYED_FONT_SIZE, HOLES_PLAYED_HEIGHT);
    m_holesPlayed->setBold(true);
}

void Statistics_Summary::AddScrollList() {
    statsList = new Toolkit::CardList;
    statsList->setObjectName(QStringLiteral("statsList"));
    statsList->setFlow(QListView::LeftToRight);
    statsList->setWrapping(false);
    statsList->setSpacing(CARD_GAP);
    statsList->setSelectionMode(QAbstractItemView::NoSelection);
    statsList->setFocusPolicy(Qt::NoFocus);
    statsList->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    statsList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    statsList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (const QString& text : SummaryCards::cardTexts(state->currentRound)) {
        auto* card = new QListWidgetItem(text, statsList);
        card->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        card->setFlags(Qt::ItemIsEnabled);
    }
    statsList->resize(qRound(LIST_WIDTH / LIST_SCALE), qRound(LIST_HEIGHT / LIST_SCALE));
    Toolkit::place(statsList, layer(), QPointF(LIST_X, LIST_Y), LIST_SCALE);
}

// Back in score entry, which saves at its next hole change or exit.
void Statistics_Summary::onBack() {
    state->changeState(SCORE_STATE);
}
