#pragma once

#include "core/Chrome.h"
#include "core/Screen.h"

#include <QStringList>

namespace Stage {
class TextField;
}
namespace Toolkit {
class IconList;
}

// Invites one person at a time to try the app: the address is typed, or filled in from
// a stored player chosen in the list, and sent to the web API. Opened from Info, and
// back there at once when no stored player has an e-mail address.
class Share_Tarvik : public Screen {
    Q_OBJECT
public:
    explicit Share_Tarvik(StateMachine* state);
    void init() override;

private:
    void LoadPlayers();
    void loadPlayersResult(const SqlResult& result);
    void ShowForm(const QStringList& labels);
    void list_changeHandler(int index, const QString& text);
    void onInvite();
    void SendInvitation(const QString& address);

    QString selectedPlayer; // the chosen row's label; null until a row is chosen
    QString m_selectedKey;  // the chosen player's key
    QStringList m_keys;     // the players' keys, by row
    Toolkit::IconList* PlayersList = nullptr;
    Chrome::Input email;
    Stage::TextField* m_outcome = nullptr; // says when an invitation did not go
};
