#pragma once

#include "core/InRoundChrome.h"
#include "core/Screen.h"

struct PlayerData;

// Sets each player's tee, the handicap used for the round and the strokes received, one
// player tab at a time. "Start" stamps a new round, or re-allocates and re-scores a
// round under way, and goes on to the audience invitation; "Back" returns to the screen
// that opened it (the return code).
class Select_Tee : public Screen {
    Q_OBJECT
public:
    explicit Select_Tee(StateMachine* state);
    void init() override;

private:
    void AddHCPStepper();
    void AddTEEStepper();
    void AddExtraStrokesStepper();
    void CreatePlayerTabs();
    void AddLabels();

    void tabBar_changeHandler(int index);
    void onDecreaseHcp();
    void onIncreaseHcp();
    void onTEELeft();
    void onTEERight();
    void onDecreaseReceivedStrokes();
    void onIncreaseReceivedStrokes();
    void onNext();
    void onBack();

    PlayerData& shownPlayer();
    void showPlayer();

    Chrome::ButtonStepper m_hcp;
    Chrome::ButtonStepper m_tee;
    Chrome::ButtonStepper m_strokes;
    Toolkit::TabBar* m_tabs = nullptr;
    int m_shown = 0; // the slot of the tab shown
};
