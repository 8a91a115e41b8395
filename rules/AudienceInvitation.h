#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The invitation to follow a round's live score: the API form request's fields and what
// a tap of the share-score button does.
namespace AudienceInvitation {

using Fields = QList<QPair<QString, QString>>;

inline const QString COMMAND = QStringLiteral("tarvikinviteaudience");
// What the address field shows once an invitation has gone.
inline const QString EMAIL_SENT = QStringLiteral("Email Sent");

// Fields for an address typed into the field: cmd, email, username, roundkey.
Fields typedAddressFields(const QString& email, const QString& userName, const QString& roundkey);
// Fields for the stored address of a chosen player: cmd, email, roundkey, username.
Fields storedAddressFields(const QString& email, const QString& roundkey, const QString& userName);

enum class ShareAction {
    SendTyped,    // send to the field's text as typed
    LookUpChosen, // look the chosen player up and send to the stored address
    Nothing,      // nothing to send to
};

// What a tap of the share-score button does: the field's text when there is one, else
// the chosen player's stored address. While the field still shows "Email Sent" the tap
// sends nothing: that text is no address.
ShareAction onShareTap(const QString& fieldText, bool playerChosen);

// The field's text after a tap: "Email Sent" once something goes, else as it was.
QString fieldTextAfterTap(ShareAction action, const QString& fieldText);

} // namespace AudienceInvitation
