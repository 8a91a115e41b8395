/*
 * Lists the shots of the current club and deletes them one at a time. The query's rows do not go
 * to the list directly: resultHandler orders them through ClubShots and hands them to ListScreen
 * in the same column form. Choosing a row stores the shot's id and offers Delete, and a completed
 * delete calls relist.
 */
#include "states/Shot_List_Edit.h"

#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "rules/ClubShots.h"

using namespace GameConstants;

namespace {

ClubShots::ShotEntry shotEntry(const QVariantMap& row) {
    return {row.value(QStringLiteral("id")).toLongLong(),
            row.value(QStringLiteral("timestamp")).toString(),
            row.value(QStringLiteral("distance")).toString(),
            row.value(QStringLiteral("unit")).toString()};
}

// The inverse of shotEntry. The column names must match those of the query, because the row label
// and the key are read from these rebuilt rows.
QVariantMap columns(const ClubShots::ShotEntry& shot) {
    return {{QStringLiteral("id"), shot.id},
            {QStringLiteral("timestamp"), shot.timestamp},
            {QStringLiteral("distance"), shot.distance},
            {QStringLiteral("unit"), shot.unit}};
}

} // namespace

Shot_List_Edit::Shot_List_Edit(StateMachine* state) : ListScreen(state, SHOT_LIST_STATE) {}

void Shot_List_Edit::init() {
    buildFrame({.title = state->currentClub,
                .background = 0,
                .section = Chrome::Section::Settings,
                .left = {QStringLiteral("Back"), [this] { onBack(); }}});
    listShots();
}

// A new club (none current) has no shots. The order is the rule's: a restored distance
// may be text, which the database would not order as a number.
void Shot_List_Edit::listShots() {
    // The test is for a null name, not an empty one: a club whose name is empty but not null is
    // still queried.
    if (state->currentClub.isNull()) return;
    listRows(
        QStringLiteral("SELECT id, timestamp, distance, unit FROM shotTrackingTable "
                       "WHERE club = ?"),
        {.icon = QStringLiteral("clubsIcon"),
         .list = {.scale = 1.4},
         .label = [](const QVariantMap& row) { return ClubShots::shotRowLabel(shotEntry(row)); },
         .key = column(QStringLiteral("id"))},
        {state->currentClub});
}

void Shot_List_Edit::resultHandler(const SqlResult& result) {
    // Without rows there is nothing to order, and the loop below would dereference an empty
    // optional; ListScreen deals with such a result itself.
    if (!result.rows) return ListScreen::resultHandler(result);
    QList<ClubShots::ShotEntry> shots;
    for (const QVariantMap& row : *result.rows)
        shots.append(shotEntry(row));
    // Working on a copy keeps whatever else the result carries; only its rows are replaced by the
    // ordered ones.
    SqlResult ordered = result;
    ordered.rows->clear();
    for (const ClubShots::ShotEntry& shot : ClubShots::orderShots(shots))
        ordered.rows->append(columns(shot));
    ListScreen::resultHandler(ordered);
}

void Shot_List_Edit::list_changeHandler(int index, const QString&) {
    showSelectionBar({QString(), {}}, {QStringLiteral("Delete"), [this] { ondeleteShot(); }});
    silenceMenuBar();
    // Holds the database id, not the row number, so the delete does not depend on the order shown.
    // The Delete action reads it when tapped, which is why it may be set after the bar is built.
    selectedShot = keyAt(index).toLongLong();
}

void Shot_List_Edit::onBack() {
    // Here currentState serves as the return code: it names the screen to go back to.
    state->changeState(state->currentState);
}

// Only the chosen shot goes, even when another carries the same time stamp.
void Shot_List_Edit::ondeleteShot() {
    statement(QStringLiteral("DELETE FROM shotTrackingTable WHERE id = ?"), {selectedShot},
              [this](const SqlResult&) { deleteShotCompleteHandler(); });
}

void Shot_List_Edit::deleteShotCompleteHandler() {
    // Called from the delete's success callback, so the list is not renewed before the row is
    // gone.
    relist();
}
