#include "states/Courses.h"

#include "core/Assets.h"
#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"

using namespace GameConstants;

Courses::Courses(StateMachine* state) : Screen(state) {}

void Courses::init() {
    Chrome::background(this, 0);
    Chrome::titleBar(this, QStringLiteral("Courses"));
    Chrome::rightTitleButton(this, QStringLiteral("Add"), [this] { onAddCourse(); });
    m_back = Chrome::leftTitleButton(this, QStringLiteral("Back"), [this] { onBack(); });
    m_back->setVisible(false); // shown from the first choice on
    Chrome::mainMenuBar(this, Chrome::Section::Courses);

    listCourses();
}

void Courses::listCourses() {
    state->conn.execute(
        QStringLiteral("SELECT * FROM courses ORDER BY courses.name"),
        [self = self<Courses>()](const SqlResult& result) { self->resultHandler(result); },
        [self = self<Courses>()](const SqlError& error) { self->errorHandler(error); });
}

void Courses::resultHandler(const SqlResult& result) {
    if (isDestroyed() || !result.rows || result.rows->isEmpty()) return;
    const QPixmap icon = Assets::tarvik.get(QStringLiteral("golfball_32x32"));
    QList<Toolkit::IconListItem> items;
    for (const QVariantMap& row : *result.rows)
        items.append({row.value(QStringLiteral("name")).toString(), icon});
    // From just under the title bar down to the top of the menu bar, not over its edge.
    CourseList = Chrome::iconList(this, items, 1.2, Chrome::MENU_BAR_TOP - 102, 640, false, 102);
    connect(CourseList, &Toolkit::IconList::changed, this,
            [this](int index, const QString& text) { list_changeHandler(index, text); });
}

// A list that cannot be read leaves the screen as it is; "Add" and the menu still act.
void Courses::errorHandler(const SqlError&) {}

void Courses::list_changeHandler(int, const QString& text) {
    m_back->setVisible(true);
    m_selectionBar.show(this, {QStringLiteral("Start Round"), [this] { onEditPlayer(); }},
                        {QStringLiteral("Delete"), [this] { onDeletePlayer(); }}, 36);
    state->currentCourseName = text;
}

void Courses::onAddCourse() {
    state->changeState(COURSE_DOWNLOAD_STATE);
}

void Courses::onBack() {
    state->changeState(COURSES_STATE);
}

// "Start Round": the new round chooses its course itself.
void Courses::onEditPlayer() {
    state->changeState(ROUNDS_NEW_STATE);
}

void Courses::onDeletePlayer() {
    state->conn.execute(
        QStringLiteral("DELETE FROM courses WHERE name = ?"), {state->currentCourseName},
        [self = self<Courses>()](const SqlResult&) { self->deletePlayerCompleteHandler(); },
        [](const SqlError&) {});
}

void Courses::deletePlayerCompleteHandler() {
    // Rebuild the list only while it is still shown: a user who has moved on meanwhile
    // stays where they are.
    if (isCurrent()) state->changeState(COURSES_STATE);
}
