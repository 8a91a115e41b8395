#include "states/Info.h"

#include "core/Assets.h"
#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "core/UserSettings.h"
#include "platform/Display.h"

#include <QBrush>
#include <QGraphicsPathItem>
#include <QPainterPath>
#include <QPen>

using namespace GameConstants;

Info::Info(StateMachine* state) : Screen(state) {}

void Info::init() {
    Chrome::background(this, 0);
    Chrome::titleBar(this, QStringLiteral("Info"));
    Chrome::mainMenuBar(this, Chrome::Section::Info);

    // Black text does not read on the dark menu picture: give the lines a light card.
    const QRectF cardArea(30, 350, STAGE_WIDTH - 60, 170);
    QPainterPath card;
    card.addRoundedRect(cardArea, 16, 16);
    auto* cardItem = new QGraphicsPathItem(card, layer());
    cardItem->setBrush(QColor(242, 242, 242, 235));
    cardItem->setPen(Qt::NoPen);

    Chrome::centredLine(this, QStringLiteral("Version Number: ") + VERSION, 380, 28, 50);
    const QString user = UserSettings::loggedInUser();
    // A long name (the login takes up to 25 characters) goes on a second line rather
    // than past the card and the stage edges.
    auto* login = Chrome::textIn(this, QStringLiteral("Logged in as: ") + user,
                                 QRectF(cardArea.left() + 10, 440, cardArea.width() - 20, 70), 28);
    login->setMultiline(true);

    auto* shareButton =
        new Stage::Button(Assets::tarvik.get(QStringLiteral("btn_share_tarvik_white")), QString(),
                          24, WHITE_COLOR, layer());
    shareButton->setPos(0, 0);
    Chrome::onTapOnce(shareButton, this, [this] { onShareTarvik(); });
}

void Info::onShareTarvik() {
    state->changeState(SHARE_TARVIK_STATE);
}
