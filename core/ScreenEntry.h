#pragma once

#include <functional>
#include <memory>
#include <vector>

class Screen;
class StateMachine;

// How the root builds a screen, and one line of the screen table that the app hands to
// the root at start: a screen code, its class's name and its factory. The root names no
// screen of its own.
using ScreenFactory = std::function<std::shared_ptr<Screen>(StateMachine*)>;
struct ScreenEntry {
    int code;
    const char* className;
    ScreenFactory factory;
};
using ScreenTable = std::vector<ScreenEntry>;
