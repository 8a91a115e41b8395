#pragma once

#include "core/Screen.h"

// The first step of a new round: the round is emptied and the user chooses whether to
// keep the score or only measure distances; either choice goes on to the course choice.
class Rounds_New : public Screen {
    Q_OBJECT
public:
    explicit Rounds_New(StateMachine* state);
    void init() override;

    // Empties the current round for a new set-up.
    void resetRoundData();

private:
    void onDistanceAndScore();
    void onDistance();
    void onBack();
};
