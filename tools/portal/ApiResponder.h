#pragma once

#include "PortalData.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The web API's form requests: POST /php_library/ruziraruviv/api.php with a body of
// form-encoded fields, `cmd` naming the command.
struct ApiCall {
    QList<QPair<QString, QString>> fields; // in the order sent
    QString cmd() const { return value(QStringLiteral("cmd")); }
    QString value(const QString& name) const;
    bool has(const QString& name) const;

    // Decodes a form body as a web server does: "&" between fields, "=" in each, "+" a
    // blank, then percent-decoding as UTF-8.
    static ApiCall fromForm(const QByteArray& body);
};

// Answers one API call from the portal's data. Commands it does not know answer with an
// empty body, as the API does for a request it ignores.
//   tarvikinviteaudience   "OK" (an address given) or "FAILED"; the call is recorded
class ApiResponder {
public:
    explicit ApiResponder(PortalData& data) : m_data(data) {}
    QByteArray reply(const ApiCall& call);

private:
    PortalData& m_data;
};
