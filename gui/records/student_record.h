// Student records: the record type, the record buffer and the file operations
// of the sentence compiler and database pages.
//
// How data flows: a page fills fields of the one record buffer (RecordStore::
// buffer()) and calls an operation with the file's path as the user chose it.
// Every operation reads records into that buffer and writes records from it,
// so a field nobody set keeps what the last record read or stored held; the
// correction relies on this to write sex and boarding back unchanged. The
// database file is a bare sequence of 66-byte records; its record count is
// its size divided by 66, the remainder ignored. The sentence file is plain
// Windows-1250 text. Every failure is a platform::EInOutError that the
// calling page reports.
#pragma once

#include "platform/cp1250.h"
#include "platform/failure.h"
#include "platform/file_io.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <vector>

namespace records {

// A length byte followed by Capacity bytes of Windows-1250 text.
template <int Capacity> struct ShortText {
    std::uint8_t length;
    char chars[Capacity];

    // A length byte above the capacity (only a foreign file holds one) reads as the capacity.
    QByteArrayView view() const { return QByteArrayView(chars, length < Capacity ? length : Capacity); }
    QByteArray bytes() const { return view().toByteArray(); }
    QString text() const { return platform::fromCp1250(bytes()); }
    // Cut silently to the capacity; the bytes after the text are zeros.
    void assign(QStringView text)
    {
        const QByteArray encoded = platform::toCp1250(text).left(Capacity);
        length = static_cast<std::uint8_t>(encoded.size());
        std::fill(std::begin(chars), std::end(chars), '\0');
        std::copy(encoded.begin(), encoded.end(), chars);
    }
};

struct StudentRecord {
    ShortText<15> surname;
    ShortText<15> firstName;
    ShortText<9> sex;
    ShortText<5> schoolClass;
    ShortText<16> fieldOfStudy;
    std::uint8_t boarding; // 1 lives in the boarding house, 0 does not

    // Surname, one space, first name: how every list shows the record and how removal finds it.
    QString listLine() const;
    // The same as the file's bytes.
    bool hasListLine(QByteArrayView line) const;
};

static_assert(std::is_trivially_copyable_v<StudentRecord> && std::is_standard_layout_v<StudentRecord>);
static_assert(alignof(StudentRecord) == 1);
static_assert(sizeof(StudentRecord) == 66);
static_assert(offsetof(StudentRecord, surname) == 0 && offsetof(StudentRecord, firstName) == 16 &&
              offsetof(StudentRecord, sex) == 32 && offsetof(StudentRecord, schoolClass) == 42 &&
              offsetof(StudentRecord, fieldOfStudy) == 48 && offsetof(StudentRecord, boarding) == 65);

// The records one listing read, each as its list line's bytes, in file order,
// as they were read, whatever happens to the file later. A line is decoded
// only when it is asked for, so a listing is one pass over the file, no string
// per record, and about a fifth of the file's size in memory.
class ListedRecords {
public:
    qsizetype count() const { return count_; }
    // 0 <= i < count()
    QString line(qsizetype i) const;
    void removeAt(qsizetype i);
    // No records; the memory stays for the next listing into it.
    void clear();

private:
    friend class RecordStore;
    // Room for `records` more lines; memory kept from a far larger listing is given back first.
    void reserveFor(qsizetype records);
    // Adds the list lines of `count` records that lie one after another.
    void append(const StudentRecord *records, qsizetype count);
    // Where line i's length byte is.
    qsizetype positionOf(qsizetype i) const;

    // Each line as a length byte and its bytes, one after another, and where
    // every 64th line starts: a line is found by skipping at most 63 others.
    QByteArray lines_;
    std::vector<qsizetype> every64th_;
    qsizetype count_ = 0;
};

// The record buffer and the file handles, one per program run.
class RecordStore {
public:
    static constexpr int recordSize = sizeof(StudentRecord);
    // Records per read of a listing or removal: reads of about 1 MiB.
    static constexpr qint64 recordsPerRead = 16384;

    StudentRecord &buffer() { return buffer_; }
    const StudentRecord &buffer() const { return buffer_; }

    // The buffer becomes the last record; a partial record at the end is overwritten.
    void AppendRecord(const QString &databasePath);
    // Adds every record of the file after those `records` holds, which it does
    // not empty first. A failure part way keeps the records read before it.
    void ListRecords(const QString &databasePath, ListedRecords &records);
    void ReadRecordAt(const QString &databasePath, int index);
    // Rewrites record `index` with the four texts; its sex and boarding stay.
    void ReplaceRecordAt(const QString &databasePath, int index, const QString &surname, const QString &firstName,
                         const QString &schoolClass, const QString &fieldOfStudy);
    // Removes every record whose list line is exactly `listLine`. The survivors are
    // written to a temporary file of our own beside the database, which then
    // replaces it in one step: after a failure the database is as it was and
    // no temporary file is left.
    void RemoveRecordsByLine(const QString &databasePath, const QString &listLine);
    // Appends the text and CR LF, creating the file if needed.
    void AppendSentence(const QString &sentencePath, const QString &text);
    //
    // The three operations that write into the user's file in place (append,
    // correction, sentence) write and flush in one step and, after a failure,
    // put back what the file held: it is always exactly old or exactly new.
    // Once the bytes are on the disk nothing is reported as a failure, so a
    // failure always means that the file is as it was.

private:
    void readInto(platform::RecordFile &file);

    StudentRecord buffer_{};
    std::vector<char> block_; // the records of one read of a listing or removal
    platform::RecordFile database_{recordSize};
    platform::TextFile text_;
};

} // namespace records
