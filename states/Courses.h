#pragma once

#include "core/ListScreen.h"

#include <QString>

// The course list: the courses downloaded to the device, ordered by name. A chosen
// course can start a new round or be deleted; "Add" opens the course download.
class Courses : public ListScreen {
    Q_OBJECT
public:
    explicit Courses(StateMachine* state);
    void init() override;

private:
    void showDownloadNotice();
    void listCourses();
    void list_changeHandler(int index, const QString& text) override;
    void onAddCourse();
    void onEditPlayer();
    void onDeletePlayer();
    void deletePlayerCompleteHandler();

    // Under the title bar while a download's refusal is shown; the list starts below it.
    static constexpr qreal NOTICE_HEIGHT = 60;
    qreal m_listTop = 102;
};
