#include "states/MainMenu.h"

#include "core/Assets.h"
#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "platform/Display.h"
#include "platform/SqlConnection.h"
#include "platform/Toolkit.h"

#include <QDebug>

using namespace GameConstants;

MainMenu::MainMenu(StateMachine* state) : Screen(state) {}

void MainMenu::init() {
    Chrome::background(this, 0);
    Chrome::titleBar(this, QStringLiteral("Rounds"));
    Chrome::rightTitleButton(this, QStringLiteral("New"), [this] { onRoundsNew(); });
    // "Back" only makes sense once something is selected.
    backButton = Chrome::leftTitleButton(this, QStringLiteral("Back"), [this] { onBack(); });
    backButton->hide();
    Chrome::mainMenuBar(this, Chrome::Section::Rounds);
    ListRounds();
}

void MainMenu::ListRounds() {
    // At start-up this may run before the database is open; the connection holds the
    // query until the tables exist.
    state->conn.execute(
        QStringLiteral("SELECT * FROM rounds"), {},
        [self = self<MainMenu>()](const SqlResult& result) { self->resultHandler(result); },
        [self = self<MainMenu>()](const SqlError& error) { self->errorHandler(error); });
}

void MainMenu::resultHandler(const SqlResult& result) {
    // The user has moved on: nobody would see the list.
    if (isDestroyed()) return;
    if (!result.rows || result.rows->isEmpty()) return;

    const QPixmap icon = Assets::tarvik.get(QStringLiteral("Rounds_Toolbar"));
    QList<Toolkit::IconListItem> items;
    for (const QVariantMap& row : *result.rows) {
        items.append({row.value(QStringLiteral("date")).toString() + QStringLiteral(" - ") +
                          row.value(QStringLiteral("course")).toString(),
                      icon});
        listCopy.append(row.value(QStringLiteral("roundkey")).toString());
    }
    list = Chrome::iconList(this, items, 1, 760, STAGE_WIDTH);
    connect(list, &Toolkit::IconList::changed, this,
            [this](int index, const QString&) { list_changeHandler(index); });
}

void MainMenu::errorHandler(const SqlError& error) {
    // The screen stays as it is, without a list.
    qDebug().noquote() << "Failed listing rounds:" << error.message;
}

void MainMenu::list_changeHandler(int index) {
    if (index < 0 || index >= listCopy.size()) return;
    backButton->show();
    // A fresh bar over the previous one; its buttons act on this selection.
    barButtons.show(this, {QStringLiteral("Open Round"), [this] { onEditRound(); }},
                    {QStringLiteral("Delete Round"), [this] { onDeleteRound(); }});
    selectedKey = listCopy.at(index);
    state->currentRound.roundkey = selectedKey;
}

void MainMenu::onRoundsNew() {
    state->changeState(ROUNDS_NEW_STATE);
}

void MainMenu::onBack() {
    for (Stage::Button* button : barButtons.buttons())
        button->stopListening();
    // Rebuilding the screen drops the selection and reads the list again.
    state->changeState(MAIN_MENU_STATE);
}

void MainMenu::onEditRound() {
    // A reopened round is always played with distance and score.
    state->playMode = DISTANCE_AND_SCORE;
    StateMachine* root = state;
    state->conn.execute(
        QStringLiteral("SELECT * FROM rounds WHERE roundkey = ?"), {state->currentRound.roundkey},
        [root](const SqlResult& result) { loadRoundCompleteHandler(root, result); },
        [](const SqlError& error) {
            qDebug().noquote() << "Failed loading the round:" << error.message;
        });
}

void MainMenu::loadRoundCompleteHandler(StateMachine*, const SqlResult&) {}

void MainMenu::onDeleteRound() {
    // Only the round's row goes; shots tracked in it stay.
    state->conn.execute(
        QStringLiteral("DELETE FROM rounds WHERE roundkey = ?"), {selectedKey},
        [self = self<MainMenu>()](const SqlResult&) { self->deleteRoundCompleteHandler(); },
        [](const SqlError& error) {
            qDebug().noquote() << "Failed deleting the round:" << error.message;
        });
}

void MainMenu::deleteRoundCompleteHandler() {
    // Relist only while the menu is still shown: a user who has moved on stays there.
    if (isCurrent()) state->changeState(MAIN_MENU_STATE);
}
