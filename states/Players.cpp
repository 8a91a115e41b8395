#include "states/Players.h"

#include "core/GameConstants.h"
#include "core/StateMachine.h"

using namespace GameConstants;

Players::Players(StateMachine* state) : ListScreen(state, PLAYERS_STATE) {}

void Players::init() {
    state->currentPlayerName = QString();
    buildSelectionFrame(QStringLiteral("Players"), Chrome::Section::Players,
                        {QStringLiteral("New"), [this] { onPlayersNew(); }});
    listPlayers();
}

void Players::listPlayers() {
    listRows(QStringLiteral("SELECT name FROM playersTable ORDER BY playersTable.lastName"),
             {.icon = QStringLiteral("GenericContactTransparent"),
              .list = {.scale = 1.3},
              .label = column(QStringLiteral("name"))});
}

void Players::list_changeHandler(int, const QString& text) {
    showSelectionBar({QStringLiteral("Edit"), [this] { onEditPlayer(); }},
                     {QStringLiteral("Delete"), [this] { onDeletePlayer(); }});
    state->currentPlayerName = text;
}

// The chosen player stays chosen: the editor shows it when the chooser leads there.
void Players::onPlayersNew() {
    state->changeState(PLAYERS_NEW_STATE);
}

void Players::onEditPlayer() {
    state->changeState(PLAYER_EDIT_STATE);
}

// The list is built afresh without the player, unless the user has moved on meanwhile.
void Players::onDeletePlayer() {
    statement(QStringLiteral("DELETE FROM playersTable WHERE name = ?"), {state->currentPlayerName},
              [this](const SqlResult&) { deletePlayerCompleteHandler(); });
}

void Players::deletePlayerCompleteHandler() {
    relist();
}
