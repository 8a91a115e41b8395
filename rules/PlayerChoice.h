#pragma once

#include <QString>
#include <QVariantMap>

struct PlayerData;

// Filling a round's player slot from the player list.
namespace PlayerChoice {

inline const QString LIST_SQL =
    QStringLiteral("SELECT * FROM playersTable ORDER BY playersTable.lastName");
// One player by its key, the name as a bound parameter.
inline const QString LOOKUP_SQL = QStringLiteral("SELECT * FROM playersTable WHERE name = ?");

// The handicap as the player row keeps it, read as a decimal number: blanks and an empty
// text give 0, a text that is no number NaN (which the tee screen counts as 0 strokes).
double handicapFromRow(const QVariant& hcp);

// Copies a playersTable row's first name, last name, gender and handicap into the slot.
// The key, e-mail, tee and strokes of the slot are left alone.
void copyPlayerRow(PlayerData& slot, const QVariantMap& row);

// A slot whose player could not be read keeps its key, but none of the names, gender or
// handicap of whoever held it before.
void clearPlayerDetails(PlayerData& slot);

} // namespace PlayerChoice
