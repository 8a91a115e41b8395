#include "states/GolfBag.h"

#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "rules/ClubBag.h"

using namespace GameConstants;

namespace {

ClubBag::ClubRow clubRow(const QVariantMap& row) {
    return {row.value(QStringLiteral("club")).toString(),
            row.value(QStringLiteral("model")).toString(),
            row.value(QStringLiteral("manufacturer")).toString(),
            row.value(QStringLiteral("distance")).toString()};
}

} // namespace

GolfBag::GolfBag(StateMachine* state) : ListScreen(state, GOLFBAG_STATE) {}

void GolfBag::init() {
    buildFrame({.title = QStringLiteral("My Golfbag"),
                .background = 16777215,
                .section = Chrome::Section::Settings,
                .left = {QStringLiteral("Back"), [this] { onBack(); }},
                .right = {QStringLiteral("New"), [this] { onClubsNew(); }}});
    ListClubs();
}

// The distance is text, so the statement's order is only the input of the club order.
void GolfBag::ListClubs() {
    const QString unitLabel = state->unitLabel;
    listRows(QStringLiteral("SELECT * FROM clubsTable ORDER BY clubsTable.distance DESC"),
             {.icon = QStringLiteral("clubsIcon"),
              .list = {.scale = 1.2},
              .label =
                  [unitLabel](const QVariantMap& row) {
                      return ClubBag::clubRowLabel(clubRow(row), unitLabel);
                  },
              // The whole name, whatever it holds: a name may contain " ^ " itself.
              .key = column(QStringLiteral("club"))});
}

void GolfBag::resultHandler(const SqlResult& result) {
    SqlResult ordered = result;
    if (ordered.rows) ordered.rows = ClubBag::orderClubRows(*ordered.rows);
    ListScreen::resultHandler(ordered);
}

void GolfBag::list_changeHandler(int index, const QString&) {
    showSelectionBar({QStringLiteral("Edit"), [this] { oneditClub(); }},
                     {QStringLiteral("View Shots"), [this] { onViewShots(); }},
                     {QStringLiteral("Delete"), [this] { ondeleteClub(); }});
    silenceMenuBar();
    state->currentClub = keyAt(index);
}

// Back to whoever opened the bag; nested visits may have left another code.
void GolfBag::onBack() {
    state->changeState(state->currentState);
}

void GolfBag::onClubsNew() {
    state->currentClub = QString();
    state->changeState(CLUBS_NEW_STATE);
}

void GolfBag::oneditClub() {
    state->changeState(CLUBS_NEW_STATE);
}

void GolfBag::onViewShots() {
    state->currentState = GOLFBAG_STATE;
    state->changeState(SHOT_LIST_STATE);
}

// The club's tracked shots stay: a club saved later under the same name lists them again.
void GolfBag::ondeleteClub() {
    statement(QStringLiteral("DELETE FROM clubsTable WHERE club = ?"), {state->currentClub},
              [this](const SqlResult&) { deleteClubCompleteHandler(); });
}

void GolfBag::deleteClubCompleteHandler() {
    relist();
}
