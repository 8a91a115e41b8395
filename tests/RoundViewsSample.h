#pragma once

// A played round of up to four players on an 18-hole course, entered as score entry
// stores it: points, to par and GIR worked out by the hole scoring rules from the
// strokes received. Shared by the round-view tests and the bench.
#include "objects/RoundData.h"
#include "rules/HoleScoring.h"
#include "rules/StrokeAllocation.h"

#include <QStringList>

namespace RoundViewsSample {

struct Player {
    const char* key;
    const char* first;
    const char* last;
    double hcp;
    int extraStrokes;
    // 18 entries each, blank-separated; a score of 0 leaves the hole unplayed.
    const char* scores;
    const char* putts;
    const char* fairways;
};

inline const Player PLAYERS[4] = {
    {"annasmith", "Anna", "Smith", 12.4, 14, "5 4 3 6 5 6 3 4 5  5 3 6 4 5 4 4 0 0",
     "2 2 1 2 2 3 2 1 2  2 2 2 1 3 2 2 0 0", "0 -1 -10 0 1 0 -10 0 0  -1 -10 0 0 1 0 -10 -10 -10"},
    {"bertjones", "Bert", "Jones", 20, 22, "6 5 4 6 5 5 4 5 6  5 4 6 5 5 5 3 6 5",
     "2 3 2 2 2 2 2 2 3  2 2 3 2 2 2 1 2 2", "1 0 -10 -1 0 -1 -10 0 1  0 -10 0 -1 0 0 -10 0 1"},
    {"carlalopez", "Carla", "Lopez", 8, 9, "4 4 3 5 4 4 2 4 5  4 3 5 4 5 4 3 5 4",
     "2 2 2 2 1 2 1 2 2  2 2 2 2 2 2 2 2 2", "0 0 -10 0 0 0 -10 0 -1  0 -10 0 0 1 0 -10 0 0"},
    {"daekim", "Dae", "Kim", 26.5, 29, "7 6 4 7 6 6 5 6 7  6 5 7 6 6 6 4 7 6",
     "3 2 2 3 2 2 2 2 3  2 3 2 2 2 3 2 2 2", "-1 1 -10 -1 -1 0 -10 1 0  -1 -10 0 1 -1 0 -10 0 -1"},
};

inline QList<int> numbers(const char* text) {
    QList<int> values;
    for (const QString& item :
         QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        values << item.toInt();
    return values;
}

// The course as the course loader leaves it: par and index as texts.
inline void setCourse(RoundData& round) {
    const QList<int> par = numbers("4 4 3 5 4 4 3 4 5  4 3 5 4 4 4 3 5 4");
    const QList<int> index = numbers("7 1 15 3 11 9 17 5 13  8 16 2 12 6 10 18 4 14");
    round.courseName = QStringLiteral("Lakeside Links");
    round.numberOfHoles = 18;
    round.course.numberOfHoles = 18;
    round.course.courseParTotal = 72;
    round.course.par.clear();
    round.course.index.clear();
    for (int e = 0; e < PlayerData::HOLES; ++e) {
        round.course.par.append(HoleValue(QString::number(par[e])));
        round.course.index.append(HoleValue(QString::number(index[e])));
    }
}

// A round of `players` players; the first player's sixth hole was capped by the Blackout
// rule (score par + 2, no points, the mark set).
inline void fill(RoundData& round, int players) {
    setCourse(round);
    round.numberOfPlayers = players;
    for (int slot = 0; slot < 4; ++slot) {
        PlayerData& p = round.player[size_t(slot)];
        p.resetHoles();
        if (slot >= players) {
            p.playerName = QString();
            continue;
        }
        const Player& s = PLAYERS[slot];
        p.playerName = QString::fromLatin1(s.key);
        p.playerFirstName = QString::fromLatin1(s.first);
        p.playerLastName = QString::fromLatin1(s.last);
        p.playerHcp = s.hcp;
        p.playerExtraStrokes = s.extraStrokes;
    }
    StrokeAllocation::SetExtraStrokesPerHole(round);
    for (int slot = 0; slot < players; ++slot) {
        PlayerData& p = round.player[size_t(slot)];
        const Player& s = PLAYERS[slot];
        const QList<int> scores = numbers(s.scores);
        const QList<int> putts = numbers(s.putts);
        const QList<int> fairways = numbers(s.fairways);
        for (int e = 0; e < PlayerData::HOLES; ++e) {
            if (scores[e] <= 0) continue;
            const size_t i = size_t(e);
            const HoleValue par = round.course.par[e];
            p.playerScore[i] = HoleValue(scores[e]);
            p.playerScoreComplete[i] = HoleValue::flag(true);
            p.playerPutts[i] = HoleValue(putts[e]);
            p.playerFwHit[i] = HoleValue(fairways[e]);
            HoleScoring::CalculateStableford(p, e, par);
            HoleScoring::CalculateToPar(p, e, par);
            HoleScoring::SetGir(p, e, par);
        }
    }
    if (players > 0) {
        PlayerData& first = round.player[0];
        first.playerStableford[5] = HoleValue(0);
        first.playerPenalties[5] = HoleValue(1);
    }
}

} // namespace RoundViewsSample
