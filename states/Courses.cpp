#include "states/Courses.h"

#include "core/GameConstants.h"
#include "core/StateMachine.h"

using namespace GameConstants;

Courses::Courses(StateMachine* state) : ListScreen(state, COURSES_STATE) {}

void Courses::init() {
    buildSelectionFrame(QStringLiteral("Courses"), Chrome::Section::Courses,
                        {QStringLiteral("Add"), [this] { onAddCourse(); }});
    listCourses();
}

// From just under the title bar down to the top of the menu bar, not over its edge.
void Courses::listCourses() {
    listRows(QStringLiteral("SELECT * FROM courses ORDER BY courses.name"),
             {.icon = QStringLiteral("golfball_32x32"),
              .list = {.scale = 1.2, .top = 102},
              .label = column(QStringLiteral("name"))});
}

void Courses::list_changeHandler(int, const QString& text) {
    showSelectionBar({QStringLiteral("Start Round"), [this] { onEditPlayer(); }},
                     {QStringLiteral("Delete"), [this] { onDeletePlayer(); }}, 36);
    state->currentCourseName = text;
}

void Courses::onAddCourse() {
    state->changeState(COURSE_DOWNLOAD_STATE);
}

// "Start Round": the new round chooses its course itself.
void Courses::onEditPlayer() {
    state->changeState(ROUNDS_NEW_STATE);
}

// The list is built afresh without the course, unless the user has moved on meanwhile.
void Courses::onDeletePlayer() {
    statement(QStringLiteral("DELETE FROM courses WHERE name = ?"), {state->currentCourseName},
              [this](const SqlResult&) { deletePlayerCompleteHandler(); });
}

void Courses::deletePlayerCompleteHandler() {
    relist();
}
