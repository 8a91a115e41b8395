/*
 * Builds a choice screen whose buttons do nothing but change state: back to the player list, on to
 * the download or on to the editor. It leaves state->currentPlayerName untouched, and the editor
 * reads that name to decide whether to load a stored player or start with its initial values.
 */
#include "states/Players_New.h"

#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"

using namespace GameConstants;

Players_New::Players_New(StateMachine* state) : Screen(state) {}

void Players_New::init() {
    Chrome::background(this, 99);
    Chrome::titleBar(this, QStringLiteral("New Players"));
    Chrome::leftTitleButton(this, QStringLiteral("Back"),
                            [this] { state->changeState(PLAYERS_STATE); });
    Chrome::choiceButton(this, QStringLiteral("Download from Tarvik Web"),
                         Chrome::CHOICE_PAIR_FIRST_Y,
                         [this] { state->changeState(PLAYER_DOWNLOAD_STATE); });
    // The editor shows the player still chosen on the list, if any.
    Chrome::choiceButton(this, QStringLiteral("Enter New Player"), Chrome::CHOICE_PAIR_SECOND_Y,
                         [this] { state->changeState(PLAYER_EDIT_STATE); });
    Chrome::mainMenuBar(this, Chrome::Section::Players);
}
