#pragma once

struct RoundData;

// Spreading a player's strokes received over the holes by stroke index.
namespace StrokeAllocation {

// Strokes received on one hole of a course of `holes` holes: the number of k in 0..3
// with strokes - k x holes >= index, so at most 4; none for an index below 1 or for 0 or
// fewer strokes.
int strokesOnHole(int extraStrokes, int strokeIndex, int holes);

// Sets every round player's strokes on holes 1 to the course's hole count afresh from
// playerExtraStrokes and the course's index; later entries are left as they are.
void SetExtraStrokesPerHole(RoundData& round);

} // namespace StrokeAllocation
