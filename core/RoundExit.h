#pragma once

#include <QString>

class Screen;
class StateMachine;

// What score entry and the round summary do when they are left through the in-round
// menu bar, and the live-score send they share.
namespace RoundExit {

// Saves the round, sends it when publishing is on and an entry changed since the last
// sending, then opens the slot's screen. The save is issued before the next screen
// issues its own statements, so the rounds menu lists the round just saved.
void leaveThroughMenuBar(Screen* screen, int code);

// The Round message of the current round with its live-score package.
QString roundMessage(const StateMachine* root);

// Posts the Round message for the screen. It goes on after the screen is left; a later
// send of the same screen replaces one still pending (it carries the whole round). The
// reply is only logged.
void publish(Screen* screen, const QString& message);

} // namespace RoundExit
