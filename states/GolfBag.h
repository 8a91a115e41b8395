#pragma once

#include "core/ListScreen.h"

// The golf bag: the user's clubs, longest first. "New" opens the club editor for a new
// club; a chosen club can be edited, its shots listed, or deleted (its shots stay).
class GolfBag : public ListScreen {
    Q_OBJECT
public:
    explicit GolfBag(StateMachine* state);
    void init() override;

private:
    void ListClubs();
    void resultHandler(const SqlResult& result) override;
    void list_changeHandler(int index, const QString& text) override;
    void onBack();
    void onClubsNew();
    void oneditClub();
    void onViewShots();
    void ondeleteClub();
    void deleteClubCompleteHandler();
};
