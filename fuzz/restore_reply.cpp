// The reply to a recover command; the input's first byte chooses the table.
#include "FuzzInput.h"

#include "rules/BackupTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    using BackupTables::Table;
    const Table table =
        std::array{Table::Players, Table::Golfbag, Table::Strokes, Table::Rounds}[data[0] % 4];
    const QString reply = fuzzText(data + 1, size - 1);
    const QList<BackupTables::RestoreRecord> records = BackupTables::readRestoreReply(table, reply);
    const qsizetype columns = BackupTables::info(table).columns.size();
    for (const BackupTables::RestoreRecord& record : records) {
        if (record.isWritten())
            FUZZ_CHECK(record.values.size() == columns);
        else
            FUZZ_CHECK(record.values.isEmpty());
    }
    return 0;
}
