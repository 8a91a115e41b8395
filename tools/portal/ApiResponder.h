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
//
// Backup and restore, per `username`:
//   backupplayers, backupgolfbag, backupstrokes, backuprounds: one record per call, its
//     columns as named fields; kept under its first column (the key), a later record of
//     the same key replacing it. Answer "OK\n".
//   recoverplayers, recovergolfbag, recoverstrokes, recoverrounds: every record kept, in
//     the order first stored, each field followed by the table's separator ("^!_!^" for
//     players and rounds, "^" for the golf bag and strokes) and each record by CRLF; an
//     empty body when nothing is kept.
// Invitations: tarviksharewithfriends (`email`, `username`) is recorded; answer "OK\n".
// A backup or invitation that lacks `username` or one of its fields is refused (400).
//   tarvikinviteaudience (`email`, `username`, `roundkey`): recorded; answer "OK" (an address
//     given) or "FAILED".
class ApiResponder {
public:
    explicit ApiResponder(PortalData& data) : m_data(data) {}
    // False for a call that names a command it knows but lacks a field that command needs.
    bool accepts(const ApiCall& call) const;
    QByteArray reply(const ApiCall& call);

private:
    QByteArray backup(const ApiCall& call);
    QByteArray recover(const ApiCall& call);
    QByteArray invite(const ApiCall& call);

    PortalData& m_data;
};
