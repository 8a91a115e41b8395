#pragma once

#include "core/Screen.h"

// Asks how a player is added: downloaded from the portal or entered by hand.
class Players_New : public Screen {
    Q_OBJECT
public:
    explicit Players_New(StateMachine* state);
    void init() override;
};
