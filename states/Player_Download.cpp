#include "states/Player_Download.h"

#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "core/UserSettings.h"
#include "platform/Log.h"
#include "rules/PlayerRecord.h"
#include "rules/PortalMessage.h"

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

// Dropped when the screen is left: a late answer changes no screen.
void Player_Download::LoadPlayersFromServer() {
    portal(PortalMessage::playerDirectory(UserSettings::loggedInUser()),
           [this](const QString& reply) { onPlayersLoadedComplete(reply); },
           {.onFailure = [this](const Failure&) { m_progress->stopSweep(); }});
    m_progress->startSweep(5000);
}

void Player_Download::onPlayersLoadedComplete(const QString& reply) {
    m_progress->stopSweep();
    if (PlayerList) PlayerList->setItems({});
    const PortalMessage::DirectoryList directory = PortalMessage::readDirectoryList(reply);
    if (!directory.readable) return;
    if (!directory.found) {
        state->changeState(PLAYER_EDIT_STATE);
        return;
    }
    if (directory.dropped > 0)
        qCDebug(lcPortal).noquote() << "Player list: the reply lists" << directory.dropped
                                    << "more players than can be shown; they are left out";
    // From just under the title bar down to the top of the menu bar, not over its edge.
    PlayerList = Chrome::iconList(
        this, Chrome::iconRows(directory.entries, QStringLiteral("GenericContactTransparent")),
        {.scale = 1.3, .top = 102, .multiple = true});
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
    if (m_captured.isEmpty()) return;
    // A selection narrowed after a stop may leave nothing at the position reached: the
    // tap still fetches, and the download of the new selection starts from its first.
    if (m_position >= m_captured.size()) m_position = 0;
    DownloadNext();
}

// One fetch at a time, each sent once the player before is stored. A new fetch drops
// the one still pending, so a second tap on "Download" leaves one chain going.
void Player_Download::DownloadNext() {
    if (m_position >= m_captured.size()) {
        openIfStillShown(PLAYERS_STATE, Relist::IfTargetShown);
        return;
    }
    const int at = m_position;
    portal(PortalMessage::playerFetch(UserSettings::loggedInUser(), m_captured.at(at)),
           [this, at](const QString& reply) { onDownloadPlayerComplete(reply, at); },
           {.onFailure =
                [](const Failure& failure) {
                    qCDebug(lcPortal).noquote() << "Player download failed:" << failure.message;
                },
            .afterLeaving = AfterLeaving::Run});
}

void Player_Download::onDownloadPlayerComplete(const QString& reply, int at) {
    const std::optional<QString> record = PortalMessage::field(reply, 5);
    const std::optional<PlayerRecord::Player> player =
        record ? PlayerRecord::read(*record) : std::nullopt;
    if (!record) {
        // No record at all: the download stops here, and "Download" tries this player again.
        qCDebug(lcPortal).noquote() << "Player download: no player record in the reply";
        return;
    }
    if (!player) {
        // A record without a name has no row to go to; the players after it still come.
        qCDebug(lcPortal).noquote() << "Player download: a record without a name is skipped";
        insertResult(at);
        return;
    }
    statement(PlayerRecord::STORE_SQL, player->rowValues(),
              [this, at](const SqlResult&) { insertResult(at); },
              {.onFailure =
                   [](const Failure& failure) {
                       qCDebug(lcSql).noquote()
                           << "Player download: storing failed:" << failure.message;
                   },
               .afterLeaving = AfterLeaving::Run});
}

// Only the result for the position reached moves the download on: a tap that started
// the download again leaves the earlier chain's late results behind.
void Player_Download::insertResult(int at) {
    if (at != m_position) return;
    m_position = at + 1;
    DownloadNext();
}
