#pragma once

// A round as the set-up screens leave it for score entry: a sample course of the portal
// stand-in loaded into the round, up to four players with their strokes received, and
// the round's key and date stamped.
#include "PortalStandIn.h"

#include "objects/RoundData.h"
#include "rules/CourseLoader.h"
#include "rules/RoundReset.h"
#include "rules/RoundStart.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace RoundFixture {

struct Player {
    QString first, last, gender;
    double hcp;
    int extraStrokes;
};

inline const QList<Player> FOUR = {{"Ann", "Lee", "f", 18.8, 20},
                                   {"Bo", "Berg", "m", 4.2, 4},
                                   {"Cy", "Moss", "m", 30, 33},
                                   {"Di", "Kerr", "f", 11.5, 12}};

// 18 holes, par 72; hole 1 is a par 4 of stroke index 7 (so Ann, with 20 strokes, gets
// one there and Bo, with 4, none).
inline const QString COURSE = QStringLiteral("Lindmora Golfklubb");

// The text the course download stores: the reply less its first two characters and
// its first apostrophe.
inline QString storedCourseText(PortalStandIn& portal, const QString& name) {
    QString text = PortalStandIn::courseReply(portal.courseRecord(name)).mid(2);
    const qsizetype apostrophe = text.indexOf(QLatin1Char('\''));
    if (apostrophe >= 0) text.remove(apostrophe, 1);
    return text;
}

inline bool setUp(RoundData& round, PortalStandIn& portal, int players,
                  const QString& course = COURSE) {
    RoundReset::resetRoundData(round);
    if (!CourseLoader::loadCourse(round, course, storedCourseText(portal, course)).loaded)
        return false;
    round.numberOfPlayers = players;
    for (int p = 0; p < players; ++p) {
        const Player& spec = FOUR.at(p);
        PlayerData& slot = round.player[p];
        slot.playerName = spec.first + QLatin1Char(' ') + spec.last;
        slot.playerFirstName = spec.first;
        slot.playerLastName = spec.last;
        slot.playerGender = spec.gender;
        slot.playerHcp = spec.hcp;
        slot.playerTee =
            spec.gender == QLatin1String("m") ? QStringLiteral("Yellow") : QStringLiteral("Red");
        slot.playerExtraStrokes = spec.extraStrokes;
    }
    RoundStart::stampNewRound(round, QDateTime(QDate(2024, 7, 3), QTime(9, 5)));
    return true;
}

} // namespace RoundFixture
