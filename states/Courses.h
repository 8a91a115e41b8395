#pragma once

#include "core/Chrome.h"
#include "core/Screen.h"

#include <QList>

namespace Stage {
class Button;
}
namespace Toolkit {
class IconList;
}
struct SqlResult;
struct SqlError;

// The course list: the courses downloaded to the device, ordered by name. A chosen
// course can start a new round or be deleted; "Add" opens the course download.
class Courses : public Screen {
    Q_OBJECT
public:
    explicit Courses(StateMachine* state);
    void init() override;

private:
    void listCourses();
    void resultHandler(const SqlResult& result);
    void errorHandler(const SqlError& error);
    void list_changeHandler(int index, const QString& text);
    void onAddCourse();
    void onBack();
    void onEditPlayer();
    void onDeletePlayer();
    void deletePlayerCompleteHandler();

    Stage::Button* m_back = nullptr;
    Toolkit::IconList* CourseList = nullptr;
    Chrome::SelectionBar m_selectionBar;
};
