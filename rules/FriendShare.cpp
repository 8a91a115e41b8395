/*
 * Decides who can be invited and where the address comes from, and builds the request. The
 * functions work on values handed to them and keep no state; hasAddress is the one test behind the
 * offered list.
 */
#include "rules/FriendShare.h"

namespace FriendShare {

// A missing column gives an invalid QVariant, which is null too, so such a player is left out like
// one with an empty address.
bool hasAddress(const QVariantMap& player) {
    const QVariant email = player.value(QStringLiteral("email"));
    return !email.isNull() && !email.toString().isEmpty();
}

QList<QVariantMap> offeredPlayers(const QList<QVariantMap>& players) {
    QList<QVariantMap> offered;
    for (const QVariantMap& player : players)
        if (hasAddress(player)) offered.append(player);
    return offered;
}

QString rowLabel(const QVariantMap& player) {
    return player.value(QStringLiteral("firstName")).toString() + QLatin1Char(' ') +
           player.value(QStringLiteral("lastName")).toString();
}

ApiForm::Fields fields(const QString& email, const QString& username) {
    return ApiForm::compose(
        COMMAND, {{QStringLiteral("email"), email}, {QStringLiteral("username"), username}});
}

AddressSource addressSource(const QString& fieldText, const QString& selectedPlayer) {
    if (fieldText == EMAIL_SENT) return AddressSource::Nothing;
    if (!fieldText.isEmpty()) return AddressSource::Field;
    if (!selectedPlayer.isEmpty()) return AddressSource::ChosenPlayer;
    return AddressSource::Nothing;
}

} // namespace FriendShare
