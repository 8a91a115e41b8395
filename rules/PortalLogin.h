#pragma once

#include <QByteArray>
#include <QString>

// The portal login's rules: the typed number as it is sent and stored, the one reply
// that lets the user in, and what the number's country code sets.
namespace PortalLogin {

// Cuts one leading "00" or else one leading "+", then every blank and every "-".
// Nothing else is changed or checked.
QString normaliseNumber(const QString& typed);

// Only exactly "OK\n" is a success.
bool isAccepted(const QByteArray& reply);

// Country codes: 27 plays the Blackout rule; 1 and 44 measure in yards.
struct CountrySettings {
    bool blackout = false;
    bool metres = true;
};
CountrySettings countrySettings(const QString& number);

} // namespace PortalLogin
