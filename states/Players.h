#pragma once

#include "core/ListScreen.h"

// The player list: the players kept on the device, ordered by last name. A chosen row
// can be edited or deleted; "New" opens the new-player chooser.
class Players : public ListScreen {
    Q_OBJECT
public:
    explicit Players(StateMachine* state);
    void init() override;

private:
    void listPlayers();
    void list_changeHandler(int index, const QString& text) override;
    void onPlayersNew();
    void onEditPlayer();
    void onDeletePlayer();
    void deletePlayerCompleteHandler();
};
