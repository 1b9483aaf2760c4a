#include "records/student_record.h"

#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

namespace records {

namespace {

// Closes a shared handle when an operation fails part way, so no file stays
// open between two user actions; the failure being reported is the first one.
class CloseOnFailure {
public:
    explicit CloseOnFailure(platform::RecordFile &file) : file_(file) {}
    ~CloseOnFailure()
    {
        try {
            file_.close();
        } catch (const platform::Failure &) {
        }
    }

private:
    platform::RecordFile &file_;
};

const StudentRecord &recordAt(const std::vector<char> &block, qint64 i)
{
    static_assert(alignof(StudentRecord) == 1);
    return *reinterpret_cast<const StudentRecord *>(block.data() + i * RecordStore::recordSize);
}

// The list line as the file's bytes. A line with a character no record can
// hold (outside the code page) matches no record.
std::optional<QByteArray> encodedLine(const QString &listLine)
{
    QByteArray bytes = platform::toCp1250(listLine);
    if (platform::fromCp1250(bytes) != listLine)
        return std::nullopt;
    return bytes;
}

} // namespace

QString StudentRecord::listLine() const
{
    // Decoded in one piece.
    char bytes[sizeof surname.chars + 1 + sizeof firstName.chars];
    const QByteArrayView first = surname.view(), second = firstName.view();
    std::memcpy(bytes, first.data(), std::size_t(first.size()));
    bytes[first.size()] = ' ';
    std::memcpy(bytes + first.size() + 1, second.data(), std::size_t(second.size()));
    return platform::fromCp1250(QByteArrayView(bytes, first.size() + 1 + second.size()));
}

bool StudentRecord::hasListLine(QByteArrayView line) const
{
    const QByteArrayView first = surname.view(), second = firstName.view();
    return line.size() == first.size() + 1 + second.size() && line.startsWith(first) && line[first.size()] == ' ' &&
           line.endsWith(second);
}

namespace {

// A length byte and the longest list line.
constexpr qsizetype longestEntry = 1 + 15 + 1 + 15;
// A name is copied as its 15 bytes and the byte after them, a copy of a
// fixed size that compiles to one load and store: the last line may write one
// byte past its room, which the next line or the final size covers.
constexpr qsizetype nameCopy = 16, copySlack = 1;

} // namespace

QString ListedRecords::line(qsizetype i) const
{
    const qsizetype at = positionOf(i);
    return platform::fromCp1250(QByteArrayView(lines_.constData() + at + 1, std::uint8_t(lines_[at])));
}

qsizetype ListedRecords::positionOf(qsizetype i) const
{
    qsizetype at = every64th_[std::size_t(i / 64)];
    for (qsizetype skipped = i / 64 * 64; skipped < i; ++skipped)
        at += 1 + std::uint8_t(lines_[at]);
    return at;
}

void ListedRecords::removeAt(qsizetype i)
{
    const qsizetype at = positionOf(i);
    lines_.remove(at, 1 + std::uint8_t(lines_[at]));
    --count_;
    // The lines after it move up a place: their group starts are found again.
    every64th_.resize(std::size_t(i / 64 + 1));
    qsizetype position = at;
    for (qsizetype j = i; j < count_; ++j) {
        if (j % 64 == 0 && j != i)
            every64th_.push_back(position);
        position += 1 + std::uint8_t(lines_[position]);
    }
    every64th_.resize(std::size_t((count_ + 63) / 64));
}

void ListedRecords::clear()
{
    lines_.resize(0);
    every64th_.clear();
    count_ = 0;
}

void ListedRecords::reserveFor(qsizetype records)
{
    const qsizetype wanted = lines_.size() + records * longestEntry + copySlack;
    if (count_ == 0 && lines_.capacity() > wanted + wanted / 4)
        lines_ = QByteArray();
    // Exactly: growing in steps would double the memory of a large listing.
    // Room for the longest lines costs nothing where shorter ones leave it untouched.
    lines_.reserve(wanted);
    every64th_.reserve(std::size_t((count_ + records + 63) / 64));
}

void ListedRecords::append(const StudentRecord *records, qsizetype count)
{
    qsizetype size = lines_.size();
    lines_.resize(size + count * longestEntry + copySlack);
    char *const out = lines_.data();
    for (qsizetype i = 0; i < count; ++i, ++count_) {
        if (count_ % 64 == 0)
            every64th_.push_back(size);
        const auto *record = reinterpret_cast<const char *>(&records[i]);
        const qsizetype first = records[i].surname.view().size(), second = records[i].firstName.view().size();
        out[size] = char(first + 1 + second);
        std::memcpy(out + size + 1, record + offsetof(StudentRecord, surname.chars), nameCopy);
        out[size + 1 + first] = ' ';
        std::memcpy(out + size + 2 + first, record + offsetof(StudentRecord, firstName.chars), nameCopy);
        size += 2 + first + second;
    }
    lines_.resize(size);
}

void RecordStore::readInto(platform::RecordFile &file)
{
    char bytes[recordSize];
    file.read(bytes);
    std::memcpy(&buffer_, bytes, recordSize);
}

void RecordStore::AppendRecord(const QString &databasePath)
{
    CloseOnFailure guard(database_);
    const bool created = database_.openOrCreate(databasePath);
    char bytes[recordSize];
    std::memcpy(bytes, &buffer_, recordSize);
    try {
        database_.append(bytes);
    } catch (const platform::Failure &) {
        if (created)
            database_.removeAndClose(); // the user had no file here: leave none
        throw;
    }
    database_.closeAfterChange();
}

void RecordStore::ListRecords(const QString &databasePath, ListedRecords &records)
{
    CloseOnFailure guard(database_);
    database_.reset(databasePath);
    const qint64 total = database_.size();
    records.reserveFor(total);
    block_.resize(std::size_t(recordsPerRead * recordSize));
    // A failure part way keeps the lines of the records read before it.
    for (qint64 done = 0; done < total;) {
        const qint64 count = database_.readRecords(block_.data(), std::min(recordsPerRead, total - done));
        if (count == 0)
            break; // the file shrank meanwhile
        records.append(&recordAt(block_, 0), count);
        std::memcpy(&buffer_, &recordAt(block_, count - 1), recordSize);
        done += count;
    }
    database_.close();
}

void RecordStore::ReadRecordAt(const QString &databasePath, int index)
{
    CloseOnFailure guard(database_);
    database_.reset(databasePath);
    database_.seek(index);
    readInto(database_);
    database_.close();
}

void RecordStore::ReplaceRecordAt(const QString &databasePath, int index, const QString &surname,
                                  const QString &firstName, const QString &schoolClass, const QString &fieldOfStudy)
{
    CloseOnFailure guard(database_);
    database_.reset(databasePath);
    database_.seek(index);
    readInto(database_);
    char previous[recordSize];
    std::memcpy(previous, &buffer_, recordSize);
    buffer_.schoolClass.assign(schoolClass);
    buffer_.fieldOfStudy.assign(fieldOfStudy);
    buffer_.surname.assign(surname);
    buffer_.firstName.assign(firstName);
    char bytes[recordSize];
    std::memcpy(bytes, &buffer_, recordSize);
    database_.overwrite(index, bytes, previous);
    database_.closeAfterChange();
}

void RecordStore::RemoveRecordsByLine(const QString &databasePath, const QString &listLine)
{
    CloseOnFailure guard(database_);
    database_.reset(databasePath);
    const qint64 total = database_.size();
    platform::FileReplacement survivors(databasePath);
    const std::optional<QByteArray> line = encodedLine(listLine);
    block_.resize(std::size_t(recordsPerRead * recordSize));
    for (qint64 done = 0; done < total;) {
        const qint64 count = database_.readRecords(block_.data(), std::min(recordsPerRead, total - done));
        if (count == 0)
            throw platform::EInOutError(platform::io::readBeyondEnd); // the file shrank meanwhile
        // The buffer holds the last record read, as every read does.
        std::memcpy(&buffer_, &recordAt(block_, count - 1), recordSize);
        // The survivors move to the front of the block, which goes out in one piece.
        qint64 kept = 0;
        for (qint64 i = 0; i < count; ++i) {
            if (line && recordAt(block_, i).hasListLine(*line))
                continue;
            if (kept != i)
                std::memcpy(block_.data() + kept * recordSize, block_.data() + i * recordSize, recordSize);
            ++kept;
        }
        survivors.write(QByteArrayView(block_.data(), kept * recordSize));
        done += count;
    }
    database_.close();
    survivors.commit();
}

void RecordStore::AppendSentence(const QString &sentencePath, const QString &text)
{
    text_.appendOrCreate(sentencePath);
    try {
        text_.write(platform::toCp1250(text));
        text_.write("\r\n");
        text_.sync();
    } catch (const platform::Failure &) {
        text_.abandon(); // the file as it was before this save
        throw;
    }
    text_.closeAfterSync();
}

} // namespace records
