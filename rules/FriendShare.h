#pragma once

#include "rules/ApiForm.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// Inviting a friend to the app: which stored players are offered and what is sent.
namespace FriendShare {

inline const QString COMMAND = QStringLiteral("tarviksharewithfriends");
// What the address field shows once an invitation has gone.
inline const QString EMAIL_SENT = QStringLiteral("Email Sent");

// Every stored player, last names from Z to A in the database's text order; the screen
// keeps those that hasAddress() accepts.
inline const QString LIST_SQL = QStringLiteral("SELECT * FROM playersTable ORDER BY lastName DESC");
// The chosen row's player; its label is the player's key.
inline const QString LOOKUP_SQL = QStringLiteral("SELECT * FROM playersTable WHERE name = ?");

// A player (a playersTable row) is offered when its e-mail is not empty (blanks count:
// the address is sent as stored, untested, like a typed one).
bool hasAddress(const QVariantMap& player);

// The rows of LIST_SQL that are offered, in the order given.
QList<QVariantMap> offeredPlayers(const QList<QVariantMap>& players);

// A row's label: first name, a blank, last name.
QString rowLabel(const QVariantMap& player);

// The invitation request: `cmd`, `email` (unchanged), `username`.
ApiForm::Fields fields(const QString& email, const QString& username);

enum class AddressSource {
    Field,        // the text typed or filled into the address field
    ChosenPlayer, // the stored e-mail of the chosen player, looked up afresh
    Nothing       // no invitation
};

// Where a tap on the invite button takes the address from: a field that is not empty
// (blanks too) goes as it stands, else the chosen player's. A field still showing that
// the last invitation went sends nothing, so "Email Sent" never goes out as an address.
AddressSource addressSource(const QString& fieldText, const QString& selectedPlayer);

} // namespace FriendShare
