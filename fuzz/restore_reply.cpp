// The reply to a recover command; the input's first byte chooses the table and the size
// of the pieces in which it arrives.
#include "FuzzInput.h"

#include "rules/BackupTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    using BackupTables::Table;
    const Table table =
        std::array{Table::Players, Table::Golfbag, Table::Strokes, Table::Rounds}[data[0] % 4];
    const qsizetype step = 1 + data[0] / 4;
    const QByteArrayView reply(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const qsizetype columns = BackupTables::info(table).columns.size();
    const BackupTables::RestoreReply whole = BackupTables::readRestoreReply(table, reply);
    FUZZ_CHECK(whole.problem.isEmpty() || whole.records.isEmpty());
    for (const QVariantList& record : whole.records)
        FUZZ_CHECK(record.size() == columns);
    // Arriving in pieces changes nothing.
    QList<QVariantList> pieced;
    BackupTables::RestoreReader reader(table, [&](QVariantList&& v) { pieced.append(v); });
    bool ok = true;
    for (qsizetype at = 0; ok && at < reply.size(); at += step)
        ok = reader.feed(reply.sliced(at, qMin(step, reply.size() - at)));
    ok = ok && reader.finish();
    FUZZ_CHECK(ok == whole.problem.isEmpty());
    if (ok) FUZZ_CHECK(pieced == whole.records);
    return 0;
}
