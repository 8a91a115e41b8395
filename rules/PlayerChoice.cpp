/*
 * Fills or empties the personal details of a player slot, with the handicap converted from the
 * row's text to a number.
 */
#include "rules/PlayerChoice.h"

#include "objects/PlayerData.h"
#include "rules/NumberText.h"

namespace PlayerChoice {

double handicapFromRow(const QVariant& hcp) {
    return NumberText::parse(hcp.toString());
}

void copyPlayerRow(PlayerData& slot, const QVariantMap& row) {
    // A column the row lacks reads as a null string, and a missing handicap as 0.
    slot.playerFirstName = row.value(QStringLiteral("firstName")).toString();
    slot.playerLastName = row.value(QStringLiteral("lastName")).toString();
    slot.playerGender = row.value(QStringLiteral("gender")).toString();
    slot.playerHcp = handicapFromRow(row.value(QStringLiteral("hcp")));
}

void clearPlayerDetails(PlayerData& slot) {
    slot.playerFirstName = QString();
    slot.playerLastName = QString();
    slot.playerGender = QString();
    slot.playerHcp = 0;
}

} // namespace PlayerChoice
