/*
 * Works out the hole stepping, the hole bar's labels, the player tab texts and the dot positions
 * from values passed in, and changes none of them. Both labels take the same path: entryFor looks
 * the hole up in the course's list and labelFor decides whether the value found may be shown.
 */
#include "rules/RoundChrome.h"

#include "rules/NumberText.h"

#include <algorithm>
#include <cmath>

namespace RoundChrome {

namespace {

// The stored entry of a hole, or none when the hole is outside the course's lists.
const HoleValue* entryFor(const QList<HoleValue>& values, double hole) {
    if (std::isnan(hole)) return nullptr;
    // Holes count from 1 and the list from 0. Hole 0 gives -1 and, like a hole past the end, has
    // no entry.
    const long long at = NumberText::wholeNumber(hole) - 1;
    if (at < 0 || at >= values.size()) return nullptr;
    return &values.at(static_cast<qsizetype>(at));
}

QString labelFor(const QString& caption, const HoleValue* value, int below) {
    if (value) {
        const double number = NumberText::parse(value->toText());
        // The number is only used for the test; the label gets the stored text. The bound is
        // exclusive, so 7 lets pars up to 6 through.
        if (!std::isnan(number) && number > 0 && number < below) return caption + value->toText();
    }
    return caption + QStringLiteral("-");
}

} // namespace

int steppedHole(double hole, int step) {
    const long long shown =
        std::clamp<long long>(NumberText::wholeNumber(hole), 1, RoundLimits::MAX_HOLES);
    // Only the sign of step matters, and 0 counts as forward.
    const long long next = shown + (step < 0 ? -1 : 1);
    if (next < 1) return RoundLimits::MAX_HOLES;
    if (next > RoundLimits::MAX_HOLES) return 1;
    return static_cast<int>(next);
}

QString parLabel(const CourseData& course, double hole) {
    return labelFor(QStringLiteral("Par: "), entryFor(course.par, hole), 7);
}

QString hcpLabel(const CourseData& course, double hole) {
    return labelFor(QStringLiteral("Hcp: "), entryFor(course.index, hole), 19);
}

QStringList playerTabLabels(const RoundData& round) {
    const int players = RoundLimits::clampPlayers(round.numberOfPlayers);
    QStringList labels;
    for (int slot = 0; slot < players; ++slot) {
        const PlayerData& p = round.player[static_cast<size_t>(slot)];
        labels.append(players >= 3 ? p.playerFirstName : p.playerName);
    }
    return labels;
}

double dotX(int slot, int players) {
    if (players < 1) return 0;
    // Half a tab plus the tabs before it: slot 1 of 4 gives 80 + 160 = 240.
    return 640.0 / (2 * players) + slot * 640.0 / players;
}

} // namespace RoundChrome
