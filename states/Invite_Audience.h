#pragma once

#include "core/Chrome.h"
#include "core/Screen.h"

#include <QString>

struct Failure;
struct SqlResult;

// "Share Score": invites people by e-mail to follow the round's live score, to a stored
// player's address or to one typed in. It stands between the tee screen and score entry
// and writes nothing.
class Invite_Audience : public Screen {
    Q_OBJECT
public:
    explicit Invite_Audience(StateMachine* state);
    void init() override;

private:
    void ListPlayers();
    void clubsResultHandler(const SqlResult& result);
    void SetOutputStatsLabels();
    void list_changeHandler(int index, const QString& text);
    void getPlayerEmail(const SqlResult& result);
    void onInviteAudience();
    void playerListResultHandler(const SqlResult& result);
    void playerListErrorHandler(const Failure& failure);
    void onNext();

    void sendInvitation(const FormFields& fields);

    Toolkit::IconList* PlayersList = nullptr;
    Chrome::Input email;
    QString selectedPlayer; // null until a row is chosen
    // An invitation went after the last choice: that choice's look-up, should it come
    // back only now, no longer fills the field ("Email Sent" stays).
    bool m_sentSinceChoice = false;
};
