#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

// One player as the app keeps it (a playersTable row) and its text form on the portal:
// "PF;first;PL;last;PS;gender;PH;handicap times ten;PE;e-mail;PP;phone;". Readers
// take the values by position and never compare the keys.
namespace PlayerRecord {

struct Player {
    QString firstName;
    QString lastName;
    QString gender;
    QString email;
    QString phone;
    QString hcp; // the handicap as the row keeps it, e.g. "18.8"

    // The row key: first name, one blank, last name.
    QString name() const { return firstName + QLatin1Char(' ') + lastName; }
    // The row's values in the column order of the insert statement below.
    QVariantList rowValues() const;
};

// Insert-or-replace of one player row, keyed on name, with seven bound parameters.
inline const QString STORE_SQL = QStringLiteral(
    "REPLACE INTO playersTable (name, firstName, lastName, gender, email, phone, hcp) "
    "VALUES (?, ?, ?, ?, ?, ?, ?)");

// The "PH" value: the handicap read as a number, times ten, as plain shortest text
// ("18.8" -> "188", "" -> "0", "abc" -> "NaN").
QString tenths(const QString& hcp);
// The reverse, for a received "PH" value ("188" -> "18.8", "" -> "0").
QString fromTenths(const QString& ph);

QString build(const Player& player);

// Reads a received record. Values the record is too short to hold are empty (a record
// without its trailing phone is an ordinary one; a missing handicap reads as 0). None when
// neither the first nor the last name holds more than blanks: such a row has no key.
std::optional<Player> read(const QString& record);

// The editor's clean-up before a save: "F" or "f" is "f", anything else (empty too) "m".
QString genderAsSaved(const QString& typed);
// The handicap as typed with its first "," turned into "." (later ones stay).
QString handicapAsSaved(const QString& typed);

} // namespace PlayerRecord
