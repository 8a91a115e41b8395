/*
 * Reads single entries, sums and the player slot out of a round, and shapes short texts for the
 * views. Indexes are checked in at(), whole() and fairway(), and both sums go through whole(), so
 * an entry outside the list or array adds 0 instead of reading past the end. Nothing here changes
 * the round.
 */
#include "rules/CardEntries.h"

#include "rules/NumberText.h"

#include <algorithm>
#include <cmath>

namespace CardEntries {

HoleValue at(const QList<HoleValue>& list, int entry) {
    if (entry < 0 || entry >= list.size()) return HoleValue();
    return list.at(entry);
}

int whole(const QList<HoleValue>& list, int entry) {
    return at(list, entry).toInt();
}

int whole(const PlayerData::HoleArray& array, int entry) {
    if (entry < 0 || entry >= PlayerData::HOLES) return 0;
    return array[static_cast<size_t>(entry)].toInt();
}

// Unlike whole(), this keeps "nothing recorded" apart from a recorded 0. Numbers other than -1, 0
// and 1 are passed on as they are.
int fairway(const PlayerData::HoleArray& array, int entry) {
    if (entry < 0 || entry >= PlayerData::HOLES) return FAIRWAY_NOT_RECORDED;
    const HoleValue& value = array[static_cast<size_t>(entry)];
    switch (value.kind()) {
    case HoleValue::Kind::Number:
        return value.toInt();
    case HoleValue::Kind::Text: {
        const QString text = value.toText();
        if (text.trimmed().isEmpty() || !std::isfinite(NumberText::parse(text)))
            return FAIRWAY_NOT_RECORDED;
        return value.toInt();
    }
    case HoleValue::Kind::Unset:
    case HoleValue::Kind::Flag:
        break;
    }
    return FAIRWAY_NOT_RECORDED;
}

long long sum(const PlayerData::HoleArray& array, int first, int count) {
    long long total = 0;
    for (int e = first; e < first + count; ++e)
        total += whole(array, e);
    return total;
}

long long sum(const QList<HoleValue>& list, int first, int count) {
    long long total = 0;
    for (int e = first; e < first + count; ++e)
        total += whole(list, e);
    return total;
}

int playerCount(const RoundData& round) {
    return RoundLimits::clampPlayers(round.numberOfPlayers);
}

int shownPlayer(const RoundData& round) {
    const int players = playerCount(round);
    // Both tests must come before the clamp: with no players its upper end would be -1, below its
    // lower end, and a NaN would pass through it into the cast to int; either is undefined.
    if (players == 0 || std::isnan(round.currentPlayer)) return 0;
    const double slot = std::clamp(round.currentPlayer, 0.0, double(players - 1));
    return static_cast<int>(slot);
}

QString leading(const QString& text, int characters) {
    qsizetype end = 0;
    for (int taken = 0; taken < characters && end < text.size(); ++taken) {
        // A surrogate pair takes two UTF-16 units but counts as one character; a lone surrogate is
        // taken as one unit.
        const bool pair = text.at(end).isHighSurrogate() && end + 1 < text.size() &&
                          text.at(end + 1).isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return text.left(end);
}

QString scaledText(long long scaled, int decimals) {
    unsigned long long unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    const bool negative = scaled < 0;
    // Work on the magnitude as unsigned so the most negative value cannot overflow.
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(scaled) : scaled;
    const unsigned long long wholePart = magnitude / unit;
    const unsigned long long fraction = magnitude % unit;
    QString text = QString::number(wholePart);
    if (fraction != 0) {
        // The padding restores zeros lost in the remainder: (405, 2) leaves 5, which becomes "05"
        // and gives "4.05". The fraction is not 0 here, so the loop below stops at a digit.
        QString digits = QString::number(fraction).rightJustified(decimals, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    if (negative) text.prepend(QLatin1Char('-'));
    return text;
}

} // namespace CardEntries
