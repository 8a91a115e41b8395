#include "rules/BackupTables.h"

#include "rules/NumberText.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>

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
            QStringLiteral("SELECT rowid AS %1, * FROM %2 WHERE rowid > ? ORDER BY rowid LIMIT ?")
                .arg(PAGE_ROWID, table),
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

const QString ROUND_TEXT_START = QStringLiteral("roundkey^");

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
        // Round keys are the milliseconds of the round's start, and a round's text
        // begins with its key, labelled as every value of it is.
        if (!isWholeNumber(fields[0])) return QStringLiteral("the round key is not a whole number");
        if (has(4) && fields[4] != ROUND_TEXT_START + fields[0] &&
            !fields[4].startsWith(ROUND_TEXT_START + fields[0] + QLatin1Char('^')))
            return QStringLiteral("the round text is not that round's");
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

namespace {
// As the round text writer does it: U+01C3 for each "!", alike to the eye.
QString withoutSeparator(QString value) {
    static const QString part = QStringLiteral("!_!");
    static const QString standIn = QStringLiteral("\u01C3_\u01C3");
    if (!value.contains(part)) return value;
    QStringList parts = value.split(QLatin1Char('^'));
    for (QString& p : parts)
        if (p == part) p = standIn;
    return parts.join(QLatin1Char('^'));
}
} // namespace

ApiForm::Fields backupFields(Table table, const QString& username, const QVariantMap& row) {
    const TableInfo& t = info(table);
    const bool guarded = t.separator.size() > 1;
    ApiForm::Fields fields;
    fields.reserve(t.columns.size() + 1);
    fields.append({QStringLiteral("username"), username});
    for (const QString& column : t.columns) {
        const QString value = ApiForm::valueText(row.value(column));
        fields.append({column, guarded ? withoutSeparator(value) : value});
    }
    return ApiForm::compose(t.backupCommand, fields);
}

ApiForm::Fields recoverFields(Table table, const QString& username) {
    return ApiForm::compose(info(table).recoverCommand, {{QStringLiteral("username"), username}});
}

RestoreReader::RestoreReader(Table table, RecordHandler onRecord)
    : m_table(table), m_onRecord(std::move(onRecord)), m_separator(info(table).separator.toUtf8()),
      m_columns(info(table).columns.size()) {}

bool RestoreReader::fail(const QString& problem) {
    if (m_problem.isEmpty()) m_problem = problem;
    m_field.clear();
    m_record.clear();
    return false;
}

// The separator's bytes are ASCII, so no UTF-8 sequence holds them: a field split off at
// them is whole and decodes on its own.
void RestoreReader::endField() {
    m_record.append(QString::fromUtf8(m_field));
    m_field.clear();
    if (m_record.size() < m_columns) return;
    const QString problem = recordProblem(m_table, m_record);
    if (!problem.isEmpty()) {
        fail(QStringLiteral("record %1 is out of step: %2").arg(m_records + 1).arg(problem));
        return;
    }
    const QStringList& columns = info(m_table).columns;
    QVariantList values;
    values.reserve(m_columns);
    for (qsizetype c = 0; c < m_columns; ++c) {
        if (m_record[c] == ApiForm::NULL_TEXT && isNeverWritten(m_table, columns[c]))
            values.append(QVariant(QMetaType::fromType<QString>()));
        else
            values.append(std::move(m_record[c]));
    }
    m_record.clear();
    ++m_records;
    if (m_onRecord) m_onRecord(std::move(values));
}

// Bytes free of line breaks, split at the separator; one may begin in the field held from
// the bytes before. A search for the whole separator, rather than a look at every byte.
void RestoreReader::take(QByteArrayView bytes) {
    const qsizetype k = m_separator.size();
    // A field the separator ends is a text, an empty one too, as the bytes it came from
    // are; only one cut off at the reply's end may have none.
    const auto endAtSeparator = [this] {
        if (m_field.isNull()) m_field = QByteArray("", 0);
        endField();
    };
    qsizetype pos = 0;
    if (k > 1 && !m_field.isEmpty()) {
        const qsizetype tail = std::min(m_field.size(), k - 1);
        QByteArray joint = m_field.right(tail);
        joint.append(bytes.first(std::min(bytes.size(), k - 1)));
        const qsizetype at = joint.indexOf(m_separator);
        if (at >= 0 && at < tail) {
            m_field.chop(tail - at);
            pos = at + k - tail;
            endAtSeparator();
        }
    }
    for (qsizetype at; m_problem.isEmpty() && (at = bytes.indexOf(m_separator, pos)) >= 0;
         pos = at + k) {
        m_field.append(bytes.sliced(pos, at - pos));
        endAtSeparator();
    }
    if (m_problem.isEmpty()) m_field.append(bytes.sliced(pos));
}

bool RestoreReader::feed(QByteArrayView bytes) {
    if (!m_problem.isEmpty()) return false;
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    // The next line feed and carriage return at or after pos, found again once passed.
    qsizetype lf = -1;
    qsizetype cr = -1;
    const auto next = [&](char c, qsizetype& at, qsizetype pos) {
        if (at >= pos) return;
        const void* found = std::memchr(data + pos, c, size_t(size - pos));
        at = found ? static_cast<const char*>(found) - data : size;
    };
    for (qsizetype pos = 0; pos < size && m_problem.isEmpty();) {
        if (m_carriageReturn) { // held at the byte just before this one
            m_carriageReturn = false;
            if (data[pos] == '\n')
                ++pos;
            else
                take("\r");
            continue;
        }
        next('\n', lf, pos);
        next('\r', cr, pos);
        const qsizetype lineBreak = std::min(lf, cr);
        take(bytes.sliced(pos, lineBreak - pos));
        if (lineBreak == size) break;
        m_carriageReturn = data[lineBreak] == '\r';
        pos = lineBreak + 1;
    }
    if (!m_problem.isEmpty()) return false;
    if (m_field.size() > MAX_FIELD_BYTES)
        return fail(QStringLiteral("a field longer than %1 bytes").arg(MAX_FIELD_BYTES));
    return true;
}

bool RestoreReader::finish() {
    if (!m_problem.isEmpty()) return false;
    if (m_carriageReturn) m_field.append('\r');
    m_carriageReturn = false;
    // After a final separator only blanks may follow.
    if (m_record.isEmpty() && QString::fromUtf8(m_field).trimmed().isEmpty()) {
        m_field.clear();
        return true;
    }
    endField();
    if (!m_problem.isEmpty()) return false;
    if (!m_record.isEmpty())
        return fail(QStringLiteral("the reply ends inside record %1: %2 of %3 fields")
                        .arg(m_records + 1)
                        .arg(m_record.size())
                        .arg(m_columns));
    return true;
}

RestoreReply readRestoreReply(Table table, QByteArrayView reply) {
    RestoreReply out;
    RestoreReader reader(table, [&](QVariantList&& values) { out.records.append(values); });
    if (!reader.feed(reply) || !reader.finish()) {
        out.records.clear();
        out.problem = reader.problem();
    }
    return out;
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
