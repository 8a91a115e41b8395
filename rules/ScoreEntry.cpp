/*
 * Turns the round's stored numbers into display texts and usable indexes, and decides what a
 * control has to save or send without doing either. The caller carries out the returned steps and
 * then gives the outcome of the save to changesAfterSave. The flag of changed entries passes
 * through both calls, since nothing is kept here between them.
 */
#include "rules/ScoreEntry.h"

#include "rules/LiveScore.h"
#include "rules/NumberText.h"

#include <algorithm>

namespace ScoreEntry {

namespace {

// Clamps as long long before narrowing, so a huge stored number cannot overflow the int; a stored
// 0 becomes hole 1.
int wholeHole(double currentHole) {
    return static_cast<int>(
        std::clamp<long long>(NumberText::wholeNumber(currentHole), 1, RoundLimits::MAX_HOLES));
}

} // namespace

QString scoreText(const HoleValue& score) {
    return score.toInt() == 0 ? QStringLiteral(" ") : score.toText();
}

QString puttsText(const HoleValue& putts) {
    return putts.toInt() == 0 ? QStringLiteral(" ") : putts.toText();
}

QString fairwayText(const HoleValue& fairway) {
    switch (fairway.toInt()) {
    case -1:
        return QStringLiteral("Miss Left");
    case 1:
        return QStringLiteral("Miss Right");
    default:
        return QStringLiteral("Hit");
    }
}

int currentEntry(const RoundData& round) {
    return wholeHole(round.currentHole) - 1;
}

int currentSlot(const RoundData& round) {
    const int players = RoundLimits::clampPlayers(round.numberOfPlayers);
    // The inner max keeps the upper bound from dropping below 0, which std::clamp requires. With 4
    // players, a stored 7 gives slot 3.
    return static_cast<int>(std::clamp<long long>(NumberText::wholeNumber(round.currentPlayer), 0,
                                                  std::max(0, players - 1)));
}

SaveAndSend saveAndSend(Control control, bool changesMadeToScore, bool livescore) {
    SaveAndSend steps;
    steps.changesAfter = changesMadeToScore;
    switch (control) {
    case Control::HoleButton:
        steps.save = changesMadeToScore;
        steps.send = LiveScore::shouldSend(livescore, changesMadeToScore);
        steps.sendBeforeSave = true;
        // Cleared even when nothing is sent; changesAfterSave raises it again if the save fails.
        steps.changesAfter = false;
        break;
    case Control::MenuBar:
        // Leaving always saves; only a send clears the flag.
        steps.save = true;
        steps.send = LiveScore::shouldSend(livescore, changesMadeToScore);
        if (steps.send) steps.changesAfter = false;
        break;
    case Control::EntryControl:
        steps.changesAfter = true;
        break;
    case Control::SummaryButton:
    case Control::PlayerTab:
        break;
    }
    return steps;
}

bool changesAfterSave(bool changesMadeToScore, bool saved) {
    return saved ? changesMadeToScore : true;
}

} // namespace ScoreEntry
