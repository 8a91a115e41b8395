#include "rules/BackupTables.h"

#include "rules/NumberText.h"

#include <QRegularExpression>
#include <cmath>

namespace BackupTables {

namespace {

QString replaceSql(const QString& table, const QStringList& columns) {
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

TableInfo makeInfo(const QString& table, const QString& word, const QString& separator,
                   const QStringList& columns) {
    return {table,
            QStringLiteral("backup") + word,
            QStringLiteral("recover") + word,
            separator,
            columns,
            QStringLiteral("SELECT * FROM ") + table,
            replaceSql(table, columns)};
}

// Columns the app itself never writes: they hold no value until a restore, and the
// upload sends that as "null", so a "null" coming back is no value again.
bool isNeverWritten(Table table, const QString& column) {
    if (table == Table::Strokes)
        return column == QLatin1String("fairway") || column == QLatin1String("comment");
    if (table == Table::Rounds) return column == QLatin1String("players");
    return false;
}

bool isWholeNumber(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]{1,18}$"));
    return digits.match(text).hasMatch();
}

bool isNumberOrNull(const QString& text) {
    return text == ApiForm::NULL_TEXT || !std::isnan(NumberText::parse(text));
}

// Why the fields of one record (all of them, or the first ones of a cut-off record)
// cannot be what the table holds; empty when they can. Beyond a usable key, each table's
// check looks at fields whose form the app itself fixes, so that a record shifted by a
// missing or extra field is recognised.
QString recordProblem(Table table, const QStringList& fields) {
    const auto has = [&](qsizetype i) { return i < fields.size(); };
    if (fields.isEmpty() || fields[0].trimmed().isEmpty()) return QStringLiteral("no key");
    switch (table) {
    case Table::Players:
        // The key is always the first name, a blank and the last name.
        if (has(2) && fields[0] != fields[1] + QLatin1Char(' ') + fields[2])
            return QStringLiteral("the key is not the player's name");
        break;
    case Table::Golfbag:
        if (has(3) && !isNumberOrNull(fields[3]))
            return QStringLiteral("the distance is not a number");
        break;
    case Table::Strokes:
        if (!isWholeNumber(fields[0])) return QStringLiteral("the id is not a whole number");
        if ((has(4) && !isNumberOrNull(fields[4])) || (has(12) && !isNumberOrNull(fields[12])))
            return QStringLiteral("the hole or the distance is not a number");
        break;
    case Table::Rounds:
        // Round keys are the milliseconds of the round's start.
        if (!isWholeNumber(fields[0])) return QStringLiteral("the round key is not a whole number");
        break;
    }
    return QString();
}

} // namespace

const TableInfo& info(Table table) {
    static const QString wide = QStringLiteral("^!_!^");
    static const QString caret = QStringLiteral("^");
    static const TableInfo players =
        makeInfo(QStringLiteral("playersTable"), QStringLiteral("players"), wide,
                 {"name", "firstName", "lastName", "gender", "email", "phone", "hcp"});
    static const TableInfo golfbag =
        makeInfo(QStringLiteral("clubsTable"), QStringLiteral("golfbag"), caret,
                 {"club", "model", "manufacturer", "distance"});
    static const TableInfo strokes =
        makeInfo(QStringLiteral("shotTrackingTable"), QStringLiteral("strokes"), caret,
                 {"id", "timestamp", "roundkey", "course", "hole", "club", "model", "manufacturer",
                  "startTrackingLat", "startTrackingLon", "stopTrackingLat", "stopTrackingLon",
                  "distance", "fairway", "unit", "comment"});
    static const TableInfo rounds =
        makeInfo(QStringLiteral("rounds"), QStringLiteral("rounds"), wide,
                 {"roundkey", "date", "course", "players", "data"});
    switch (table) {
    case Table::Players:
        return players;
    case Table::Golfbag:
        return golfbag;
    case Table::Strokes:
        return strokes;
    case Table::Rounds:
        break;
    }
    return rounds;
}

ApiForm::Fields backupFields(Table table, const QString& username, const QVariantMap& row) {
    const TableInfo& t = info(table);
    ApiForm::Fields fields;
    fields.reserve(t.columns.size() + 1);
    fields.append({QStringLiteral("username"), username});
    for (const QString& column : t.columns)
        fields.append({column, ApiForm::valueText(row.value(column))});
    return ApiForm::compose(t.backupCommand, fields);
}

ApiForm::Fields recoverFields(Table table, const QString& username) {
    return ApiForm::compose(info(table).recoverCommand, {{QStringLiteral("username"), username}});
}

QList<RestoreRecord> readRestoreReply(Table table, const QString& reply) {
    const TableInfo& t = info(table);
    const qsizetype n = t.columns.size();

    QString text = reply;
    text.replace(QStringLiteral("\r\n"), QString());
    text.remove(QLatin1Char('\n'));
    if (text.isEmpty()) return {};

    QStringList pieces = text.split(t.separator);
    // A separator after the last field leaves one blank piece: no field of a record. When
    // that piece would complete the last record it may also be an empty last field; it
    // is one only if every record then passes its check, since a missing field before a
    // final separator lines up the count just the same.
    if (pieces.size() % n == 1 && pieces.last().trimmed().isEmpty()) {
        pieces.removeLast();
    } else if (pieces.size() % n == 0 && pieces.last().isEmpty()) {
        for (qsizetype k = 0; k < pieces.size(); k += n) {
            if (!recordProblem(table, pieces.mid(k, n)).isEmpty()) {
                pieces.removeLast();
                break;
            }
        }
    }

    const qsizetype whole = pieces.size() / n;
    const qsizetype tail = pieces.size() % n;
    QList<QString> problems;
    problems.reserve(whole + 1);
    for (qsizetype k = 0; k < whole; ++k)
        problems.append(recordProblem(table, pieces.mid(k * n, n)));
    if (tail > 0) problems.append(recordProblem(table, pieces.mid(whole * n)));

    // When the pieces are no whole number of records, a field went missing or one too
    // many stands somewhere, and from there on every field sits in the wrong column. The
    // first record that fails its check shows where; the fault may lie in the record
    // before it, so that one is not trusted either. A cut-off end that looks right is
    // only a reply cut short: the records before it stand.
    qsizetype trusted = whole;
    if (tail > 0) {
        qsizetype firstBad = -1;
        for (qsizetype k = 0; k < problems.size() && firstBad < 0; ++k)
            if (!problems[k].isEmpty()) firstBad = k;
        if (firstBad >= 0) trusted = qMax<qsizetype>(0, firstBad - 1);
    }

    QList<RestoreRecord> records;
    records.reserve(whole + 1);
    for (qsizetype k = 0; k < whole; ++k) {
        RestoreRecord record;
        if (k >= trusted) {
            record.skipReason = QStringLiteral("out of step: a field is missing or extra");
        } else if (!problems[k].isEmpty()) {
            record.skipReason = problems[k];
        } else {
            record.values.reserve(n);
            for (qsizetype c = 0; c < n; ++c) {
                const QString& field = pieces[k * n + c];
                if (field == ApiForm::NULL_TEXT && isNeverWritten(table, t.columns[c]))
                    record.values.append(QVariant(QMetaType::fromType<QString>()));
                else
                    record.values.append(field);
            }
        }
        records.append(std::move(record));
    }
    if (tail > 0)
        records.append(
            {{}, QStringLiteral("incomplete record: %1 of %2 fields").arg(tail).arg(n), true});
    return records;
}

QString composeRestoreReply(Table table, const QList<QStringList>& records) {
    const QString& separator = info(table).separator;
    QString text;
    for (const QStringList& record : records)
        for (const QString& field : record)
            text += field + separator;
    return text;
}

} // namespace BackupTables
