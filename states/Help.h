#pragma once

#include "core/Screen.h"

#include <QString>
#include <optional>

// Shows the help topic whose code the opener left in currentState, puts the opener's
// screen code in its place, and goes back there from "Back".
class Help : public Screen {
    Q_OBJECT
public:
    explicit Help(StateMachine* state);
    void init() override;

    struct Topic {
        int code;
        int fontSize;
        int returnCode;
        QString text;
    };
    // The topic of a help topic code; none for any other value.
    static std::optional<Topic> topic(int code);

private:
    void DisplayHelpText(const Topic& topic);
    void onBack();
};
