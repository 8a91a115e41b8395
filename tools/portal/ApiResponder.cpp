/*
 * Turns a form body into an ordered list of decoded fields and answers it according to its `cmd`.
 * Backup commands store one record in the shared PortalData, recover commands write the stored
 * records out as separated text, and an invitation is stored for later inspection. One table list
 * drives the field check, the storing and the sending, so all three agree on names and order.
 * accepts() is separate from reply(), which does not call it, so a caller that wants incomplete
 * calls refused must ask first.
 */
#include "ApiResponder.h"

namespace {
// Plus signs are replaced before the percent-decoding, so that an encoded plus survives:
// "tom%2Bgolf" gives "tom+golf", while "tom+golf" gives "tom golf".
QString formDecode(QByteArray text) {
    text.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}

// The tables a user backs up, as the API names and sends them.
struct BackupTable {
    QString word; // after "backup" and "recover"
    QString separator;
    // Also the order in which fields are stored and sent back, so moving a column changes the
    // recovered text.
    QStringList columns; // the first is the key
};

const QList<BackupTable>& backupTables() {
    static const QList<BackupTable> tables = {
        {"players", "^!_!^", {"name", "firstName", "lastName", "gender", "email", "phone", "hcp"}},
        {"golfbag", "^", {"club", "model", "manufacturer", "distance"}},
        {"strokes",
         "^",
         {"id", "timestamp", "roundkey", "course", "hole", "club", "model", "manufacturer",
          "startTrackingLat", "startTrackingLon", "stopTrackingLat", "stopTrackingLon", "distance",
          "fairway", "unit", "comment"}},
        {"rounds", "^!_!^", {"roundkey", "date", "course", "players", "data"}},
    };
    return tables;
}

// The rest of the command must equal a table's word: "backupplayers" with "backup" leaves
// "players", while "backup" alone matches nothing. The pointer goes into the static list and stays
// valid; null means no such table.
const BackupTable* tableOf(const QString& cmd, const QString& prefix) {
    if (!cmd.startsWith(prefix)) return nullptr;
    const QString word = cmd.mid(prefix.size());
    for (const BackupTable& table : backupTables())
        if (table.word == word) return &table;
    return nullptr;
}

const QString BackupPrefix = QStringLiteral("backup");
const QString RecoverPrefix = QStringLiteral("recover");
const QString ShareCommand = QStringLiteral("tarviksharewithfriends");
const QByteArray Done = "OK\n";
} // namespace

// The first field of that name wins. A missing field and an empty one both give an empty text;
// has() tells them apart.
QString ApiCall::value(const QString& name) const {
    for (const auto& [n, v] : fields)
        if (n == name) return v;
    return {};
}

bool ApiCall::has(const QString& name) const {
    for (const auto& field : fields)
        if (field.first == name) return true;
    return false;
}

ApiCall ApiCall::fromForm(const QByteArray& body) {
    ApiCall call;
    // split() on an empty body would give one empty item, and so a field without a name.
    if (body.isEmpty()) return call;
    // Splitting comes before decoding, so an encoded "&" or "=" stays inside its value. Only the
    // first "=" divides: "a=b=c" gives "b=c".
    for (const QByteArray& item : body.split('&')) {
        const qsizetype equals = item.indexOf('=');
        const QByteArray name = equals < 0 ? item : item.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : item.mid(equals + 1);
        call.fields.append({formDecode(name), formDecode(value)});
    }
    return call;
}

bool ApiResponder::accepts(const ApiCall& call) const {
    const QString cmd = call.cmd();
    QStringList needed;
    if (const BackupTable* table = tableOf(cmd, BackupPrefix))
        needed = table->columns;
    else if (cmd == ShareCommand)
        needed = {QStringLiteral("email")};
    else
        return true;
    // The user name must hold text, but the other fields need only be present: a player with an
    // empty phone is still accepted.
    if (call.value(QStringLiteral("username")).isEmpty()) return false;
    for (const QString& field : needed)
        if (!call.has(field)) return false;
    return true;
}

QByteArray ApiResponder::reply(const ApiCall& call) {
    // Each command the stand-in speaks answers here.
    const QString cmd = call.cmd();
    if (tableOf(cmd, BackupPrefix)) return backup(call);
    if (tableOf(cmd, RecoverPrefix)) return recover(call);
    if (cmd == ShareCommand) return invite(call);
    // An invitation to follow a round: the API would send the e-mail. The app reads no
    // answer; a short one stands in for the API's.
    if (cmd == QStringLiteral("tarvikinviteaudience"))
        return call.value(QStringLiteral("email")).isEmpty() ? QByteArrayLiteral("FAILED")
                                                             : QByteArrayLiteral("OK");
    return {};
}

QByteArray ApiResponder::backup(const ApiCall& call) {
    // Not null here, because reply() made the same lookup before calling; recover() relies on this
    // too.
    const BackupTable* table = tableOf(call.cmd(), BackupPrefix);
    QStringList fields;
    for (const QString& column : table->columns)
        fields << call.value(column);
    m_data.storeBackupRecord(call.value(QStringLiteral("username")), table->word, fields);
    return Done;
}

QByteArray ApiResponder::recover(const ApiCall& call) {
    const BackupTable* table = tableOf(call.cmd(), RecoverPrefix);
    QString text;
    for (const QStringList& record :
         m_data.backupRecords(call.value(QStringLiteral("username")), table->word)) {
        // The separator also follows the last field, so a golf bag record reads "7i^M^X^150^"
        // before its line end.
        for (const QString& field : record)
            text += field + table->separator;
        text += QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

QByteArray ApiResponder::invite(const ApiCall& call) {
    // The values are matched by position: command, address, user name.
    m_data.storeInvitation(
        {call.cmd(), call.value(QStringLiteral("email")), call.value(QStringLiteral("username"))});
    return Done;
}
