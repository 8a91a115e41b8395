#pragma once

#include "objects/HoleValue.h"
#include "objects/RoundData.h"

#include <QString>

// What score entry shows and when it saves and sends, apart from its controls.
namespace ScoreEntry {

// Value texts of the three rows: a blank for no score or no putts; the fairway as
// "Miss Left", "Miss Right" or "Hit" (also for a hole with no result).
QString scoreText(const HoleValue& score);
QString puttsText(const HoleValue& putts);
QString fairwayText(const HoleValue& fairway);

// "Par: 4" for a par of 1 to 6, else "Par: -"; "Hcp: 7" for an index of 1 to 18, else
// "Hcp: -". The values show as the course writes them.
QString parLabel(const HoleValue& par);
QString hcpLabel(const HoleValue& index);

// The hole bar's steps through 1..18 with wrap-around, whatever the course's hole count.
// A hole outside 1..18 (a damaged round) counts as the nearest one.
int previousHole(double currentHole);
int nextHole(double currentHole);

// The array entry of the round's current hole (0..17) and its current player slot
// (0..numberOfPlayers - 1, 0 for a round without players): safe indexes whatever the
// round holds.
int currentEntry(const RoundData& round);
int currentSlot(const RoundData& round);

// A player tab's label: the first name with three or four players, the player's key
// (first and last name) with one or two.
QString tabLabel(const RoundData& round, int slot);

// Left edge of the score-complete dot of a slot: the centre of its tab on the 640 wide bar.
double scoreCompleteDotX(int slot, int players);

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
