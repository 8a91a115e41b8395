/*
 * Builds the controls a player uses during a round: stepping holes, choosing a player, moving
 * between the round's screens, changing a value and switching nines. The widgets go on the
 * screen's layer and their taps are wired with that screen. Hole and player changes are written
 * into the StateMachine's currentRound before the screen's callback runs, so the callback can read
 * the new value there. A menu slot is turned into a screen code, which goes to the caller's
 * navigate function or, without one, to changeState().
 */
#include "core/InRoundChrome.h"

#include "core/Assets.h"
#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/Screen.h"
#include "core/StateMachine.h"
#include "rules/NumberText.h"
#include "rules/RoundChrome.h"

using namespace GameConstants;

namespace Chrome {

// The widgets are created before refresh() runs at the end, since it writes to bar, parLabel and
// hcpLabel. The tap lambdas capture this, so the HoleBar must stay at its address while its
// buttons can be tapped; taps on a copy's buttons would still step the original.
HoleBar::HoleBar(Screen* screen, std::function<void()> onStep)
    : m_screen(screen), m_onStep(std::move(onStep)) {
    bar = new Stage::Button(Assets::tarvik.get("top_bar_score"), QString(), 58, WHITE_COLOR,
                            screen->layer());
    bar->setBold(true);
    bar->stopListening();
    back = new Stage::Button(Assets::tarvik.get("btn_top_bar_black"), QStringLiteral("<"), 53,
                             WHITE_COLOR, screen->layer());
    back->setBold(true);
    next = new Stage::Button(Assets::tarvik.get("btn_top_bar_black"), QStringLiteral(">"), 53,
                             WHITE_COLOR, screen->layer());
    next->setBold(true);
    // Flush right whatever the picture's width: a picture 100 wide would start at x = 540.
    next->setPos(STAGE_WIDTH - next->width(), 0);
    // The par text ends at x = 245 and the index text starts at x = 390, so both grow away from
    // the middle of the bar as they get longer.
    parLabel = Chrome::textIn(screen, QString(), QRectF(45, 50, 200, 50), 28, WHITE_COLOR,
                              Qt::AlignRight | Qt::AlignVCenter);
    hcpLabel = Chrome::textIn(screen, QString(), QRectF(390, 50, 200, 50), 28, WHITE_COLOR,
                              Qt::AlignLeft | Qt::AlignVCenter);
    onTap(back, screen, [this] { step(-1); });
    onTap(next, screen, [this] { step(1); });
    refresh();
}

// Nothing here watches the round: code that sets currentHole other than through step() has to call
// this for the bar to follow.
void HoleBar::refresh() {
    const RoundData& round = m_screen->stateMachine()->currentRound;
    bar->setLabel(NumberText::plain(round.currentHole));
    parLabel->setText(RoundChrome::parLabel(round.course, round.currentHole));
    hcpLabel->setText(RoundChrome::hcpLabel(round.course, round.currentHole));
}

void HoleBar::step(int direction) {
    RoundData& round = m_screen->stateMachine()->currentRound;
    round.currentHole = RoundChrome::steppedHole(round.currentHole, direction);
    refresh();
    if (m_onStep) m_onStep();
}

// The switch has no default, so a compiler can warn about a new Slot without a code. The return
// after it covers values outside the enumerators.
int slotCode(Slot slot) {
    switch (slot) {
    case Slot::Score:
        return SCORE_STATE;
    case Slot::Stats:
        return STATISTICS_STATE;
    case Slot::Gps:
        return DISTANCES_STATE;
    case Slot::Card:
        return SCORECARD_STATE;
    case Slot::Stop:
        return MAIN_MENU_STATE;
    }
    return MAIN_MENU_STATE;
}

// The three arrays run in parallel, so a new slot needs an entry in each of them, a case in
// slotCode() and a higher loop bound. The returned list keeps this order and includes inert
// buttons, so index 2 is the GPS button in every configuration.
QList<Stage::Button*> inRoundMenuBar(Screen* screen, const InRoundBarOptions& options) {
    static const Slot order[] = {Slot::Score, Slot::Stats, Slot::Gps, Slot::Card, Slot::Stop};
    static const char* shortLabels[] = {"Score", "Stats", "GPS", "Card", "Stop"};
    static const char* longLabels[] = {"Score", "Statistics", "GPS", "Scorecard", "Stop"};
    StateMachine* root = screen->stateMachine();
    std::function<void(int)> navigate = options.navigate;
    // Calling an empty std::function throws, so the default is filled in before the buttons take
    // their copies.
    if (!navigate) navigate = [root](int code) { root->changeState(code); };

    QList<Stage::Button*> buttons;
    qreal x = 0;
    for (int i = 0; i < 5; ++i) {
        const Slot slot = order[i];
        const bool own = slot == options.own;
        const bool greyed = options.greyed.contains(slot);
        // Grey wins over the own-slot colour: a slot that is both is drawn grey and stays inert
        // even when ownSlotActs is set.
        const unsigned color =
            greyed ? GREY_COLOR : (own ? SELECTED_MENU_BUTTON_COLOR : MENU_BUTTON_COLOR);
        auto* button = new Stage::Button(
            Assets::tarvik.get("btn_menu_up_black"),
            QString::fromLatin1(options.longLabels ? longLabels[i] : shortLabels[i]),
            options.longLabels ? 22 : 32, color, screen->layer());
        button->setPos(x, STAGE_HEIGHT - button->height());
        x += button->width();
        if (greyed || (own && !options.ownSlotActs)) {
            button->stopListening();
        } else {
            const int code = slotCode(slot);
            // Copies navigate and code, because the options and the loop's variables may be gone
            // by the time of the tap.
            onTapOnce(button, screen, [navigate, code] { navigate(code); });
        }
        buttons.append(button);
    }
    return buttons;
}

Toolkit::TabBar* playerTabBar(Screen* screen, std::function<void(int)> onChange) {
    StateMachine* root = screen->stateMachine();
    root->currentRound.currentPlayer = 0;
    auto* tabs = new Toolkit::TabBar(RoundChrome::playerTabLabels(root->currentRound), STAGE_WIDTH);
    // Selected before the signal is connected, so onChange does not run during building; the
    // screen has to show the first player's data itself.
    tabs->setCurrentIndex(0);
    Toolkit::place(tabs, screen->layer(), QPointF(0, 100));
    QObject::connect(tabs, &QTabBar::currentChanged, screen,
                     [root, onChange = std::move(onChange)](int index) {
                         // QTabBar reports -1 when no tab is current, which must not be stored as
                         // a player index.
                         if (index < 0) return;
                         root->currentRound.currentPlayer = index;
                         if (onChange) onChange(index);
                     });
    return tabs;
}

ButtonStepper buttonStepper(Screen* screen, QPointF position, StepperKind kind, int valueFontSize,
                            const StepperActions& actions, UpButtonAt upAt) {
    const bool count = kind == StepperKind::Count;
    const int armSize = count ? 42 : 36;
    ButtonStepper s;
    s.down = new Stage::Button(Assets::tarvik.get("stepper_control_black"),
                               count ? QStringLiteral("-") : QStringLiteral("<<"), armSize,
                               WHITE_COLOR, screen->layer());
    s.down->setPos(position);
    s.value = new Stage::Button(Assets::tarvik.get("stepper_output"), QString(), valueFontSize,
                                BLACK_COLOR, screen->layer());
    s.value->setPos(position.x() + s.down->width(), position.y());
    s.up = new Stage::Button(Assets::tarvik.get("stepper_control_black"),
                             count ? QStringLiteral("+") : QStringLiteral(">>"), armSize,
                             WHITE_COLOR, screen->layer());
    // TwoWidthsRight ignores the width of the value button. With the position at x = 100, arms 60
    // wide and a value 90 wide, it puts the up button at 220, while ValueRightEdge puts it at 250.
    const qreal upX = upAt == UpButtonAt::TwoWidthsRight ? position.x() + 2 * s.down->width()
                                                         : s.value->x() + s.value->width();
    s.up->setPos(upX, position.y());
    onTap(s.down, screen, actions.down);
    onTap(s.up, screen, actions.up);
    if (actions.value)
        onTap(s.value, screen, actions.value);
    else
        s.value->stopListening();
    return s;
}

// The lambdas capture onShow and not this, so a switch can be built as a temporary and assigned to
// a member without upsetting its taps.
NineSwitch::NineSwitch(Screen* screen, std::function<void(CardColumns::Nine)> onShow) {
    back = new Stage::Button(Assets::tarvik.get("btn_top_bar_black"), QStringLiteral("Back"), 30,
                             WHITE_COLOR, screen->layer());
    back->setPos(STAGE_WIDTH - back->width(), 0);
    front = new Stage::Button(Assets::tarvik.get("btn_top_bar_black"), QStringLiteral("Front"), 30,
                              WHITE_COLOR, screen->layer());
    onTap(front, screen, [onShow] {
        if (onShow) onShow(CardColumns::Nine::Front);
    });
    onTap(back, screen, [onShow] {
        if (onShow) onShow(CardColumns::Nine::Back);
    });
}

// Needs a switch built with a screen, as both button pointers of a default-constructed one are
// null.
void NineSwitch::mark(CardColumns::Nine nine) {
    const bool backShown = nine == CardColumns::Nine::Back;
    front->setLabelColor(backShown ? WHITE_COLOR : SELECTED_MENU_BUTTON_COLOR);
    back->setLabelColor(backShown ? SELECTED_MENU_BUTTON_COLOR : WHITE_COLOR);
}

// The label colour set by mark() is the only record of the shown nine, so recolouring the back
// button elsewhere changes the answer. The null test lets a default-constructed switch answer
// Front.
CardColumns::Nine NineSwitch::shown() const {
    return back && back->labelColor() == SELECTED_MENU_BUTTON_COLOR ? CardColumns::Nine::Back
                                                                    : CardColumns::Nine::Front;
}

} // namespace Chrome
