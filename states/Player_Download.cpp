#include "states/Player_Download.h"

#include "core/Assets.h"
#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/PlayerRecord.h"
#include "core/PortalMessage.h"
#include "core/StateMachine.h"

#include <QDebug>
#include <algorithm>

using namespace GameConstants;

Player_Download::Player_Download(StateMachine* state) : Screen(state) {}

void Player_Download::init() {
    Chrome::background(this, 0);
    Chrome::titleBar(this, QStringLiteral("Players"));
    Chrome::leftTitleButton(this, QStringLiteral("Back"),
                            [this] { state->changeState(PLAYERS_NEW_STATE); });
    // "Download" acts on every tap: a second tap retries the player it stopped at.
    m_download = Chrome::rightTitleButton(this, QStringLiteral("Download"), nullptr);
    m_download->startListening();
    Chrome::onTap(m_download, this, [this] { onDownload(); });
    m_download->setVisible(false);
    Chrome::mainMenuBar(this, Chrome::Section::Players);
    m_progress = Chrome::progressBar(this, QPointF(200, 450), 240);

    LoadPlayersFromServer();
}

void Player_Download::destroy() {
    // The list request may never be answered; its bar need not sweep off the stage.
    m_progress->stopSweep();
    Screen::destroy();
}

void Player_Download::LoadPlayersFromServer() {
    PortalMessage::send(request(), PortalMessage::playerDirectory(PortalMessage::storedUserName()),
                        [self = self<Player_Download>()](const QString& reply) {
                            self->onPlayersLoadedComplete(reply);
                        });
    m_progress->startSweep(5000);
}

void Player_Download::onPlayersLoadedComplete(const QString& reply) {
    m_progress->stopSweep();
    if (PlayerList) PlayerList->setItems({});
    const PortalMessage::DirectoryList directory = PortalMessage::readDirectoryList(reply);
    if (!directory.readable) return;
    if (!directory.found) {
        openIfStillShown(PLAYER_EDIT_STATE);
        return;
    }
    const QPixmap icon = Assets::tarvik.get(QStringLiteral("GenericContactTransparent"));
    QList<Toolkit::IconListItem> items;
    for (const QString& label : directory.entries)
        items.append({label, icon});
    // From just under the title bar down to the top of the menu bar, not over its edge.
    PlayerList = Chrome::iconList(this, items, 1.3, Chrome::MENU_BAR_TOP - 102, 640, true, 102);
    connect(PlayerList, &Toolkit::IconList::changed, this, [this] { list_changeHandler(); });
}

void Player_Download::list_changeHandler() {
    m_download->setVisible(!PlayerList->selectedRows().isEmpty());
}

void Player_Download::onDownload() {
    if (!PlayerList) return;
    m_captured.clear();
    for (int row : PlayerList->selectedRows())
        m_captured.append(PlayerList->rowText(row));
    DownloadNext();
}

void Player_Download::DownloadNext() {
    // A selection narrowed during the download may leave nothing at the position.
    if (m_position >= m_captured.size()) {
        openIfStillShown(PLAYERS_STATE);
        return;
    }
    const int at = m_position;
    const int ticket = ++m_ticket;
    PortalMessage::send(
        request(), PortalMessage::playerFetch(PortalMessage::storedUserName(), m_captured.at(at)),
        [self = self<Player_Download>(), at, ticket](const QString& reply) {
            self->onDownloadPlayerComplete(reply, at, ticket);
        });
}

void Player_Download::onDownloadPlayerComplete(const QString& reply, int at, int ticket) {
    const std::optional<QString> record = PortalMessage::field(reply, 5);
    const std::optional<PlayerRecord::Player> player =
        record ? PlayerRecord::read(*record) : std::nullopt;
    if (!player) {
        qDebug().noquote() << "Player download: no player record in the reply";
        return;
    }
    state->conn.execute(
        PlayerRecord::STORE_SQL, player->rowValues(),
        [self = self<Player_Download>(), at, ticket](const SqlResult&) {
            self->insertResult(at, ticket);
        },
        [](const SqlError& error) {
            qDebug().noquote() << "Player download: storing failed:" << error.message;
        });
}

void Player_Download::insertResult(int at, int ticket) {
    m_position = std::max(m_position, at + 1);
    // A later tap on "Download" has sent a fetch of its own, which carries on.
    if (ticket != m_ticket) return;
    DownloadNext();
}

void Player_Download::openIfStillShown(int code) {
    // The download goes on after the user leaves, but a late reply must not take them
    // away from the screen they have moved to (and its unsaved entries).
    if (isCurrent()) state->changeState(code);
}
