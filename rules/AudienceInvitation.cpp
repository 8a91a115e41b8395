/*
 * Builds the invitation's ordered request fields and decides what a tap does, keeping no state:
 * the notice that fieldTextAfterTap returns, once shown in the field, makes onShareTap ignore
 * further taps.
 */
#include "rules/AudienceInvitation.h"

namespace AudienceInvitation {

Fields typedAddressFields(const QString& email, const QString& userName, const QString& roundkey) {
    return {{QStringLiteral("cmd"), COMMAND},
            {QStringLiteral("email"), email},
            {QStringLiteral("username"), userName},
            {QStringLiteral("roundkey"), roundkey}};
}

Fields storedAddressFields(const QString& email, const QString& roundkey, const QString& userName) {
    return {{QStringLiteral("cmd"), COMMAND},
            {QStringLiteral("email"), email},
            {QStringLiteral("roundkey"), roundkey},
            {QStringLiteral("username"), userName}};
}

ShareAction onShareTap(const QString& fieldText, bool playerChosen) {
    // Tested before the non-empty case, which would otherwise take the notice for a typed address.
    if (fieldText == EMAIL_SENT) return ShareAction::Nothing;
    if (!fieldText.isEmpty()) return ShareAction::SendTyped;
    return playerChosen ? ShareAction::LookUpChosen : ShareAction::Nothing;
}

QString fieldTextAfterTap(ShareAction action, const QString& fieldText) {
    // LookUpChosen gives the notice too, whatever the lookup later finds.
    return action == ShareAction::Nothing ? fieldText : EMAIL_SENT;
}

} // namespace AudienceInvitation
