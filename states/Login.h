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

private:
    void onLogin();
    void onLoginComplete(const QString& sentNumber, const QByteArray& reply);
    void onLoginFailed(const QString& sentNumber, const Failure& failure);
    void onNewUser();
    void showFeedback(const QString& text, unsigned color, bool bold);

    Toolkit::TextInput* username = nullptr;
    Toolkit::TextInput* password = nullptr;
    Toolkit::ProgressBar* progress = nullptr;
    Stage::TextField* loginFeedbackText = nullptr;
};
