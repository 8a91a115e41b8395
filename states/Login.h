#pragma once

#include "core/Screen.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace Stage {
class TextField;
}
namespace Toolkit {
class ProgressBar;
class TextInput;
} // namespace Toolkit

// The portal login: the international mobile number and a passcode of up to four
// characters go to the portal; its "OK\n" stores the number as the logged-in user and
// sets the unit and the Blackout rule from the country code. The passcode is sent with
// the login request and nowhere else: never stored, logged or shown.
class Login : public Screen {
    Q_OBJECT
public:
    explicit Login(StateMachine* state);
    void init() override;

    // Cuts one leading "00" or else one leading "+", then every blank and every "-".
    static QString normaliseNumber(const QString& typed);
    // The portal's only success reply.
    static bool isAccepted(const QByteArray& reply) { return reply == "OK\n"; }

private:
    void onLogin();
    void onLoginComplete(const QString& sentNumber, const QByteArray& reply);
    void onNewUser();

    Toolkit::TextInput* username = nullptr;
    Toolkit::TextInput* password = nullptr;
    Toolkit::ProgressBar* progress = nullptr;
    Stage::TextField* loginFeedbackText = nullptr;
};
