#pragma once

#include "core/ListScreen.h"

// The third step of a scored round: one to four of the stored players are chosen, each
// copied into a slot of the round, and "Next" opens the tee screen. With no stored
// player the new-player chooser opens instead.
class Select_Players : public ListScreen {
    Q_OBJECT
public:
    explicit Select_Players(StateMachine* state);
    void init() override;

private:
    void listPlayers();
    void resultHandler(const SqlResult& result) override;
    void list_changeHandler(int index, const QString& text) override;
    void loadPlayerCompleteHandler(int slot, const SqlResult& result);
    void onNext();
    void onBack();
    void listenToTheList();
};
