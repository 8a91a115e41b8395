/*
 * Converts players between the fields of a Player and a ";"-separated record of alternating tags
 * and values. build() and read() mirror each other: the record holds the handicap in tenths, the
 * Player as decimal text. Two further helpers normalise typed input before it is saved.
 */
#include "rules/PlayerRecord.h"

#include "rules/NumberText.h"

#include <QStringList>

namespace PlayerRecord {

namespace {
// Tokens 1, 3, 5, 7, 9 and 11 hold the values; one the record lacks reads as empty.
QString valueAt(const QStringList& tokens, int index) {
    return index < tokens.size() ? tokens.at(index) : QString();
}

bool usableName(const QString& name) {
    return !name.trimmed().isEmpty();
}
} // namespace

QVariantList Player::rowValues() const {
    return {name(), firstName, lastName, gender, email, phone, hcp};
}

// "18.8" becomes "188"; an empty text gives "0" and one that is no number "NaN".
QString tenths(const QString& hcp) {
    return NumberText::plain(NumberText::parse(hcp) * 10);
}

QString fromTenths(const QString& ph) {
    return NumberText::plain(NumberText::parse(ph) / 10);
}

QString build(const Player& player) {
    const QStringList tokens = {QStringLiteral("PF"), player.firstName,     QStringLiteral("PL"),
                                player.lastName,      QStringLiteral("PS"), player.gender,
                                QStringLiteral("PH"), tenths(player.hcp),   QStringLiteral("PE"),
                                player.email,         QStringLiteral("PP"), player.phone};
    return tokens.join(QLatin1Char(';')) + QLatin1Char(';');
}

std::optional<Player> read(const QString& record) {
    // Values are found by position alone; the tags are not compared, so the order in build() must
    // stay the same.
    const QStringList tokens = record.split(QLatin1Char(';'));
    Player player;
    player.firstName = valueAt(tokens, 1);
    player.lastName = valueAt(tokens, 3);
    // One usable name is enough; a record with both blank is rejected.
    if (!usableName(player.firstName) && !usableName(player.lastName)) return std::nullopt;
    player.gender = valueAt(tokens, 5);
    player.hcp = fromTenths(valueAt(tokens, 7));
    player.email = valueAt(tokens, 9);
    player.phone = valueAt(tokens, 11);
    return player;
}

// Anything but "f" or "F", even an empty text, is saved as "m".
QString genderAsSaved(const QString& typed) {
    return typed == QLatin1String("f") || typed == QLatin1String("F") ? QStringLiteral("f")
                                                                      : QStringLiteral("m");
}

QString handicapAsSaved(const QString& typed) {
    QString hcp = typed;
    // Only the first comma is replaced: "18,5" becomes "18.5", which NumberText::parse() can read.
    const qsizetype comma = hcp.indexOf(QLatin1Char(','));
    if (comma >= 0) hcp[comma] = QLatin1Char('.');
    return hcp;
}

} // namespace PlayerRecord
