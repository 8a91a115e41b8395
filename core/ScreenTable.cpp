#include "core/GameConstants.h"
#include "core/Screen.h"
#include "core/StateMachine.h"

namespace {
template <class T> std::shared_ptr<Screen> make(StateMachine* root) {
    return std::make_shared<T>(root);
}
} // namespace

using namespace GameConstants;

const std::vector<std::pair<int, StateMachine::ScreenFactory>>& screenTable() {
    static const std::vector<std::pair<int, StateMachine::ScreenFactory>> table = {};
    return table;
}
