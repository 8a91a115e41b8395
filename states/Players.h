#pragma once

#include "core/Chrome.h"
#include "core/Screen.h"

#include <QList>

namespace Stage {
class Button;
}
namespace Toolkit {
class IconList;
}
struct SqlResult;

// The player list: the players kept on the device, ordered by last name. A chosen row
// can be edited or deleted; "New" opens the new-player chooser.
class Players : public Screen {
    Q_OBJECT
public:
    explicit Players(StateMachine* state);
    void init() override;

private:
    void listPlayers();
    void resultHandler(const SqlResult& result);
    void list_changeHandler(int index, const QString& text);
    void onEditPlayer();
    void onDeletePlayer();
    void deletePlayerCompleteHandler();

    Stage::Button* m_back = nullptr;
    Toolkit::IconList* PlayerList = nullptr;
    Chrome::SelectionBar m_selectionBar;
};
