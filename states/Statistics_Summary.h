#pragma once

#include "core/Screen.h"

class QListWidget;
namespace Stage {
class TextField;
}

// The round at a glance: the holes played and five cards side by side (points, to par,
// putts, greens in regulation, fairways hit), each listing every player of the round.
// Worked out once when the screen opens. Its menu bar saves and sends the round as score
// entry's does; "Back" returns to score entry.
class Statistics_Summary : public Screen {
    Q_OBJECT
public:
    explicit Statistics_Summary(StateMachine* state);
    void init() override;

private:
    void AddLabels();
    void AddScrollList();
    void onBack();

    Stage::TextField* m_holesPlayed = nullptr;
    QListWidget* statsList = nullptr;
};
