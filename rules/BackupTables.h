#pragma once

#include "rules/ApiForm.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <array>
#include <functional>

// The four tables that travel to the web API and back: one backup request per row, one
// recover request per table, and the reader of a recover reply.
namespace BackupTables {

enum class Table { Players, Golfbag, Strokes, Rounds };

// The order in which the upload reads the tables.
inline constexpr std::array<Table, 4> UPLOAD_ORDER = {Table::Players, Table::Golfbag,
                                                      Table::Strokes, Table::Rounds};

struct TableInfo {
    QString table;          // the local table
    QString backupCommand;  // `cmd` of one row's upload
    QString recoverCommand; // `cmd` that fetches the table back
    QString separator;      // between the fields of a recover reply
    QStringList columns;    // uploaded and restored, in this order; the first is the key
    // The upload's read of the next rows in storage order: bound values, the last rowid
    // read (0 at first) and the most rows to read; each row carries its rowid as
    // PAGE_ROWID beside the table's columns.
    QString pageSql;
    QString restoreSql; // insert-or-replace of one record, one bound value per column
};

const TableInfo& info(Table table);

inline const QString PAGE_ROWID = QStringLiteral("backupRowid");

// The upload request of one row as the database gives it (columns by name):
// `cmd`, `username`, then the table's columns in order. In the tables whose reply
// separator is "^!_!^", a value never carries "!_!" as a whole "^"-delimited part (a
// name typed before such names were refused, inside a round's text): that part goes with
// U+01C3 for each "!", as the round text writer writes it, since it would otherwise form
// the separator and break the whole restore.
ApiForm::Fields backupFields(Table table, const QString& username, const QVariantMap& row);

// The recover request of a table: `cmd` and `username`.
ApiForm::Fields recoverFields(Table table, const QString& username);

// The longest field a recover reply may hold: far above a round's whole text (some
// 110 kB for four players), so a reply that never ends a field cannot grow the reader.
inline constexpr qsizetype MAX_FIELD_BYTES = 16 * 1024 * 1024;

// Reads the reply to a table's recover command as it arrives, piece by piece, holding no
// more than the field under way. Line breaks carry no meaning and are dropped (a
// carriage return before a line feed with it); the bytes are split at the table's
// separator, then each field is decoded from UTF-8 on its own; one final separator is
// allowed. Each record is checked against what the app itself writes for its table
// (a usable key; the player key is the first name, a blank and the last name; numbers
// where the app writes numbers; a round's data starts with its own key), so that a
// record shifted by a missing or extra field is caught. One such record, or a reply that
// ends inside a record, makes the whole reply unusable: none of it may be written.
class RestoreReader {
public:
    using RecordHandler = std::function<void(QVariantList&& values)>;

    // Each whole, checked record goes to onRecord, its values (text, or null where the
    // app never writes the column) ready to bind to the table's restoreSql.
    explicit RestoreReader(Table table, RecordHandler onRecord = {});

    // The next bytes of the reply. False once the reply is unusable.
    bool feed(QByteArrayView bytes);
    // The reply has ended. False when it is unusable.
    bool finish();

    // Why the reply is unusable; empty while it is not.
    const QString& problem() const { return m_problem; }
    // Whole records read so far.
    qsizetype records() const { return m_records; }

private:
    void take(QByteArrayView bytes);
    void endField();
    bool fail(const QString& problem);

    Table m_table;
    RecordHandler m_onRecord;
    QByteArray m_separator;
    qsizetype m_columns;
    QByteArray m_field; // bytes of the field under way, line breaks dropped
    QStringList m_record;
    bool m_carriageReturn = false; // a "\r" waits for the next byte
    qsizetype m_records = 0;
    QString m_problem;
};

// A whole reply read at once: its records, or why it is unusable (then no records).
struct RestoreReply {
    QList<QVariantList> records;
    QString problem;
};
RestoreReply readRestoreReply(Table table, QByteArrayView reply);

// A reply text holding the given records, each field followed by the separator: what
// the API sends back for a table.
QString composeRestoreReply(Table table, const QList<QStringList>& records);

} // namespace BackupTables
