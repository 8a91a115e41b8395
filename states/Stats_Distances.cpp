/*
 * Lists the clubs and shows the longest and average shot of the chosen one. init() starts the club
 * query; its rows reach resultHandler(), which either offers the golf bag or builds the figure
 * column and then the list. A choice in the list reaches list_changeHandler(), which stores the
 * club in state->currentClub, blanks the figures and queries its shots. The answer is checked
 * against currentClub before ClubShots works out the figures, since the choice may have changed in
 * the meantime.
 */
#include "states/Stats_Distances.h"

#include "core/Assets.h"
#include "core/GameConstants.h"
#include "core/InRoundChrome.h"
#include "core/StateMachine.h"
#include "platform/Log.h"
#include "platform/SqlConnection.h"
#include "rules/ClubBag.h"
#include "rules/ClubShots.h"

using namespace GameConstants;

namespace {

// The club list on the left: 250 of its own units drawn at 1.4.
constexpr qreal LIST_SCALE = 1.4;
constexpr qreal LIST_WIDTH = 250;
// The list takes 250 * 1.4 = 350 of the stage's width; the figure column gets the rest.
constexpr qreal COLUMN_LEFT = LIST_WIDTH * LIST_SCALE;
constexpr qreal COLUMN_WIDTH = STAGE_WIDTH - COLUMN_LEFT;
constexpr int CAPTION_FONT_SIZE = 32;
constexpr int FIGURE_FONT_SIZE = 50;
constexpr qreal CAPTION_HEIGHT = 90; // room for a caption that wraps
constexpr qreal FIGURE_HEIGHT = 80;
constexpr qreal LONGEST_CAPTION_Y = 190;
// Leaves 50 under the longest figure: 190 + 90 + 80 + 50 = 410.
constexpr qreal AVERAGE_CAPTION_Y = LONGEST_CAPTION_Y + CAPTION_HEIGHT + FIGURE_HEIGHT + 50;
constexpr qreal VIEW_SHOTS_MARGIN = 10;
constexpr int VIEW_SHOTS_FONT_SIZE = 30;

// Captions and figures alike span the whole column, so they share the same left and right edges.
Stage::TextField* columnText(Screen* screen, const QString& content, qreal y, qreal height,
                             int size) {
    auto* field = Chrome::textIn(screen, content, QRectF(COLUMN_LEFT, y, COLUMN_WIDTH, height),
                                 size, BLACK_COLOR);
    field->setBold(true);
    field->setMultiline(true);
    return field;
}

} // namespace

Stats_Distances::Stats_Distances(StateMachine* state) : ListScreen(state, STATS_DISTANCES_STATE) {}

void Stats_Distances::init() {
    Chrome::background(this, 99);
    Chrome::titleBar(this, QStringLiteral("Statistics"));
    Chrome::leftTitleButton(this, QStringLiteral("Back"), [this] { onBack(); });
    if (state->currentRound.numberOfPlayers > 1)
        Chrome::rightTitleButton(this, QStringLiteral("Games"), [this] { onGames(); });
    // "Stats" here leads to the round's statistics, the first screen of the section.
    Chrome::inRoundMenuBar(
        this, {.own = Chrome::Slot::Stats, .ownSlotActs = true, .greyed = {}, .navigate = {}});
    // The figure fields do not exist yet at this point; resultHandler() creates them once it knows
    // that there are clubs.
    ListClubs();
}

// The order asked for here is not the one displayed, as resultHandler() rearranges the rows before
// the list gets them.
void Stats_Distances::ListClubs() {
    listRows(QStringLiteral("SELECT * FROM clubsTable ORDER BY clubsTable.distance DESC"),
             {.icon = QStringLiteral("clubsIcon"),
              .list = {.scale = LIST_SCALE, .width = LIST_WIDTH},
              .label = column(QStringLiteral("club"))});
}

// With clubs: the figure column, then the clubs in the golf bag's order. Without: only
// the way to the golf bag.
void Stats_Distances::resultHandler(const SqlResult& result) {
    // Missing rows and an empty table are treated alike. The figure fields stay null on this path,
    // and the rows are not passed on to the base class, so no club can be chosen that would write
    // to them.
    if (!result.rows || result.rows->isEmpty()) {
        Chrome::choiceButton(this, QStringLiteral("Configure Clubs in GolfBag"),
                             Chrome::choiceFootY(), [this] { onConfigureClubs(); });
        return;
    }
    // Must come before the base class fills the list, because list_changeHandler() writes to these
    // fields as soon as a club is chosen.
    SetOutputStatsLabels();
    // A copy, since the result is const: only its rows are replaced, the rest is handed on as it
    // came.
    SqlResult ordered = result;
    ordered.rows = ClubBag::orderClubRows(*result.rows);
    ListScreen::resultHandler(ordered);
}

void Stats_Distances::SetOutputStatsLabels() {
    columnText(this, QStringLiteral("Longest Shot"), LONGEST_CAPTION_Y, CAPTION_HEIGHT,
               CAPTION_FONT_SIZE);
    longestDistanceText = columnText(this, QString(), LONGEST_CAPTION_Y + CAPTION_HEIGHT,
                                     FIGURE_HEIGHT, FIGURE_FONT_SIZE);
    columnText(this, QStringLiteral("Average Distance"), AVERAGE_CAPTION_Y, CAPTION_HEIGHT,
               CAPTION_FONT_SIZE);
    averageDistanceText = columnText(this, QString(), AVERAGE_CAPTION_Y + CAPTION_HEIGHT,
                                     FIGURE_HEIGHT, FIGURE_FONT_SIZE);

    viewShotsButton =
        new Stage::Button(Assets::tarvik.get(QStringLiteral("btn_black")),
                          QStringLiteral("All Shots"), VIEW_SHOTS_FONT_SIZE, WHITE_COLOR, layer());
    // Within the column, clear of the list.
    viewShotsButton->setSize(
        QSizeF(COLUMN_WIDTH - 2 * VIEW_SHOTS_MARGIN, viewShotsButton->height()));
    // Placed after setSize(), because the top is measured up from the menu bar by the button's
    // final height.
    viewShotsButton->setPos(COLUMN_LEFT + VIEW_SHOTS_MARGIN,
                            Chrome::MENU_BAR_TOP - viewShotsButton->height() - VIEW_SHOTS_MARGIN);
    Chrome::onTapOnce(viewShotsButton, this, [this] { onViewShots(); });
    // Until a club is chosen, both figures show the text for no value and the button is hidden.
    showFigures(ClubShots::figureText(std::nullopt), ClubShots::figureText(std::nullopt), false);
}

// The figures of one club at a time: those of the club chosen before are taken away at
// once, so they are never shown under another club's name.
void Stats_Distances::list_changeHandler(int index, const QString&) {
    // The row's key, not its text, is what the shot query is bound to and what a late answer is
    // compared with.
    state->currentClub = keyAt(index);
    showFigures(ClubShots::figureText(std::nullopt), ClubShots::figureText(std::nullopt), false);
    LoadStatisticsFromDatabase(state->currentClub);
}

// The club is captured by value, so the answer still knows which club it was asked for after the
// choice has moved on.
void Stats_Distances::LoadStatisticsFromDatabase(const QString& club) {
    statement(QStringLiteral("SELECT id, distance, unit FROM shotTrackingTable WHERE club = ?"),
              {club},
              [this, club](const SqlResult& result) { shotListResultHandler(club, result); },
              {.onFailure = [this](const Failure& failure) { shotListErrorHandler(failure); }});
}

// Each shot is turned into the unit shown from its own before the figures are made.
void Stats_Distances::shotListResultHandler(const QString& club, const SqlResult& result) {
    // If one club is chosen and then a second before the first answer arrives, that answer carries
    // the first club while currentClub holds the second, and it is dropped.
    if (club != state->currentClub) return; // another club has been chosen since
    QList<ClubShots::ShotEntry> shots;
    // Missing rows count as no shots: the figures then show no value and the button stays hidden.
    // The second member is left empty, as the query does not fetch it.
    for (const QVariantMap& row : result.rows.value_or(QList<QVariantMap>()))
        shots.append({row.value(QStringLiteral("id")).toLongLong(), QString(),
                      row.value(QStringLiteral("distance")).toString(),
                      row.value(QStringLiteral("unit")).toString()});
    const ClubShots::ClubFigures figures = ClubShots::clubStatistics(shots, state->unitLabel);
    // The button goes by the number of shots, not by whether a figure could be worked out.
    showFigures(ClubShots::figureText(figures.longest), ClubShots::figureText(figures.average),
                !shots.isEmpty());
}

// Only logs. The screen keeps what it shows: the blank figures set when the club was chosen, or
// those of a club chosen since.
void Stats_Distances::shotListErrorHandler(const Failure& failure) {
    qCDebug(lcSql) << "Shot Tracking load from database failed";
    qCDebug(lcSql).noquote() << "Error message:" << failure.message;
    qCDebug(lcSql).noquote() << "Details:" << failure.details;
}

// Needs the fields from SetOutputStatsLabels().
void Stats_Distances::showFigures(const QString& longest, const QString& average, bool anyShot) {
    longestDistanceText->setText(longest);
    averageDistanceText->setText(average);
    viewShotsButton->setVisible(anyShot);
}

void Stats_Distances::onBack() {
    state->changeState(STATISTICS_STATE);
}

void Stats_Distances::onGames() {
    state->changeState(GAMES_STATE);
}

// The button appears only after a club with shots was chosen, so currentClub is already set.
// currentState must name this screen before the change.
void Stats_Distances::onViewShots() {
    state->currentState = STATS_DISTANCES_STATE;
    state->changeState(SHOT_LIST_STATE);
}

void Stats_Distances::onConfigureClubs() {
    state->currentState = STATS_DISTANCES_STATE;
    state->changeState(GOLFBAG_STATE);
}
