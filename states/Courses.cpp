#include "states/Courses.h"

#include "core/GameConstants.h"
#include "core/StateMachine.h"

using namespace GameConstants;

Courses::Courses(StateMachine* state) : ListScreen(state, COURSES_STATE) {}

void Courses::init() {
    buildSelectionFrame(QStringLiteral("Courses"), Chrome::Section::Courses,
                        {QStringLiteral("Add"), [this] { onAddCourse(); }});
    showDownloadNotice();
    listCourses();
}

// A course download that stored nothing says so here, once: the user tapped a course on
// the download screen, which gave way to this list at once.
void Courses::showDownloadNotice() {
    if (state->courseDownloadNotice.isEmpty()) return;
    Chrome::centredLine(this, state->courseDownloadNotice, m_listTop, 24, NOTICE_HEIGHT,
                        WHITE_COLOR);
    m_listTop += NOTICE_HEIGHT;
    state->courseDownloadNotice.clear();
}

// From just under the title bar (or the notice) down to the top of the menu bar, not over
// its edge.
void Courses::listCourses() {
    listRows(QStringLiteral("SELECT name FROM courses ORDER BY courses.name"),
             {.icon = QStringLiteral("golfball_32x32"),
              .list = {.scale = 1.2, .top = m_listTop},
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
