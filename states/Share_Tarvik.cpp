/*
 * Reads the stored players first and builds the form only when at least one can be offered; an
 * empty or failed read leads back to Info. Choosing a row remembers the player's key and copies
 * the stored address into the field. A tap on the invite button then lets FriendShare decide
 * between the typed text, the remembered player and doing nothing, and the first two end in
 * SendInvitation. The outcome shows in the form itself: success replaces the text in the field,
 * failure fills the red line above the button.
 */
#include "states/Share_Tarvik.h"

#include "core/Assets.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "core/UserSettings.h"
#include "platform/Display.h"
#include "platform/Endpoints.h"
#include "platform/Log.h"
#include "platform/SqlConnection.h"
#include "platform/Toolkit.h"
#include "rules/FriendShare.h"

using namespace GameConstants;

namespace {

constexpr qreal LIST_TOP = 102;
constexpr qreal LIST_SCALE = 1.2;
constexpr qreal LIST_HEIGHT = 630;
constexpr qreal LIST_WIDTH = 291; // in the list's own units
// The list is drawn scaled, so its width on the stage is 291 * 1.2 = 349.2; with the gap of 12 the
// text starts at 361.2.
constexpr qreal TEXT_LEFT = LIST_WIDTH * LIST_SCALE + 12;
constexpr qreal TEXT_WIDTH = STAGE_WIDTH - TEXT_LEFT - 10;
constexpr qreal INVITE_WIDTH = 140;
constexpr qreal INVITE_HEIGHT = 100;
constexpr qreal INVITE_X = STAGE_WIDTH - INVITE_WIDTH - 10;
constexpr qreal INVITE_Y = Chrome::MENU_BAR_TOP - INVITE_HEIGHT - 10;
constexpr qreal FIELD_HEIGHT = 80;
constexpr qreal FIELD_X = 10;
// Centres the field on the button beside it: (100 - 80) / 2 puts it 10 below the button's top
// edge.
constexpr qreal FIELD_Y = INVITE_Y + (INVITE_HEIGHT - FIELD_HEIGHT) / 2;
constexpr qreal FIELD_WIDTH = INVITE_X - 10 - FIELD_X;
constexpr int ADDRESS_MAX_LENGTH = 40;

} // namespace

Share_Tarvik::Share_Tarvik(StateMachine* state) : Screen(state) {}

void Share_Tarvik::init() {
    Chrome::background(this, 99);
    Chrome::titleBar(this, QStringLiteral("Share Tarvik"));
    Chrome::leftTitleButton(this, QStringLiteral("Back"),
                            [this] { state->changeState(INFO_STATE); });
    Chrome::mainMenuBar(this, Chrome::Section::Info);
    // Until the query answers, only the frame is there: the field, the list and the outcome line
    // are made in ShowForm and must not be used earlier.
    LoadPlayers();
}

// Only players with an address are offered; without one the screen has nothing to offer.
void Share_Tarvik::LoadPlayers() {
    statement(FriendShare::LIST_SQL, {},
              [this](const SqlResult& result) { loadPlayersResult(result); },
              {.onFailure = [this](const Failure& failure) {
                  qCDebug(lcSql).noquote()
                      << "Players with an e-mail could not be read:" << failure.message;
                  // A failed read ends like an empty one, since the form is built only from the
                  // rows.
                  state->changeState(INFO_STATE);
              }});
}

void Share_Tarvik::loadPlayersResult(const SqlResult& result) {
    // A result that carries no rows at all counts as an empty list, so both cases take the same
    // way back to Info.
    const QList<QVariantMap> offered =
        FriendShare::offeredPlayers(result.rows.value_or(QList<QVariantMap>()));
    if (offered.isEmpty()) {
        state->changeState(INFO_STATE);
        return;
    }
    QStringList labels;
    for (const QVariantMap& player : offered) {
        labels << FriendShare::rowLabel(player);
        // Labels and keys grow in the same loop, so row i of the list belongs to m_keys[i].
        // Filtering or sorting one without the other would pair a row with the wrong player.
        m_keys << player.value(QStringLiteral("name")).toString();
    }
    ShowForm(labels);
}

void Share_Tarvik::ShowForm(const QStringList& labels) {
    auto* text = Chrome::textIn(
        this,
        QStringLiteral("Share Tarvik with friends. \n\n"
                       "Select from your Players list on the left, or manually enter email in "
                       "the input textfield.\n\n"
                       "Press Share Tarvik button below to send."),
        QRectF(TEXT_LEFT, LIST_TOP + 8, TEXT_WIDTH, 480), 30, BLACK_COLOR,
        Qt::AlignLeft | Qt::AlignTop);
    text->setMultiline(true);

    // The box ends 10 above the button and its text is aligned to the bottom, so a longer message
    // grows upwards, away from the button.
    m_outcome = Chrome::textIn(this, QString(), QRectF(TEXT_LEFT, INVITE_Y - 130, TEXT_WIDTH, 120),
                               22, RED_COLOR, Qt::AlignLeft | Qt::AlignBottom);
    m_outcome->setMultiline(true);

    // The invite button keeps listening: several invitations may go one after another.
    auto* invite = new Stage::Button(Assets::tarvik.get(QStringLiteral("btn_share_tarvik_black")),
                                     QString(), 24, WHITE_COLOR, layer());
    invite->setPos(INVITE_X, INVITE_Y);
    Chrome::onTap(invite, this, [this] { onInvite(); });

    email = Chrome::textInput(this, QPointF(FIELD_X, FIELD_Y), QSizeF(FIELD_WIDTH, FIELD_HEIGHT),
                              36, ADDRESS_MAX_LENGTH, QString(), Chrome::CaptionPlace::None,
                              Chrome::InputText::AsTyped);
    // These hints only steer the on-screen keyboard; they do not check that the text is an
    // address.
    email.input->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);

    PlayersList = Chrome::iconList(
        this, Chrome::iconRows(labels, QStringLiteral("GenericContactTransparent")),
        {.scale = LIST_SCALE, .top = LIST_TOP, .height = LIST_HEIGHT, .width = LIST_WIDTH});
    // Connected last, because the handler's lookup writes to the field and the outcome line, which
    // have to exist by then.
    connect(PlayersList, &Toolkit::IconList::changed, this,
            [this](int index, const QString& label) { list_changeHandler(index, label); });
}

// A choice fills the field with the player's address as stored now; it sends nothing.
void Share_Tarvik::list_changeHandler(int index, const QString& text) {
    selectedPlayer = text;
    // value() gives an empty key for an index outside the list, such as -1, where operator[] would
    // be out of bounds.
    m_selectedKey = m_keys.value(index);
    // Statements answer in the order issued, so after two quick choices the field ends up with the
    // address of the later one.
    statement(FriendShare::LOOKUP_SQL, {m_selectedKey}, [this](const SqlResult& result) {
        // When the player is no longer stored, the field keeps whatever it held.
        if (!result.rows || result.rows->isEmpty()) return;
        email.input->setText(result.rows->first().value(QStringLiteral("email")).toString());
        m_outcome->setText(QString());
    });
}

void Share_Tarvik::onInvite() {
    const QString typed = email.input->text();
    // The choice rests on the field as it is at the tap and on the last chosen key, which stays
    // set even after the user has typed over the filled-in address.
    switch (FriendShare::addressSource(typed, m_selectedKey)) {
    case FriendShare::AddressSource::Field:
        SendInvitation(typed);
        break;
    // This lookup and the post in SendInvitation both carry AfterLeaving::Run, so the two halves
    // of one invitation are treated alike when the screen is left.
    case FriendShare::AddressSource::ChosenPlayer:
        // Looked up afresh: the player may have been edited since the list was read.
        statement(FriendShare::LOOKUP_SQL, {m_selectedKey},
                  [this](const SqlResult& result) {
                      // Since it was listed the player may have been deleted, or
                      // have lost the address.
                      if (!result.rows || result.rows->isEmpty() ||
                          !FriendShare::hasAddress(result.rows->first())) {
                          qCDebug(lcSql).noquote() << "The chosen player has no address";
                          return;
                      }
                      SendInvitation(
                          result.rows->first().value(QStringLiteral("email")).toString());
                  },
                  {.onFailure =
                       [](const Failure& failure) {
                           qCDebug(lcSql).noquote() << "Player load from database failed";
                           qCDebug(lcSql).noquote() << "Error message:" << failure.message;
                           qCDebug(lcSql).noquote() << "Details:" << failure.details;
                       },
                   .afterLeaving = AfterLeaving::Run});
        break;
    case FriendShare::AddressSource::Nothing:
        break;
    }
}

// "Email Sent" once the API has taken the invitation; until then the field keeps the
// address, and when it does not get there the field keeps it for another try.
void Share_Tarvik::SendInvitation(const QString& address) {
    // Cleared before posting, so that the message of an earlier failure is not taken for the
    // outcome of this attempt.
    m_outcome->setText(QString());
    postForm(Endpoints::instance().apiUrl(),
             FriendShare::fields(address, UserSettings::loggedInUser()),
             [this](const QByteArray&) {
                 // The confirmation takes the place of the address, so at the next tap onInvite
                 // reads this text as the typed one unless the user has changed the field or
                 // chosen a row.
                 email.input->setText(FriendShare::EMAIL_SENT);
                 m_outcome->setText(QString());
             },
             {.onFailure =
                  [this](const Failure& failure) {
                      qCDebug(lcPortal).noquote() << "Invitation not sent:" << failure.message;
                      m_outcome->setText(Chrome::NO_ANSWER_TEXT);
                  },
              .afterLeaving = AfterLeaving::Run,
              .alongside = true,
              .sentOnce = true});
}
