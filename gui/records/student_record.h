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

using Name = ShortText<15>;

// Surname, one space, first name: how every list shows a record and how removal finds it.
QString listLineOf(const Name &surname, const Name &firstName);

struct StudentRecord {
    ShortText<15> surname;
    ShortText<15> firstName;
    ShortText<9> sex;
    ShortText<5> schoolClass;
    ShortText<16> fieldOfStudy;
    std::uint8_t boarding; // 1 lives in the boarding house, 0 does not

    QString listLine() const { return listLineOf(surname, firstName); }
    // The same as the file's bytes.
    bool hasListLine(QByteArrayView line) const;
};

static_assert(std::is_trivially_copyable_v<StudentRecord> && std::is_standard_layout_v<StudentRecord>);
static_assert(alignof(StudentRecord) == 1);
static_assert(sizeof(StudentRecord) == 66);
static_assert(sizeof(Name) == 16 && alignof(Name) == 1);
static_assert(offsetof(StudentRecord, surname) == 0 && offsetof(StudentRecord, firstName) == 16 &&
              offsetof(StudentRecord, sex) == 32 && offsetof(StudentRecord, schoolClass) == 42 &&
              offsetof(StudentRecord, fieldOfStudy) == 48 && offsetof(StudentRecord, boarding) == 65);

// The records one listing read, each as the part of it that a list shows: its
// surname and first-name fields, the first 32 of its 66 bytes, as they were
// read, in file order, whatever happens to the file later. A line is decoded
// only when it is asked for, so a listing is one pass over the file, no
// string per record, and less than half the file's size in memory.
class ListedRecords {
public:
    static constexpr qsizetype namesSize = 2 * sizeof(Name);

    qsizetype count() const { return bytes_.size() / namesSize; }
    // 0 <= i < count()
    QString line(qsizetype i) const
    {
        const char *names = bytes_.constData() + i * namesSize;
        return listLineOf(*reinterpret_cast<const Name *>(names),
                          *reinterpret_cast<const Name *>(names + sizeof(Name)));
    }
    void removeAt(qsizetype i) { bytes_.remove(i * namesSize, namesSize); }
    // No records; the memory stays for the next listing into it.
    void clear() { bytes_.resize(0); }

private:
    friend class RecordStore;
    // Room for `records` more after the last record; memory kept from a far
    // larger listing is given back first.
    char *makeRoom(qsizetype records);
    // Drops every record after the first `records`.
    void truncate(qsizetype records) { bytes_.resize(records * namesSize); }

    QByteArray bytes_;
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
