#pragma once

#include "core/Chrome.h"
#include "core/Screen.h"

#include <QList>
#include <QString>
#include <QStringList>

struct SqlResult;
struct SqlError;
namespace Stage {
class Button;
}
namespace Toolkit {
class IconList;
}

// The rounds menu: lists the saved rounds of the table `rounds`, starts a new round,
// and on a selection offers to open the round again or to delete it.
class MainMenu : public Screen {
    Q_OBJECT
public:
    explicit MainMenu(StateMachine* state);
    void init() override;

private:
    void ListRounds();
    void resultHandler(const SqlResult& result);
    void errorHandler(const SqlError& error);
    void list_changeHandler(int index);

    void onRoundsNew();
    void onBack();
    void onEditRound();
    void onDeleteRound();

    // May run after the user has left the menu.
    void deleteRoundCompleteHandler();
    // Receives the selected round's row. Putting the round data text back into the
    // current round and opening score entry is not built yet: for now it opens nothing.
    static void loadRoundCompleteHandler(StateMachine* root, const SqlResult& result);

    Stage::Button* backButton = nullptr;
    Chrome::SelectionBar barButtons;
    Toolkit::IconList* list = nullptr;
    QStringList listCopy; // roundkey of each listed row, by row index
    QString selectedKey;  // the key the selection bar acts on
};
