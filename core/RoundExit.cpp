/*
 * Saves and publishes a round as its screen is left, following the steps that
 * ScoreEntry::saveAndSend() works out from the StateMachine's flags. The message is put together
 * from the current round and posted through the screen's portal.
 */
#include "core/RoundExit.h"

#include "core/Screen.h"
#include "core/StateMachine.h"
#include "core/UserSettings.h"
#include "platform/Log.h"
#include "rules/LiveScore.h"
#include "rules/PortalMessage.h"
#include "rules/ScoreEntry.h"

namespace RoundExit {

// The steps are decided once, from the flags as they stand at the tap, before the change flag is
// overwritten.
void leaveThroughMenuBar(Screen* screen, int code) {
    StateMachine* root = screen->stateMachine();
    const ScoreEntry::SaveAndSend steps = ScoreEntry::saveAndSend(
        ScoreEntry::Control::MenuBar, root->changesMadeToScore, root->livescore);
    if (steps.save) root->roundSave.save();
    if (steps.send) publish(screen, roundMessage(root));
    // Set before the change of screen, so the next screen finds the flag already updated.
    root->changesMadeToScore = steps.changesAfter;
    root->changeState(code);
}

// The text is a snapshot of the round: entries made afterwards need a new message.
QString roundMessage(const StateMachine* root) {
    return PortalMessage::roundStore(UserSettings::loggedInUser(),
                                     LiveScore::package(root->currentRound));
}

void publish(Screen* screen, const QString& message) {
    screen->portal(message,
                   [](const QString& reply) {
                       qCDebug(lcPortal).noquote() << "Round published:" << reply.left(40);
                   },
                   {.onFailure =
                        [](const Failure& failure) {
                            qCDebug(lcPortal).noquote()
                                << "Round not published:" << failure.message;
                        },
                    .afterLeaving = AfterLeaving::Run});
}

} // namespace RoundExit
