#pragma once

#include "FuzzInput.h"

#include "objects/RoundData.h"
#include "rules/RoundText.h"

#include <QList>
#include <algorithm>

// A fuzz input for the round data text. "@N:TOKENS" puts the "^"-separated TOKENS in place
// of as many tokens of a whole two-player round's text, from token N on; "@N-M:TOKENS" in
// place of its tokens N to M - 1 (M = N inserts, a large M cuts the text short). So a
// short input reaches any part of the 99 KB text (the player slots start at token 8,130).
// Any other input is the text itself.
namespace RoundTextInput {

// The text a saved two-player round on a nine-hole course writes, with the start of each
// of its tokens.
struct Whole {
    QString text;
    QList<qsizetype> starts;

    Whole() {
        RoundData round;
        round.roundkey = QStringLiteral("20240512-0930");
        round.date = QStringLiteral("12.05.2024");
        round.time = QStringLiteral("09:30");
        round.numberOfHoles = 9;
        round.numberOfPlayers = 2;
        round.courseName = QStringLiteral("Karoo Ridge");
        round.course.courseName = round.courseName;
        round.course.numberOfHoles = 9;
        for (int h = 0; h < PlayerData::HOLES; ++h) {
            round.course.par.append(HoleValue(3 + h % 3));
            round.course.index.append(HoleValue(h + 1));
        }
        round.course.numberOfCoordinates = 2;
        for (int j = 0; j < 2; ++j) {
            CourseCoordinates& point = round.course.courseCoords[j];
            point.coordinateObject = j == 0 ? QStringLiteral("green") : QStringLiteral("bunker");
            point.coordinateLatNS = QStringLiteral("S");
            point.coordinateLongEW = QStringLiteral("E");
            point.coordinateLat = -33.9 - 0.01 * j;
            point.coordinateLong = 18.4 + 0.01 * j;
        }
        for (int p = 0; p < 2; ++p) {
            PlayerData& player = round.player[p];
            player.playerName = p == 0 ? QStringLiteral("Ann") : QStringLiteral("Ben");
            player.playerHcp = 12.4 + p;
            player.playerTee = QStringLiteral("yellow");
            player.resetHoles();
            player.playerScore[0] = HoleValue(4);
            player.playerScoreComplete[0] = HoleValue::flag(true);
        }
        text = RoundText::CreateDataString(round);
        starts.append(0);
        for (qsizetype at = text.indexOf(u'^'); at >= 0; at = text.indexOf(u'^', at + 1))
            starts.append(at + 1);
    }
};

inline QString text(const uint8_t* data, size_t size) {
    const QString input = fuzzText(data, size);
    const qsizetype colon = input.indexOf(u':');
    if (!input.startsWith(u'@') || colon < 2) return input;
    const QStringView range = QStringView(input).sliced(1, colon - 1);
    const qsizetype dash = range.indexOf(u'-');
    bool number = false, end = true;
    const qsizetype first = (dash < 0 ? range : range.first(dash)).toLongLong(&number);
    const qsizetype last = dash < 0 ? -1 : range.sliced(dash + 1).toLongLong(&end);
    if (!number || !end || first < 0 || (dash >= 0 && last < first)) return input;

    static const Whole whole;
    const qsizetype count = whole.starts.size();
    const QStringView tokens = QStringView(input).sliced(colon + 1);
    const qsizetype from = std::min(first, count);
    const qsizetype after = std::min(dash < 0 ? from + tokens.count(u'^') + 1 : last, count);
    QString spliced = whole.text.left(from < count ? whole.starts[from] : whole.text.size());
    if (from == count) spliced += u'^';
    spliced += tokens;
    if (after < count) {
        spliced += u'^';
        spliced += QStringView(whole.text).sliced(whole.starts[after]);
    }
    return spliced;
}

} // namespace RoundTextInput
