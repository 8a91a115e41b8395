/*
 * Turns a round into the flat text of a live-score package. package() writes the round's items
 * first, with the course text nested as one value, then for each player the details, the extra
 * strokes and one item per hole. The nested texts use ";" between their parts and the hole items
 * ":", so the outer "|" stays the item separator. Nothing here changes the round.
 */
#include "rules/LiveScore.h"

#include "rules/HoleScoring.h"
#include "rules/NumberText.h"

namespace LiveScore {

namespace {

// Only a null string becomes the word "null"; an empty one that is not null stays empty.
QString shown(const QString& text) {
    return text.isNull() ? QStringLiteral("null") : text;
}

// An entry as stored; a hole the course does not have, or an entry never set, gives 0.
QString entryText(const HoleValue& value) {
    return value.isSet() ? value.toText() : QStringLiteral("0");
}

// Shared by courseText() and package(), so the hole count announced in C5 matches the hole items
// that follow.
int holesSent(const RoundData& round) {
    return RoundLimits::clampHoles(NumberText::wholeNumber(round.numberOfHoles));
}

} // namespace

long long handicapTenths(double handicap) {
    // Scaling comes before cutting, so one decimal survives: 12.37 becomes 123.7 and then 123.
    return NumberText::wholeNumber(handicap * 10);
}

QString courseText(const RoundData& round) {
    const CourseData& c = round.course;
    const int holes = holesSent(round);
    QString text = QStringLiteral("C1;") + shown(round.courseName) +
                   QStringLiteral(";C2;;C3;;CU;;C5;") + QString::number(holes) +
                   QStringLiteral(";C6;m");
    const std::pair<const char*, double> values[] = {
        {"CSMR", c.slopeMenRedTee},       {"CSMB", c.slopeMenBlueTee},
        {"CSWR", c.slopeWomenRedTee},     {"CRMW", c.ratingMenWhiteTee},
        {"CRWB", c.ratingWomenBlueTee},   {"CRMY", c.ratingMenYellowTee},
        {"CRMB", c.ratingMenBlueTee},     {"CRWR", c.ratingWomenRedTee},
        {"CSMY", c.slopeMenYellowTee},    {"CSMW", c.slopeMenWhiteTee},
        {"CSWW", c.slopeWomenWhiteTee},   {"CSWY", c.slopeWomenYellowTee},
        {"CRWY", c.ratingWomenYellowTee}, {"CSWB", c.slopeWomenBlueTee},
        {"CRMR", c.ratingMenRedTee},      {"CRWW", c.ratingWomenWhiteTee}};
    for (const auto& [key, value] : values)
        text += u';' + QLatin1String(key) + u';' + NumberText::plain(value);
    for (int h = 0; h < holes; ++h) {
        // Each hole owns a block of ten keys: the first has its par in C10 and stroke index in
        // C11, the second in C20 and C21. The next four keys, C12 to C15 for the first hole, are
        // filled with 0.
        const int k = 10 + 10 * h;
        text += QStringLiteral(";C%1;").arg(k) + entryText(HoleScoring::parOf(c, h)) +
                QStringLiteral(";C%1;").arg(k + 1) + entryText(HoleScoring::indexOf(c, h));
        for (int extra = k + 2; extra <= k + 5; ++extra)
            text += QStringLiteral(";C%1;0").arg(extra);
    }
    return text;
}

QString playerText(const PlayerData& player) {
    // A handicap of 18.8 and no e-mail give "PF;Ann;PL;Lee;PS;f;PH;188;PE;null;".
    return QStringLiteral("PF;") + shown(player.playerFirstName) + QStringLiteral(";PL;") +
           shown(player.playerLastName) + QStringLiteral(";PS;") + shown(player.playerGender) +
           QStringLiteral(";PH;") + QString::number(handicapTenths(player.playerHcp)) +
           QStringLiteral(";PE;") + shown(player.playerEmail) + u';';
}

QString package(const RoundData& round) {
    const int holes = holesSent(round);
    // The loop below indexes round.player directly, so this clamped count is its only bound.
    const int players = RoundLimits::clampPlayers(round.numberOfPlayers);
    QString out;
    auto item = [&out](const QString& key, const QString& value) {
        out += key;
        out += u'|';
        out += value;
        out += u'|';
    };
    item(QStringLiteral("RTS"), shown(round.roundkey));
    item(QStringLiteral("RTE"), QStringLiteral("0"));
    item(QStringLiteral("RC"), courseText(round));
    item(QStringLiteral("RPN"), QString::number(players));
    for (int p = 0; p < players; ++p) {
        const PlayerData& player = round.player[p];
        const QString slot = QString::number(p);
        item(QStringLiteral("RP") + slot, playerText(player));
        item(QStringLiteral("RT") + slot, QStringLiteral("0"));
        item(QStringLiteral("RS") + slot, QString::number(player.playerExtraStrokes));
        for (int h = 0; h < holes; ++h) {
            const QString entry = QString::number(h);
            // Slot and hole entry both count from 0. Slot 0 with score 5 and 2 putts on the fourth
            // hole gives "RR03|3:5:2:0:|".
            item(QStringLiteral("RR") + slot + entry,
                 entry + u':' + entryText(player.playerScore[h]) + u':' +
                     entryText(player.playerPutts[h]) + QStringLiteral(":0:"));
        }
    }
    return out;
}

bool shouldSend(bool livescore, bool changesMadeToScore) {
    // The flags come by value, so a caller has to reset the changed one itself after sending.
    return livescore && changesMadeToScore;
}

} // namespace LiveScore
