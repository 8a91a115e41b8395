#include "states/Login.h"

#include "core/Assets.h"
#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "core/UserSettings.h"
#include "platform/Device.h"
#include "platform/Display.h"
#include "platform/Endpoints.h"
#include "platform/HttpRequest.h"
#include "platform/Toolkit.h"
#include "rules/PortalLogin.h"

using namespace GameConstants;

namespace {

constexpr qreal FIELD_WIDTH = 400;
// Wide enough for a whole international number with blanks, "0044 7700 900123".
constexpr qreal NUMBER_FIELD_WIDTH = 580;
constexpr qreal FIELD_HEIGHT = 80;
constexpr int FIELD_FONT_SIZE = 42;
constexpr int CAPTION_FONT_SIZE = 26;

// The request slot of every login screen. Help's "Back" builds a new login screen; with a
// slot of its own, the reply to a tap made before the visit could override the newer one
// (a late refusal would log out a user just let in).
const QString LOGIN_SLOT = QStringLiteral("login");

// The login's fields: the form font, centred, in a white box so the user sees where to
// type on the light background.
Toolkit::TextInput* loginField(Screen* screen, qreal y, int maxLength, qreal width = FIELD_WIDTH) {
    auto* input = new Toolkit::TextInput(maxLength, FIELD_FONT_SIZE);
    input->setAlignment(Qt::AlignCenter);
    input->setLook(Toolkit::TextInput::Look::Boxed, FIELD_FONT_SIZE);
    input->resize(int(width), int(FIELD_HEIGHT));
    Toolkit::place(input, screen->layer(), QPointF((STAGE_WIDTH - width) / 2, y));
    return input;
}

} // namespace

Login::Login(StateMachine* state) : Screen(state) {}

void Login::init() {
    Chrome::background(this, 99);
    Chrome::titleBar(this, QStringLiteral("Login"));

    auto* help = Chrome::helpButton(this, QPointF(), HELP_LOGIN);
    help->setPos(STAGE_WIDTH - help->width() - 10, Chrome::TITLE_BAR_HEIGHT + 5);

    auto* registerLink =
        new Stage::Button(Assets::tarvik.get(QStringLiteral("btn_transparent_stats")),
                          QStringLiteral("REGISTER"), 32, BLUE_COLOR, layer());
    registerLink->setPos((STAGE_WIDTH - registerLink->width()) / 2, 180);
    Chrome::onTap(registerLink, this, [this] { onNewUser(); });

    Chrome::centredLine(this, QStringLiteral("Username (International mobile number)"), 290,
                        CAPTION_FONT_SIZE, 40);
    username = loginField(this, 335, 25, NUMBER_FIELD_WIDTH);
    // The number becomes the user name inside every portal message: keep the
    // record separators out of it.
    username->setRefusedCharacters(Chrome::SEPARATORS);
    username->setRefusedValues({TypedText::RESTORE_FRAME});

    Chrome::centredLine(this, QStringLiteral("Passcode"), 445, CAPTION_FONT_SIZE, 40);
    password = loginField(this, 490, 4);
    password->setMasked(true);

    auto* loginButton = new Stage::Button(Assets::tarvik.get(QStringLiteral("btn_orange")),
                                          QStringLiteral("Login"), 46, WHITE_COLOR, layer());
    loginButton->setSize(loginButton->boundingRect().size() * 1.5);
    loginButton->setPos((STAGE_WIDTH - loginButton->width()) / 2, 610);
    Chrome::onTap(loginButton, this, [this] { onLogin(); });

    const qreal barWidth = 400;
    progress = Chrome::progressBar(this, QPointF((STAGE_WIDTH - barWidth) / 2, 760), barWidth);

    loginFeedbackText = Chrome::centredLine(this, QString(), 790, 24, 70);
    loginFeedbackText->setMultiline(true);
}

// Every tap sends anew; only the latest tap's reply is judged. The reply counts also
// after the user has left for Help.
void Login::onLogin() {
    const QString number = PortalLogin::normaliseNumber(username->text());
    username->setText(number);

    // The portal's web address is https unless an http one is configured.
    postQuery(
        Endpoints::instance().loginUrl(),
        {{QStringLiteral("userName"), number},
         {QStringLiteral("passCode"), password->text()},
         {QStringLiteral("devid"), QStringLiteral("Android")}},
        [this, number](const QByteArray& reply) { onLoginComplete(number, reply); },
        {.onFailure = [this, number](const Failure& failure) { onLoginFailed(number, failure); },
         .afterLeaving = AfterLeaving::Run,
         .slot = LOGIN_SLOT});

    showFeedback(QString(), BLACK_COLOR, false);
    if (!progress->isSweeping()) progress->startSweep(5000);
}

void Login::onLoginComplete(const QString& sentNumber, const QByteArray& reply) {
    progress->stopSweep();
    if (!PortalLogin::isAccepted(reply)) {
        state->storeUserName(QString());
        showFeedback(QStringLiteral("Wrong Username or Password. \nPlease try again."), RED_COLOR,
                     true);
        return;
    }
    const PortalLogin::CountrySettings country = PortalLogin::countrySettings(sentNumber);
    state->storeUserName(sentNumber);
    state->storeBlackout(country.blackout);
    state->storeUnit(country.metres);
    state->changeState(MAIN_MENU_STATE);
}

// An error status is the portal's answer all the same (a refusal, or a portal that
// cannot let anyone in now): judged like any reply other than "OK\n". With no answer at
// all the bar stops and the user may try again.
void Login::onLoginFailed(const QString& sentNumber, const Failure& failure) {
    if (failure.kind == Failure::Kind::HttpStatus) {
        onLoginComplete(sentNumber, QByteArray());
        return;
    }
    progress->stopSweep();
    showFeedback(Chrome::NO_ANSWER_TEXT, RED_COLOR, true);
}

void Login::showFeedback(const QString& text, unsigned color, bool bold) {
    loginFeedbackText->setText(text);
    loginFeedbackText->setColor(color);
    loginFeedbackText->setBold(bold);
}

void Login::onNewUser() {
    QUrl page = Endpoints::instance().registrationUrl();
    const QByteArray query = HttpRequest::encodeFields({{QStringLiteral("devid"), VERSION}});
    page = QUrl::fromEncoded(page.toEncoded(QUrl::RemoveQuery | QUrl::RemoveFragment) + '?' + query,
                             QUrl::StrictMode);
    Device::openInBrowser(page);
}
