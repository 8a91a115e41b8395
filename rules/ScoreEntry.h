#pragma once

#include "objects/HoleValue.h"
#include "objects/RoundData.h"

#include <QString>

// What score entry shows and when it saves and sends, apart from its controls. The hole
// bar, the tabs and the dots are the in-round chrome's (rules/RoundChrome.h).
namespace ScoreEntry {

// Value texts of the three rows: a blank for no score or no putts; the fairway as
// "Miss Left", "Miss Right" or "Hit" (also for a hole with no result).
QString scoreText(const HoleValue& score);
QString puttsText(const HoleValue& putts);
QString fairwayText(const HoleValue& fairway);

// The array entry of the round's current hole (0..17) and its current player slot
// (0..numberOfPlayers - 1, 0 for a round without players): safe indexes whatever the
// round holds.
int currentEntry(const RoundData& round);
int currentSlot(const RoundData& round);

// What a control does about saving the round and sending the live score.
enum class Control { HoleButton, MenuBar, SummaryButton, PlayerTab, EntryControl };

struct SaveAndSend {
    bool save = false;
    bool send = false;
    bool sendBeforeSave = false; // hole buttons send first; the menu bar saves first
    bool changesAfter = false;   // changesMadeToScore once the steps are issued
};

// The steps a control takes, given the flag of unsaved or unsent entries and whether
// publishing is on.
SaveAndSend saveAndSend(Control control, bool changesMadeToScore, bool livescore);

// The flag once a save reports: a failed save sets it again, so the next hole change or
// exit saves (and sends) once more; a saved round keeps the flag as it stands.
bool changesAfterSave(bool changesMadeToScore, bool saved);

} // namespace ScoreEntry
