/*
 * Lets the user pick a stored player or type an address, and posts an invitation for the current
 * round to it. The player query started in init() builds the list, the address field and the share
 * button once its rows arrive. Choosing a row looks up that player's address and puts it in the
 * field. A tap on the share button posts to the typed address at once, or looks the chosen player
 * up again and posts when that answer comes. m_sentSinceChoice links the two paths, so that a
 * look-up still pending from the choice cannot overwrite the text the tap left.
 */
#include "states/Invite_Audience.h"

#include "core/Assets.h"
#include "core/GameConstants.h"
#include "core/InRoundChrome.h"
#include "core/StateMachine.h"
#include "core/UserSettings.h"
#include "platform/Endpoints.h"
#include "platform/Log.h"
#include "platform/SqlConnection.h"
#include "rules/AudienceInvitation.h"

using namespace GameConstants;

namespace {

// Every player with an address; the null-safe comparison lists a NULL address too.
const QString GET_PLAYERS_SQL =
    QStringLiteral("SELECT * FROM playersTable WHERE email IS NOT '' ORDER BY lastName DESC");
// The bound value is the label of the chosen list row, so a player is found where the name column
// equals "firstName lastName", for example "Ann Lee".
const QString GET_PLAYER_SQL = QStringLiteral("SELECT * FROM playersTable WHERE name = ?");

const QString HINT_TEXT = QStringLiteral(
    "Invite friends to follow score live. \n\nSelect from list on the left, or manually enter "
    "email in the textfield down left.\n\nPress button below to send scorecard.");

constexpr int EMAIL_MAX_LENGTH = 40;
constexpr qreal SHARE_SCALE = 1.5;

// The stored address of a looked-up player; none when the row is gone or holds none.
QString storedEmail(const SqlResult& result) {
    // The query sets no order and no limit: if several rows share the name, the first one returned
    // counts. A missing row, a NULL and an empty address all come out as an empty string, so
    // callers need one isEmpty() test.
    if (!result.rows || result.rows->isEmpty()) return {};
    const QVariant email = result.rows->first().value(QStringLiteral("email"));
    return email.isNull() ? QString() : email.toString();
}

} // namespace

Invite_Audience::Invite_Audience(StateMachine* state) : Screen(state) {}

void Invite_Audience::init() {
    Chrome::background(this, 99);
    Chrome::titleBar(this, QStringLiteral("Share Score"));
    Chrome::rightTitleButton(this, QStringLiteral("Next"), [this] { onNext(); });
    Chrome::inRoundMenuBar(this, {.own = Chrome::Slot::Stats,
                                  .longLabels = true,
                                  .ownSlotActs = true,
                                  .greyed = {},
                                  .navigate = {}});
    // The address field and the share button do not exist until this query answers, whereas "Next"
    // works from the start and stays usable if the query fails.
    ListPlayers();
}

// A result that arrives after the user has left opens nothing.
void Invite_Audience::ListPlayers() {
    statement(GET_PLAYERS_SQL, {}, [this](const SqlResult& result) { clubsResultHandler(result); },
              {.onFailure = [](const Failure& failure) {
                  qCDebug(lcSql).noquote() << "Failed listing players:" << failure.message;
              }});
}

void Invite_Audience::clubsResultHandler(const SqlResult& result) {
    // A result without a row set leads on to score entry. An empty row set does not: the list is
    // then empty, but an address can still be typed.
    if (!result.rows) {
        state->changeState(SCORE_STATE);
        return;
    }
    // The field must exist before a row can be chosen, because the look-up that follows a choice
    // writes to email.input.
    SetOutputStatsLabels();
    QStringList labels;
    for (const QVariantMap& row : *result.rows)
        labels.append(row.value(QStringLiteral("firstName")).toString() + QLatin1Char(' ') +
                      row.value(QStringLiteral("lastName")).toString());
    PlayersList = Chrome::iconList(
        this, Chrome::iconRows(labels, QStringLiteral("GenericContactTransparent")),
        {.scale = 1.2, .top = 100, .height = 630, .width = 291});
    connect(PlayersList, &Toolkit::IconList::changed, this,
            [this](int index, const QString& text) { list_changeHandler(index, text); });
}

void Invite_Audience::SetOutputStatsLabels() {
    Stage::TextField* hint = Chrome::textIn(this, HINT_TEXT, QRectF(360, 130, 270, 550), 30,
                                            BLACK_COLOR, Qt::AlignLeft | Qt::AlignTop);
    hint->setMultiline(true);

    auto* share = new Stage::Button(Assets::tarvik.get(QStringLiteral("btn_share")), QString(), 26,
                                    WHITE_COLOR, layer());
    share->setScale(SHARE_SCALE);
    // The height is multiplied by the scale to get the size on the stage. With a height of 60 the
    // button takes 90, so its top lies 210 above the stage bottom and its lower edge 120 above it;
    // the address field then starts 170 above the bottom.
    const qreal shareY = STAGE_HEIGHT - SHARE_SCALE * share->height() - 120;
    share->setPos(STAGE_WIDTH - SHARE_SCALE * share->width() - 30, shareY);
    Chrome::onTap(share, this, [this] { onInviteAudience(); });

    email = Chrome::textInput(this, QPointF(2, shareY + 40), QSizeF(346, 80), 36, EMAIL_MAX_LENGTH,
                              QString(), Chrome::CaptionPlace::None, Chrome::InputText::AsTyped);
}

void Invite_Audience::list_changeHandler(int index, const QString& text) {
    // Taking the selection away changes nothing.
    if (!PlayersList->selectedRows().contains(index)) return;
    selectedPlayer = text;
    // Cleared before the look-up is issued, so that its answer may fill the field even if an
    // invitation went out for an earlier choice.
    m_sentSinceChoice = false;
    statement(GET_PLAYER_SQL, {selectedPlayer},
              [this](const SqlResult& result) { getPlayerEmail(result); });
}

// Statements end in issue order, so a look-up that ends after a tap was issued before it,
// unless a later choice issued one again.
void Invite_Audience::getPlayerEmail(const SqlResult& result) {
    if (m_sentSinceChoice || !result.rows || result.rows->isEmpty()) return;
    // A player without an address empties the field, so the address of the player chosen before
    // does not linger there.
    email.input->setText(storedEmail(result));
}

// Each tap sends at most one invitation; none waits for an answer. The look-up and the
// request go on if the user leaves at once.
void Invite_Audience::onInviteAudience() {
    const QString typed = email.input->text();
    const AudienceInvitation::ShareAction action =
        AudienceInvitation::onShareTap(typed, !selectedPlayer.isNull());
    switch (action) {
    case AudienceInvitation::ShareAction::SendTyped:
        // The user name goes before the round key here, and after it in storedAddressFields. Both
        // are strings, so the compiler would not notice a swap.
        sendInvitation(AudienceInvitation::typedAddressFields(typed, UserSettings::loggedInUser(),
                                                              state->currentRound.roundkey));
        break;
    case AudienceInvitation::ShareAction::LookUpChosen:
        statement(GET_PLAYER_SQL, {selectedPlayer},
                  [this](const SqlResult& result) { playerListResultHandler(result); },
                  {.onFailure = [this](const Failure& failure) { playerListErrorHandler(failure); },
                   .afterLeaving = AfterLeaving::Run});
        break;
    case AudienceInvitation::ShareAction::Nothing:
        break;
    }
    if (action != AudienceInvitation::ShareAction::Nothing) m_sentSinceChoice = true;
    email.input->setText(AudienceInvitation::fieldTextAfterTap(action, typed));
}

// A player no longer stored, or one without an address, gets nothing; the field then
// no longer claims that an e-mail went.
void Invite_Audience::playerListResultHandler(const SqlResult& result) {
    const QString address = storedEmail(result);
    if (address.isEmpty()) {
        qCDebug(lcSql).noquote() << "No stored address for" << selectedPlayer;
        // This handler also runs after the screen is left, so isShown() is tested before the field
        // is touched. Comparing the text spares an address the user has begun to type since the
        // tap.
        if (isShown() && email.input->text() == AudienceInvitation::EMAIL_SENT)
            email.input->clear();
        return;
    }
    sendInvitation(AudienceInvitation::storedAddressFields(address, state->currentRound.roundkey,
                                                           UserSettings::loggedInUser()));
}

void Invite_Audience::playerListErrorHandler(const Failure& failure) {
    qCDebug(lcSql).noquote() << "Player load from database failed";
    qCDebug(lcSql).noquote() << "Error message:" << failure.message;
    qCDebug(lcSql).noquote() << "Details:" << failure.details;
}

// No answer is read. Each invitation stands alone: a second tap never drops the first.
void Invite_Audience::sendInvitation(const FormFields& fields) {
    // The failure handler captures nothing of the screen, so it can run after the user has moved
    // on.
    postForm(Endpoints::instance().apiUrl(), fields, {},
             {.onFailure =
                  [](const Failure& failure) {
                      if (failure.kind == Failure::Kind::NotSent)
                          qCDebug(lcPortal).noquote() << "Unable to load requested document.";
                      else
                          qCDebug(lcPortal).noquote()
                              << "Invitation not delivered:" << failure.message;
                  },
              .afterLeaving = AfterLeaving::Run,
              .slot = {},
              .alongside = true,
              .sentOnce = true});
}

void Invite_Audience::onNext() {
    state->changeState(SCORE_STATE);
}
