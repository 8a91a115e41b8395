#include "states/Players.h"

#include "core/Assets.h"
#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"

using namespace GameConstants;

Players::Players(StateMachine* state) : Screen(state) {}

void Players::init() {
    state->currentPlayerName = QString();

    Chrome::background(this, 0);
    Chrome::titleBar(this, QStringLiteral("Players"));
    Chrome::rightTitleButton(this, QStringLiteral("New"),
                             [this] { state->changeState(PLAYERS_NEW_STATE); });
    m_back = Chrome::leftTitleButton(this, QStringLiteral("Back"),
                                     [this] { state->changeState(PLAYERS_STATE); });
    m_back->setVisible(false);
    Chrome::mainMenuBar(this, Chrome::Section::Players);

    listPlayers();
}

void Players::listPlayers() {
    state->conn.execute(
        QStringLiteral("SELECT * FROM playersTable ORDER BY playersTable.lastName"),
        [self = self<Players>()](const SqlResult& result) { self->resultHandler(result); },
        [](const SqlError&) {});
}

void Players::resultHandler(const SqlResult& result) {
    if (isDestroyed() || !result.rows || result.rows->isEmpty()) return;
    const QPixmap icon = Assets::tarvik.get(QStringLiteral("GenericContactTransparent"));
    QList<Toolkit::IconListItem> items;
    for (const QVariantMap& row : *result.rows)
        items.append({row.value(QStringLiteral("name")).toString(), icon});
    PlayerList = Chrome::iconList(this, items, 1.3);
    connect(PlayerList, &Toolkit::IconList::changed, this,
            [this](int index, const QString& text) { list_changeHandler(index, text); });
}

void Players::list_changeHandler(int, const QString& text) {
    m_back->setVisible(true);
    m_selectionBar.show(this, {QStringLiteral("Edit"), [this] { onEditPlayer(); }},
                        {QStringLiteral("Delete"), [this] { onDeletePlayer(); }});
    state->currentPlayerName = text;
}

void Players::onEditPlayer() {
    state->changeState(PLAYER_EDIT_STATE);
}

void Players::onDeletePlayer() {
    state->conn.execute(
        QStringLiteral("DELETE FROM playersTable WHERE name = ?"), {state->currentPlayerName},
        [self = self<Players>()](const SqlResult&) { self->deletePlayerCompleteHandler(); },
        [](const SqlError&) {});
}

void Players::deletePlayerCompleteHandler() {
    // Rebuild the list only while it is still shown: a user who has moved on stays
    // where they are.
    if (isCurrent()) state->changeState(PLAYERS_STATE);
}
