#pragma once

#include "core/Screen.h"

// The "Info" section: the app's version, the logged-in user name, and the way to the
// invitation of friends.
class Info : public Screen {
    Q_OBJECT
public:
    explicit Info(StateMachine* state);
    void init() override;

private:
    void onShareTarvik();
};
