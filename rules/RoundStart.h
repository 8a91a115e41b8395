#pragma once

class QDateTime;
struct RoundData;

// What the tee screen's "Start" and "Back" do to the round, and where they lead.
namespace RoundStart {

// The return code the player choice leaves for a new round; the statistics screen leaves
// its own code for a round under way.
inline constexpr int NEW_ROUND = 10;
// The audience invitation, which "Start" opens.
inline constexpr int INVITE_AUDIENCE_SCREEN = 43;

// A new round's key and date, both from the one moment.
void stampNewRound(RoundData& round, const QDateTime& moment);

// Re-scores every hole of the course for every player of the round from the stored
// score, par and strokes on the hole: blackout mark cleared, points worked out, and with
// the Blackout rule on a scored hole worth 0 points lowered to the larger of score - 1
// and par + 2 and marked; to par from the final score.
void ReCalculatePoints(RoundData& round, bool blackout);

// "Start": stamps a new round (return code NEW_ROUND, from `now`), or re-allocates the
// strokes and re-scores a round under way. Returns the screen to open.
int start(RoundData& round, int returnCode, bool blackout, const QDateTime& now);

// "Back": re-allocates and re-scores a round under way; a new round is left as it is.
// Returns the screen to open, the return code itself.
int back(RoundData& round, int returnCode, bool blackout);

} // namespace RoundStart
