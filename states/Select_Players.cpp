#include "states/Select_Players.h"

#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "platform/Display.h"
#include "platform/Log.h"
#include "platform/SqlConnection.h"
#include "platform/Toolkit.h"
#include "rules/PlayerChoice.h"

using namespace GameConstants;

Select_Players::Select_Players(StateMachine* state) : ListScreen(state, SELECT_PLAYERS_STATE) {}

void Select_Players::init() {
    RoundData& round = state->currentRound;
    for (PlayerData& slot : round.player)
        slot.playerName = QStringLiteral("");
    round.numberOfPlayers = 0;
    buildFrame({.title = QStringLiteral("Select Players"),
                .background = 99,
                .section = Chrome::Section::Rounds,
                .left = {QStringLiteral("Back"), [this] { onBack(); }},
                .right = {QStringLiteral("Next"), [this] { onNext(); }}});
    rightButton()->setVisible(false);
    listPlayers();
}

void Select_Players::listPlayers() {
    listRows(PlayerChoice::LIST_SQL, {.icon = QStringLiteral("GenericContactTransparent"),
                                      .list = {.scale = 1.3, .top = 105, .multiple = true},
                                      .label = column(QStringLiteral("name")),
                                      .failureLog = QStringLiteral("Failed listing the players:")});
}

// Nobody to choose: the user adds a player first.
void Select_Players::resultHandler(const SqlResult& result) {
    if (!result.rows || result.rows->isEmpty()) {
        state->changeState(PLAYERS_NEW_STATE);
        return;
    }
    ListScreen::resultHandler(result);
}

// Every change names the chosen slots afresh, in list order, and looks each one up again;
// a fifth chosen row stays selected but plays no part.
void Select_Players::list_changeHandler(int, const QString&) {
    const QList<int> selected = list()->selectedRows();
    const int players = RoundLimits::clampPlayers(selected.size());
    RoundData& round = state->currentRound;
    round.numberOfPlayers = players;
    rightButton()->setVisible(players > 0);
    for (int slot = 0; slot < players; ++slot) {
        const QString name = list()->rowText(selected.at(slot));
        round.player[slot].playerName = name;
        statement(
            PlayerChoice::LOOKUP_SQL, {name},
            [this, slot](const SqlResult& result) { loadPlayerCompleteHandler(slot, result); },
            {.onFailure = [this, slot](const Failure& failure) {
                qCDebug(lcSql).noquote() << "Failed reading a chosen player:" << failure.message;
                loadPlayerCompleteHandler(slot, {});
            }});
    }
}

void Select_Players::loadPlayerCompleteHandler(int slot, const SqlResult& result) {
    PlayerData& player = state->currentRound.player[slot];
    if (result.rows && !result.rows->isEmpty())
        PlayerChoice::copyPlayerRow(player, result.rows->first());
    else
        PlayerChoice::clearPlayerDetails(player);
}

// The tee screen reads the slots as it opens, so it opens only once every lookup has
// answered: statements run in the order issued, so the answer to one issued now comes
// after all of them. Meanwhile the selection stays as it is.
void Select_Players::onNext() {
    disconnect(list(), &Toolkit::IconList::changed, this, nullptr);
    statement(QStringLiteral("SELECT 1"), {},
              [this](const SqlResult&) {
                  state->currentState = SELECT_PLAYERS_STATE; // a new round, for the tee screen
                  state->changeState(SELECT_TEE_STATE);
              },
              {.onFailure = [this](const Failure& failure) {
                  qCDebug(lcSql).noquote()
                      << "The chosen players could not be read:" << failure.message;
                  listenToTheList();
                  rightButton()->startListening();
              }});
}

void Select_Players::listenToTheList() {
    connect(list(), &Toolkit::IconList::changed, this,
            [this](int index, const QString& text) { list_changeHandler(index, text); });
}

void Select_Players::onBack() {
    state->changeState(SELECT_COURSE_STATE);
}
