#pragma once

#include "platform/Display.h"
#include "platform/Toolkit.h"
#include "rules/CardColumns.h"

#include <QList>
#include <QString>
#include <functional>

class Screen;

// The chrome of the in-round screens: the hole bar, the in-round menu bar, the player
// tab bar and the button stepper. Like the rest of the chrome, each builder adds to the
// screen's layer.
namespace Chrome {

// The hole bar in place of a title bar: the hole number on "top_bar_score", "<" and
// ">" that step the round's current hole in place (1 <-> 18 wrap), and the par and
// stroke-index labels. After a step the bar refreshes itself, then calls onStep.
class HoleBar {
public:
    HoleBar(Screen* screen, std::function<void()> onStep);
    // Shows the round's current hole and its par and index.
    void refresh();

    Stage::Button* bar = nullptr; // top_header_black
    Stage::Button* back = nullptr;
    Stage::Button* next = nullptr;
    Stage::TextField* parLabel = nullptr;
    Stage::TextField* hcpLabel = nullptr;

private:
    void step(int direction);

    Screen* m_screen;
    std::function<void()> m_onStep;
};

// The five slots of the in-round menu bar, left to right.
enum class Slot { Score, Stats, Gps, Card, Stop };

struct InRoundBarOptions {
    Slot own = Slot::Score;   // orange
    bool longLabels = false;  // "Statistics" and "Scorecard", size 22
    bool ownSlotActs = false; // the own slot opens its screen again (else it is inert)
    QList<Slot> greyed;       // grey and inert (distance-only play)
    // Runs after the tapped slot stopped listening, with the slot's screen code; the
    // default opens that screen. Screens that save first pass their own.
    std::function<void(int code)> navigate;
};

QList<Stage::Button*> inRoundMenuBar(Screen* screen, const InRoundBarOptions& options);

// The screen code a slot opens.
int slotCode(Slot slot);

// The player tab bar under the title bar: one tab per player of the round. Building it
// sets the round's current player to 0 with the first tab selected; a change of tab
// sets the current player, then calls onChange with the tab's index.
Toolkit::TabBar* playerTabBar(Screen* screen, std::function<void(int index)> onChange);

// Three buttons in a row: down, the value, up. Counts use "-" and "+" (size 42),
// choices "<<" and ">>" (size 36). Every tap acts.
struct ButtonStepper {
    Stage::Button* down = nullptr;
    Stage::Button* value = nullptr;
    Stage::Button* up = nullptr;
    void setValue(const QString& text) { value->setLabel(text); }
};
enum class StepperKind { Count, Choice };
enum class UpButtonAt { TwoWidthsRight, ValueRightEdge };
struct StepperActions {
    std::function<void()> down;
    std::function<void()> value; // none: the value button does nothing
    std::function<void()> up;
};
ButtonStepper buttonStepper(Screen* screen, QPointF position, StepperKind kind, int valueFontSize,
                            const StepperActions& actions,
                            UpButtonAt upAt = UpButtonAt::TwoWidthsRight);

// The nine switch on the title bar of the scorecard and the skins card: "Front" on the
// left, "Back" (the back nine) on the right, size-30 labels. Both keep working after a
// tap, which calls onShow with the nine; the screen then marks the nine it shows.
class NineSwitch {
public:
    NineSwitch() = default;
    NineSwitch(Screen* screen, std::function<void(CardColumns::Nine)> onShow);
    // The shown nine's label orange, the other white.
    void mark(CardColumns::Nine nine);
    // The nine whose label is orange (the front nine while neither is).
    CardColumns::Nine shown() const;

    Stage::Button* front = nullptr;
    Stage::Button* back = nullptr;
};

} // namespace Chrome
