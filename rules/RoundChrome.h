#pragma once

#include "objects/RoundData.h"

#include <QString>
#include <QStringList>

// What the in-round chrome shows, worked out from the round alone.
namespace RoundChrome {

// The hole after a step of -1 or +1 from `hole`, wrapping 1 <-> 18 whatever the round's
// hole count. A hole outside 1 to 18 (a damaged round) counts as the nearest one.
int steppedHole(double hole, int step);

// The hole bar's labels for the hole shown: "Par: 4" / "Par: -" and "Hcp: 7" / "Hcp: -".
// The values are shown as stored; only a par of 1 to 6 and an index of 1 to 18 count.
QString parLabel(const CourseData& course, double hole);
QString hcpLabel(const CourseData& course, double hole);

// One tab per player of the round, in slot order: first names with three or four
// players, the player keys with one or two.
QStringList playerTabLabels(const RoundData& round);

// The left edge of the score-complete dot of slot k among n players: the centre of its
// tab on a 640-point bar.
double dotX(int slot, int players);

} // namespace RoundChrome
