#include "states/MainMenu.h"

#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "platform/Log.h"
#include "platform/SqlConnection.h"
#include "rules/RoundText.h"

#include <optional>

using namespace GameConstants;

MainMenu::MainMenu(StateMachine* state) : ListScreen(state, MAIN_MENU_STATE) {}

void MainMenu::init() {
    buildSelectionFrame(QStringLiteral("Rounds"), Chrome::Section::Rounds,
                        {QStringLiteral("New"), [this] { onRoundsNew(); }});
    ListRounds();
}

// At start-up this runs before the database is open; the connection holds the query
// until the tables exist. The rows come in table order: the least recently saved first.
// Only the shown columns are read: each row's round text (about 100 KB) is read by
// "Open Round" alone, or thousands of saved rounds would all come into memory.
void MainMenu::ListRounds() {
    listRows(QStringLiteral("SELECT roundkey, date, course FROM rounds ORDER BY rowid"),
             {.icon = QStringLiteral("Rounds_Toolbar"),
              .list = {},
              .label =
                  [](const QVariantMap& row) {
                      return row.value(QStringLiteral("date")).toString() + QStringLiteral(" - ") +
                             row.value(QStringLiteral("course")).toString();
                  },
              .key = column(QStringLiteral("roundkey")),
              .failureLog = QStringLiteral("Failed listing rounds:")});
}

void MainMenu::list_changeHandler(int index, const QString&) {
    showSelectionBar({QStringLiteral("Open Round"), [this] { onEditRound(); }},
                     {QStringLiteral("Delete Round"), [this] { onDeleteRound(); }});
    selectedKey = keyAt(index);
    state->currentRound.roundkey = selectedKey;
}

void MainMenu::onRoundsNew() {
    state->changeState(ROUNDS_NEW_STATE);
}

// A round whose entries are held unsaved is saved once more first: the row read after
// that save then holds them, and when the save fails again the held text is opened.
void MainMenu::onEditRound() {
    // A reopened round is always played with distance and score.
    state->playMode = DISTANCE_AND_SCORE;
    state->roundSave.saveIfUnsaved();
    statement(QStringLiteral("SELECT data FROM rounds WHERE roundkey = ?"),
              {state->currentRound.roundkey},
              [this](const SqlResult& result) { loadRoundCompleteHandler(result); },
              {.onFailure = [this](const Failure& failure) {
                  qCDebug(lcSql).noquote() << "Failed loading the round:" << failure.message;
                  loadRoundCompleteHandler({});
              }});
}

// A round deleted meanwhile brings no row: nothing changes and the menu stays. Whatever
// the text holds, the reader keeps every count and index within the round's arrays.
void MainMenu::loadRoundCompleteHandler(const SqlResult& result) {
    std::optional<QString> data = state->roundSave.heldText(state->currentRound.roundkey);
    if (!data && result.rows && !result.rows->isEmpty())
        data = result.rows->first().value(QStringLiteral("data")).toString();
    if (!data) return;
    const RoundText::Reading reading = RoundText::readDataString(*data, state->currentRound);
    if (!reading.whole)
        qCDebug(lcSql).noquote() << "Round text read as far as it goes:" << reading.tokens
                                 << "tokens";
    state->changeState(SCORE_STATE);
}

// Only the round's row goes; shots tracked in it stay. A user who has moved on meanwhile
// stays where they are.
void MainMenu::onDeleteRound() {
    state->roundSave.forget(selectedKey);
    statement(QStringLiteral("DELETE FROM rounds WHERE roundkey = ?"), {selectedKey},
              [this](const SqlResult&) { deleteRoundCompleteHandler(); },
              {.onFailure = [](const Failure& failure) {
                  qCDebug(lcSql).noquote() << "Failed deleting the round:" << failure.message;
              }});
}

void MainMenu::deleteRoundCompleteHandler() {
    relist();
}
