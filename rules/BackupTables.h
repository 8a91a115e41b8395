#pragma once

#include "rules/ApiForm.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <array>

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
    QString selectSql;      // the upload's read of every row
    QString restoreSql;     // insert-or-replace of one record, one bound value per column
};

const TableInfo& info(Table table);

// The upload request of one row as the database gives it (columns by name):
// `cmd`, `username`, then the table's columns in order.
ApiForm::Fields backupFields(Table table, const QString& username, const QVariantMap& row);

// The recover request of a table: `cmd` and `username`.
ApiForm::Fields recoverFields(Table table, const QString& username);

// One record of a recover reply, in reply order: either the values to bind to the
// table's restoreSql, or why it is not written (the screen marks it as failed).
struct RestoreRecord {
    QVariantList values; // one per column, text or null; empty when skipped
    QString skipReason;  // empty when the record is to be written
    // The reply ended inside this record (always the last one): it was cut short, or a
    // field went missing or one too many stands somewhere. Such a reply is not whole.
    bool cutOff = false;
    bool isWritten() const { return skipReason.isEmpty(); }
};

// Reads the reply to a table's recover command. Line breaks carry no meaning and are
// dropped (a carriage return before a line feed with it); the text is split at the
// table's separator; one final separator is allowed. A record with an unusable key, a
// cut-off record, and every record that may have been shifted out of place by a missing
// or extra field are skipped, never written with their fields in the wrong columns.
// An empty reply holds no record.
QList<RestoreRecord> readRestoreReply(Table table, const QString& reply);

// A reply text holding the given records, each field followed by the separator: what
// the API sends back for a table.
QString composeRestoreReply(Table table, const QList<QStringList>& records);

} // namespace BackupTables
