#pragma once

#include "core/ListScreen.h"

// The tracked shots of the current club, longest first; a chosen shot can be deleted.
// "Back" returns to the screen that opened the list.
class Shot_List_Edit : public ListScreen {
    Q_OBJECT
public:
    explicit Shot_List_Edit(StateMachine* state);
    void init() override;

private:
    void listShots();
    void resultHandler(const SqlResult& result) override;
    void list_changeHandler(int index, const QString& text) override;
    void onBack();
    void ondeleteShot();
    void deleteShotCompleteHandler();

    qint64 selectedShot = 0;
};
