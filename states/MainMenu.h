#pragma once

#include "core/ListScreen.h"

#include <QString>

// The rounds menu: lists the saved rounds of the table `rounds`, starts a new round,
// and on a selection offers to open the round again or to delete it.
class MainMenu : public ListScreen {
    Q_OBJECT
public:
    explicit MainMenu(StateMachine* state);
    void init() override;

private:
    void ListRounds();
    void list_changeHandler(int index, const QString& text) override;

    void onRoundsNew();
    void onEditRound();
    void onDeleteRound();
    void deleteRoundCompleteHandler();
    // Reads the selected round's row (or its text held unsaved, which is newer) back into
    // the current round and opens score entry at the saved hole.
    void loadRoundCompleteHandler(const SqlResult& result);

    QString selectedKey; // the key the selection bar acts on
};
