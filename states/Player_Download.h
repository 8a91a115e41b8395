#pragma once

#include "core/Screen.h"

#include <QStringList>

namespace Stage {
class Button;
}
namespace Toolkit {
class IconList;
class ProgressBar;
} // namespace Toolkit

// Lists the players the portal holds for the user; "Download" fetches the chosen ones
// one after the other and stores each on the device. A started download goes on after
// the screen is left.
class Player_Download : public Screen {
    Q_OBJECT
public:
    explicit Player_Download(StateMachine* state);
    void init() override;

private:
    void LoadPlayersFromServer();
    void onPlayersLoadedComplete(const QString& reply);
    void list_changeHandler();
    void onDownload();
    void DownloadNext();
    void onDownloadPlayerComplete(const QString& reply, int at);
    void insertResult(int at);

    Stage::Button* m_download = nullptr;
    Toolkit::ProgressBar* m_progress = nullptr;
    Toolkit::IconList* PlayerList = nullptr;
    QStringList m_captured; // labels of the download, in list order
    int m_position = 0;     // players of this download stored so far
};
