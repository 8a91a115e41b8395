#pragma once

// Small rounds for the tests of the round views, written as blank-separated entries.
#include "objects/RoundData.h"

#include <QStringList>

namespace RoundViewsFixture {

// A round as the set-up leaves it: par and index 18 zeros, every slot's arrays reset.
inline RoundData freshRound(int players) {
    RoundData round;
    round.numberOfPlayers = players;
    for (int e = 0; e < PlayerData::HOLES; ++e) {
        round.course.par.append(HoleValue(0));
        round.course.index.append(HoleValue(0));
    }
    for (PlayerData& p : round.player)
        p.resetHoles();
    return round;
}

// Entries from the first on: "4 5 . 3" sets entries 0, 1 and 3 and leaves entry 2. As
// text they are held as a reopened round holds them.
inline void fill(PlayerData::HoleArray& array, const QString& values, bool asText = false) {
    const QStringList items = values.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int e = 0; e < items.size() && e < PlayerData::HOLES; ++e) {
        if (items[e] == QLatin1String(".")) continue;
        array[size_t(e)] = asText ? HoleValue(items[e]) : HoleValue(items[e].toInt());
    }
}

// Course entries held as the course record gives them: texts.
inline void fill(QList<HoleValue>& list, const QString& values) {
    const QStringList items = values.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int e = 0; e < items.size() && e < list.size(); ++e)
        list[e] = HoleValue(items[e]);
}

// Scores entered through score entry: score, complete flag.
inline void score(PlayerData& player, const QString& scores, bool asText = false) {
    fill(player.playerScore, scores, asText);
    for (int e = 0; e < PlayerData::HOLES; ++e)
        player.playerScoreComplete[size_t(e)] =
            HoleValue::flag(player.playerScore[size_t(e)].toInt() > 0);
}

} // namespace RoundViewsFixture
