#pragma once

#include "core/ListScreen.h"

// The second step of a new round: the round is emptied again, the stored courses are
// listed, and the chosen one is loaded into the round; the round goes on to the player
// choice, or straight to the distance screen when only distances are measured. With no
// stored course the course download opens instead.
class Select_Course : public ListScreen {
    Q_OBJECT
public:
    explicit Select_Course(StateMachine* state);
    void init() override;

private:
    void listCourses();
    void resultHandler(const SqlResult& result) override;
    void list_changeHandler(int index, const QString& text) override;
    void loadCourseCompleteHandler(const QString& chosen, const SqlResult& result);
    void onBack();
};
