/*
 * Cleans up a typed number, tests the login reply byte for byte, and reads settings from the
 * number's leading digits.
 */
#include "rules/PortalLogin.h"

namespace PortalLogin {

QString normaliseNumber(const QString& typed) {
    QString number = typed;
    if (number.startsWith(QLatin1String("00")))
        number.remove(0, 2);
    else if (number.startsWith(QLatin1Char('+')))
        number.remove(0, 1);
    number.remove(QLatin1Char(' '));
    number.remove(QLatin1Char('-'));
    return number;
}

bool isAccepted(const QByteArray& reply) {
    return reply == "OK\n";
}

CountrySettings countrySettings(const QString& number) {
    // These are plain prefix tests, so a number that still starts with "+" or "00" matches none of
    // them.
    return {.blackout = number.startsWith(QLatin1String("27")),
            .metres =
                !(number.startsWith(QLatin1Char('1')) || number.startsWith(QLatin1String("44")))};
}

} // namespace PortalLogin
