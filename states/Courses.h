#pragma once

#include "core/ListScreen.h"

// The course list: the courses downloaded to the device, ordered by name. A chosen
// course can start a new round or be deleted; "Add" opens the course download.
class Courses : public ListScreen {
    Q_OBJECT
public:
    explicit Courses(StateMachine* state);
    void init() override;

private:
    void listCourses();
    void list_changeHandler(int index, const QString& text) override;
    void onAddCourse();
    void onEditPlayer();
    void onDeletePlayer();
    void deletePlayerCompleteHandler();
};
