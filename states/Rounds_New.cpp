/*
 * Starts a round by emptying the current one on arrival, then records the chosen play mode in the
 * shared state and moves to the course choice.
 */
#include "states/Rounds_New.h"

#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "rules/RoundReset.h"

using namespace GameConstants;

Rounds_New::Rounds_New(StateMachine* state) : Screen(state) {}

void Rounds_New::init() {
    Chrome::background(this, 0);
    Chrome::titleBar(this, QStringLiteral("New Round"));
    Chrome::leftTitleButton(this, QStringLiteral("Back"), [this] { onBack(); });
    Chrome::choiceButton(this, QStringLiteral("Distance and Score"), Chrome::CHOICE_PAIR_FIRST_Y,
                         [this] { onDistanceAndScore(); });
    Chrome::choiceButton(this, QStringLiteral("Distance Only"), Chrome::CHOICE_PAIR_SECOND_Y,
                         [this] { onDistance(); });
    Chrome::mainMenuBar(this, Chrome::Section::Rounds);
    // Runs on each visit, so coming back here drops whatever the current round had been given
    // since.
    resetRoundData();
}

void Rounds_New::resetRoundData() {
    RoundReset::resetRoundData(state->currentRound);
}

void Rounds_New::onDistanceAndScore() {
    state->playMode = DISTANCE_AND_SCORE;
    state->changeState(SELECT_COURSE_STATE);
}

void Rounds_New::onDistance() {
    // Set before the state changes: the course screen reads playMode to pick the screen that
    // follows a loaded course.
    state->playMode = DISTANCE_ONLY;
    state->changeState(SELECT_COURSE_STATE);
}

void Rounds_New::onBack() {
    state->changeState(MAIN_MENU_STATE);
}
