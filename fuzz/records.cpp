// The record operations on an arbitrary database file: the listing gives one
// list line per whole record, reading every record agrees with it, and a
// correction, a removal and an append change exactly what they should, as
// computed here from the bytes alone, leaving no other file.

#include "platform/cp1250.h"
#include "platform/failure.h"
#include "records/student_record.h"
#include "scratch_folder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int recordSize = 66;

// A text field's bytes: its length byte says how many, at most its capacity.
QByteArray field(const QByteArray &record, int offset, int capacity)
{
    const int length = std::min<int>(std::uint8_t(record[offset]), capacity);
    return record.mid(offset + 1, length);
}

QByteArray lineOf(const QByteArray &record)
{
    return field(record, 0, 15) + ' ' + field(record, 16, 15);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = scratchFolder() + QStringLiteral("/zaci.dt9");
    putBytes(path, file.constData(), size);
    const qsizetype count = file.size() / recordSize;
    QList<QByteArray> records;
    for (qsizetype i = 0; i < count; ++i)
        records.append(file.mid(i * recordSize, recordSize));

    records::RecordStore store;
    try {
        records::ListedRecords listed;
        store.ListRecords(path, listed);
        if (listed.count() != count)
            std::abort();
        QStringList lines;
        for (qsizetype i = 0; i < count; ++i) {
            lines.append(listed.line(i));
            if (platform::toCp1250(lines[i]) != lineOf(records[i]))
                std::abort();
            store.ReadRecordAt(path, int(i));
            if (store.buffer().listLine() != lines[i])
                std::abort();
        }
        if (count == 0)
            return 0;

        // A correction of the last record keeps its sex and boarding bytes.
        const QByteArray last = records.back();
        store.ReplaceRecordAt(path, int(count - 1), lines[0], QStringLiteral("Jan"), QStringLiteral("4.B"),
                              QStringLiteral("Strojírenství"));
        const QByteArray corrected = bytesOf(path).mid((count - 1) * recordSize, recordSize);
        if (corrected.mid(32, 10) != last.mid(32, 10) || corrected[65] != last[65] ||
            lineOf(corrected) != platform::toCp1250(lines[0]).left(15) + " Jan" || field(corrected, 42, 5) != "4.B" ||
            bytesOf(path).size() != file.size())
            std::abort();
        records.back() = corrected;

        // A removal of the first record's line keeps every other record, in order.
        const QByteArray removed = lineOf(records[0]);
        store.RemoveRecordsByLine(path, platform::fromCp1250(removed));
        QByteArray survivors;
        for (const QByteArray &record : records)
            if (lineOf(record) != removed)
                survivors += record;
        if (bytesOf(path) != survivors)
            std::abort();

        store.AppendRecord(path);
        if (bytesOf(path).size() != survivors.size() + recordSize)
            std::abort();
    } catch (const platform::Failure &) {
        std::abort(); // a regular file in a writable folder
    }
    if (entriesInScratch() != 1)
        std::abort();
    return 0;
}
