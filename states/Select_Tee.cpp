/*
 * Steps the tee, handicap and extra strokes of one player at a time and writes each change
 * straight into that player's slot of the current round. Opening the screen first lets
 * TeeAndHandicap prepare the round, then builds the steppers, tabs and labels, and only then shows
 * values. Each stepper handler changes the slot of the shown tab through a TeeAndHandicap rule and
 * redraws from the slot, so the round is the only store and the widgets hold nothing of their own.
 * Both ways out ask RoundStart for the next state.
 */
#include "states/Select_Tee.h"

#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "rules/RoundStart.h"
#include "rules/TeeAndHandicap.h"

#include <QDateTime>

using namespace GameConstants;

namespace {

constexpr qreal STEPPER_X = 270;
constexpr qreal HCP_Y = 270;
constexpr qreal TEE_Y = 450;
constexpr qreal STROKES_Y = 630;
constexpr qreal LABEL_X = 20;
// 270 - 20 - 5 = 245, so a label that starts at x 20 ends at 265, five units short of the stepper.
constexpr qreal LABEL_WIDTH = STEPPER_X - LABEL_X - 5;
constexpr int LABEL_SIZE = 28;
constexpr int NUMBER_SIZE = 38;
constexpr int TEE_SIZE = 28;

} // namespace

Select_Tee::Select_Tee(StateMachine* state) : Screen(state) {}

void Select_Tee::init() {
    Chrome::background(this, 16777215);
    Chrome::titleBar(this, QStringLiteral("Select TEE"));
    Chrome::leftTitleButton(this, QStringLiteral("Back"), [this] { onBack(); });
    Chrome::rightTitleButton(this, QStringLiteral("Start"), [this] { onNext(); });
    Chrome::mainMenuBar(this, Chrome::Section::Rounds);
    // Default tees by gender and every player's strokes, on every opening.
    TeeAndHandicap::openTeeScreen(state->currentRound);
    // The steppers must exist before AddLabels, which reads the height of m_hcp.value, and before
    // showPlayer, which sets all three. CreatePlayerTabs resets m_shown, so it too comes before
    // showPlayer.
    AddHCPStepper();
    AddTEEStepper();
    AddExtraStrokesStepper();
    CreatePlayerTabs();
    AddLabels();
    showPlayer();
}

void Select_Tee::AddHCPStepper() {
    m_hcp = Chrome::buttonStepper(
        this, QPointF(STEPPER_X, HCP_Y), Chrome::StepperKind::Count, NUMBER_SIZE,
        {[this] { onDecreaseHcp(); }, nullptr, [this] { onIncreaseHcp(); }});
}

void Select_Tee::AddTEEStepper() {
    m_tee = Chrome::buttonStepper(this, QPointF(STEPPER_X, TEE_Y), Chrome::StepperKind::Choice,
                                  TEE_SIZE,
                                  {[this] { onTEELeft(); }, nullptr, [this] { onTEERight(); }},
                                  Chrome::UpButtonAt::ValueRightEdge);
}

void Select_Tee::AddExtraStrokesStepper() {
    m_strokes = Chrome::buttonStepper(
        this, QPointF(STEPPER_X, STROKES_Y), Chrome::StepperKind::Count, NUMBER_SIZE,
        {[this] { onDecreaseReceivedStrokes(); }, nullptr, [this] { onIncreaseReceivedStrokes(); }},
        Chrome::UpButtonAt::ValueRightEdge);
}

void Select_Tee::CreatePlayerTabs() {
    m_shown = 0;
    m_tabs = Chrome::playerTabBar(this, [this](int index) { tabBar_changeHandler(index); });
}

void Select_Tee::AddLabels() {
    // All three captions borrow the height of the handicap stepper's value, and each is centred
    // vertically in a box of that height at its own stepper's y.
    const auto label = [this](const char* text, qreal stepperY) {
        Chrome::textIn(this, QString::fromLatin1(text),
                       QRectF(LABEL_X, stepperY, LABEL_WIDTH, m_hcp.value->height()), LABEL_SIZE,
                       BLACK_COLOR, Qt::AlignLeft | Qt::AlignVCenter);
    };
    label("Handicap", HCP_Y);
    label("Select TEE", TEE_Y);
    label("Extra Strokes", STROKES_Y);
}

// Gives a reference into the round, not a copy, so what a handler changes needs no writing back.
// The index is not checked here: m_shown is either 0 or a value that passed the range check in
// tabBar_changeHandler.
PlayerData& Select_Tee::shownPlayer() {
    return state->currentRound.player[static_cast<size_t>(m_shown)];
}

// Redraws all three values whichever was stepped, so a handler need not know which fields of the
// slot its rule touched.
void Select_Tee::showPlayer() {
    const PlayerData& player = shownPlayer();
    m_hcp.setValue(TeeAndHandicap::handicapText(player.playerHcp));
    m_tee.setValue(player.playerTee);
    m_strokes.setValue(QString::number(player.playerExtraStrokes));
}

// The tab bar has already made the chosen player the round's current one. Strokes set by
// hand for this player give way to those of its tee and handicap.
void Select_Tee::tabBar_changeHandler(int index) {
    // An index such as -1 is dropped before it reaches m_shown, because shownPlayer would index
    // the slots with it.
    if (index < 0 || index >= RoundLimits::MAX_PLAYERS) return;
    m_shown = index;
    PlayerData& player = shownPlayer();
    player.playerExtraStrokes = TeeAndHandicap::strokesFor(state->currentRound.course, player);
    showPlayer();
}

void Select_Tee::onDecreaseHcp() {
    TeeAndHandicap::onDecreaseHcp(state->currentRound.course, shownPlayer());
    showPlayer();
}

void Select_Tee::onIncreaseHcp() {
    TeeAndHandicap::onIncreaseHcp(state->currentRound.course, shownPlayer());
    showPlayer();
}

void Select_Tee::onTEELeft() {
    TeeAndHandicap::onTEELeft(state->currentRound.course, shownPlayer());
    showPlayer();
}

void Select_Tee::onTEERight() {
    TeeAndHandicap::onTEERight(state->currentRound.course, shownPlayer());
    showPlayer();
}

void Select_Tee::onDecreaseReceivedStrokes() {
    PlayerData& player = shownPlayer();
    // Only the strokes move here; tee and handicap stay. A number set by hand lasts at most until
    // this player's tab is chosen again, when tabBar_changeHandler replaces it.
    player.playerExtraStrokes = TeeAndHandicap::stepStrokes(player.playerExtraStrokes, -1);
    showPlayer();
}

void Select_Tee::onIncreaseReceivedStrokes() {
    PlayerData& player = shownPlayer();
    player.playerExtraStrokes = TeeAndHandicap::stepStrokes(player.playerExtraStrokes, 1);
    showPlayer();
}

void Select_Tee::onNext() {
    // The argument is evaluated first, so RoundStart has finished with the round before the next
    // screen opens. It is also given currentState, which Select_Players sets to
    // SELECT_PLAYERS_STATE to mark a new round.
    state->changeState(RoundStart::start(state->currentRound, state->currentState, state->blackout,
                                         QDateTime::currentDateTime()));
}

void Select_Tee::onBack() {
    state->changeState(RoundStart::back(state->currentRound, state->currentState, state->blackout));
}
