#include "states/Select_Course.h"

#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "platform/Log.h"
#include "platform/SqlConnection.h"
#include "platform/Toolkit.h"
#include "rules/CourseLoader.h"
#include "rules/RoundReset.h"

using namespace GameConstants;

Select_Course::Select_Course(StateMachine* state) : ListScreen(state, SELECT_COURSE_STATE) {}

void Select_Course::init() {
    buildFrame({.title = QStringLiteral("Select Course"),
                .background = 99,
                .section = Chrome::Section::Rounds,
                .left = {QStringLiteral("Back"), [this] { onBack(); }}});
    RoundReset::resetRoundData(state->currentRound);
    listCourses();
}

// In the table's own order: the course list sorts, this one does not. The course
// records are read only for the course chosen.
void Select_Course::listCourses() {
    listRows(QStringLiteral("SELECT name FROM courses ORDER BY rowid"),
             {.icon = QStringLiteral("golfball_32x32"),
              .list = {.scale = 1.2, .top = 102},
              .label = column(QStringLiteral("name")),
              .failureLog = QStringLiteral("Failed listing the courses:")});
}

// Nothing to choose from: the user downloads a course first.
void Select_Course::resultHandler(const SqlResult& result) {
    if (!result.rows || result.rows->isEmpty()) {
        state->changeState(COURSE_DOWNLOAD_STATE);
        return;
    }
    ListScreen::resultHandler(result);
}

void Select_Course::list_changeHandler(int index, const QString& text) {
    if (!list()->selectedRows().contains(index)) return;
    state->currentRound.courseName = text;
    statement(QStringLiteral("SELECT * FROM courses WHERE name = ?"), {text},
              [this, text](const SqlResult& result) { loadCourseCompleteHandler(text, result); },
              {.onFailure = [](const Failure& failure) {
                  qCDebug(lcSql).noquote() << "Failed reading the course:" << failure.message;
              }});
}

// A course that does not load leaves the user on the list to choose another; the next
// load starts from an empty course, so nothing of this one is carried over.
void Select_Course::loadCourseCompleteHandler(const QString& chosen, const SqlResult& result) {
    // A quicker second choice has replaced this one.
    const QList<int> selected = list()->selectedRows();
    if (selected.isEmpty() || list()->rowText(selected.first()) != chosen) return;
    if (!result.rows || result.rows->isEmpty()) return;
    const QVariantMap& row = result.rows->first();
    const CourseLoader::Result loaded =
        CourseLoader::loadCourse(state->currentRound, row.value(QStringLiteral("name")).toString(),
                                 row.value(QStringLiteral("data")).toString());
    if (!loaded.loaded) {
        qCDebug(lcScreen).noquote() << "Course" << chosen << "not loaded:" << loaded.stop;
        return;
    }
    state->changeState(CourseLoader::screenAfterLoad(state->playMode));
}

void Select_Course::onBack() {
    state->changeState(ROUNDS_NEW_STATE);
}
