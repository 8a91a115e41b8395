/*
 * Builds a form from a table of field specs and uses it both to enter a player and to edit one.
 * init() lays out the inputs with their initial values, then asks the database for the player
 * named in state->currentPlayerName; the row arrives in a callback and overwrites those values.
 * Save reads the inputs back, stores the row on the device, publishes it to the portal and opens
 * the player list. Inputs are addressed through the Field enum, so FIELDS and that enum must keep
 * the same order.
 */
#include "states/Player_Edit.h"

#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "core/UserSettings.h"
#include "platform/Log.h"
#include "rules/PlayerRecord.h"
#include "rules/PortalMessage.h"

using namespace GameConstants;

namespace {

struct FieldSpec {
    const char* caption;
    qreal width;
    int maxLength;
    const char* initial;
};

// In the order of the form, top to bottom.
const FieldSpec FIELDS[] = {
    {"First Name", 350, 20, ""},  {"Last Name", 350, 25, ""},       {"Email", 400, 40, ""},
    {"Handicap", 200, 4, "18.8"}, {"Gender (m or f)", 200, 1, "m"}, {"Mobile Phone", 400, 15, ""},
};

constexpr qreal FIRST_FIELD_Y = 160;
constexpr qreal FIELD_HEIGHT = 80;
constexpr qreal FIELD_GAP = 10;
constexpr int FIELD_FONT_SIZE = 42;

// Shows a stored value whole, even when it is longer than a user may type, from its
// beginning.
void showStored(Toolkit::TextInput* input, const QString& value) {
    // The limit is raised before the text is set and is not lowered again: a stored email of 45
    // characters turns the limit of 40 into 45, while one of 12 leaves it at 40.
    if (value.size() > input->limit()) input->setLimit(static_cast<int>(value.size()));
    input->setText(value);
    input->setCursorPosition(0);
}

} // namespace

Player_Edit::Player_Edit(StateMachine* state) : Screen(state) {}

void Player_Edit::init() {
    Chrome::background(this, 99);
    Chrome::titleBar(this, QStringLiteral("Edit Player"));
    Chrome::leftTitleButton(this, QStringLiteral("Back"),
                            [this] { state->changeState(PLAYERS_NEW_STATE); });
    Chrome::rightTitleButton(this, QStringLiteral("Save"), [this] { onSave(); });
    CreateInputFields();
    Chrome::mainMenuBar(this, Chrome::Section::Players);
    // Comes after CreateInputFields(), because the loaded row is written through the pointers in
    // m_inputs.
    FillPlayerData();
}

void Player_Edit::CreateInputFields() {
    for (int i = 0; i < FieldCount; ++i) {
        const FieldSpec& spec = FIELDS[i];
        // Rows are 90 apart, so Handicap, at index 3, stands at 160 + 3 * 90 = 430.
        const QPointF pos(0, FIRST_FIELD_Y + i * (FIELD_HEIGHT + FIELD_GAP));
        m_inputs[i] =
            Chrome::textInput(this, pos, QSizeF(spec.width, FIELD_HEIGHT), FIELD_FONT_SIZE,
                              spec.maxLength, QString::fromUtf8(spec.caption));
        m_inputs[i].input->setText(QString::fromUtf8(spec.initial));
    }
    // The handicap's caption sits right at its field and a little lower.
    const Chrome::Input& hcp = m_inputs[Handicap];
    hcp.caption->setPos(hcp.field->pos().x() + FIELDS[Handicap].width, hcp.field->pos().y() + 5);
}

void Player_Edit::FillPlayerData() {
    // A null name means that no player is chosen; the form then keeps its initial values, such as
    // the handicap 18.8.
    if (state->currentPlayerName.isNull()) return;
    statement(QStringLiteral("SELECT * FROM playersTable WHERE name = ?"),
              {state->currentPlayerName},
              [this](const SqlResult& result) { loadPlayerCompleteHandler(result); });
}

void Player_Edit::loadPlayerCompleteHandler(const SqlResult& result) {
    if (!result.rows || result.rows->isEmpty()) return;
    const QVariantMap& row = result.rows->first();
    const std::pair<Field, const char*> columns[] = {
        {FirstName, "firstName"}, {LastName, "lastName"}, {Email, "email"},
        {Handicap, "hcp"},        {Phone, "phone"},       {Gender, "gender"}};
    // A column that is null or absent from the row gives an empty text, which replaces the initial
    // value too.
    for (const auto& [field, column] : columns)
        showStored(input(field), row.value(QString::fromLatin1(column)).toString());
}

void Player_Edit::onSave() {
    PlayerRecord::Player player;
    player.firstName = input(FirstName)->text();
    player.lastName = input(LastName)->text();
    player.email = input(Email)->text();
    player.phone = input(Phone)->text();
    player.gender = PlayerRecord::genderAsSaved(input(Gender)->text());
    // The value as saved goes back into the field, so form and record agree.
    input(Gender)->setText(player.gender);
    player.hcp = PlayerRecord::handicapAsSaved(input(Handicap)->text());
    input(Handicap)->setText(player.hcp);

    // Both go on after the player list has opened.
    statement(PlayerRecord::STORE_SQL, player.rowValues(), {},
              {.onFailure =
                   [](const Failure& failure) {
                       qCDebug(lcSql).noquote() << "Player save failed:" << failure.message;
                   },
               .afterLeaving = AfterLeaving::Run});
    // Sent without waiting for the result of the statement above; the two stores do not depend on
    // each other.
    PublishPlayerToServer(PlayerRecord::build(player));
    state->changeState(PLAYERS_STATE);
}

// The reply is not read.
void Player_Edit::PublishPlayerToServer(const QString& playerRecord) {
    portal(PortalMessage::playerStore(UserSettings::loggedInUser(), playerRecord), {},
           {.afterLeaving = AfterLeaving::Run});
}
