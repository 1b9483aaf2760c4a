#include "records/student_record.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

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

QString temporaryPathBeside(const QString &databasePath)
{
    return QFileInfo(databasePath).dir().filePath(QStringLiteral("data.tmp"));
}

} // namespace

QString StudentRecord::listLine() const
{
    return surname.text() + u' ' + firstName.text();
}

void RecordStore::readInto(platform::RecordFile &file)
{
    char bytes[recordSize];
    file.read(bytes);
    std::memcpy(&buffer_, bytes, recordSize);
}

void RecordStore::writeFrom(platform::RecordFile &file) const
{
    char bytes[recordSize];
    std::memcpy(bytes, &buffer_, recordSize);
    file.write(bytes);
}

void RecordStore::AppendRecord(const QString &databasePath)
{
    CloseOnFailure guard(database_);
    if (platform::fileExists(databasePath))
        database_.reset(databasePath);
    else
        database_.rewrite(databasePath);
    database_.seek(database_.size());
    writeFrom(database_);
    database_.close();
}

void RecordStore::ListRecords(const QString &databasePath, QStringList &lines)
{
    CloseOnFailure guard(database_);
    database_.reset(databasePath);
    while (database_.position() < database_.size()) {
        readInto(database_);
        lines.append(buffer_.listLine());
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
    buffer_.schoolClass.assign(schoolClass);
    buffer_.fieldOfStudy.assign(fieldOfStudy);
    buffer_.surname.assign(surname);
    buffer_.firstName.assign(firstName);
    database_.seek(index);
    writeFrom(database_);
    database_.close();
}

void RecordStore::RemoveRecordsByLine(const QString &databasePath, const QString &listLine)
{
    const QString temporaryPath = temporaryPathBeside(databasePath);
    CloseOnFailure databaseGuard(database_);
    database_.reset(databasePath);
    // Emptying "data.tmp" when it is the database itself, under that name or
    // through a link, would destroy the records before they were copied.
    if (database_.isSameFile(temporaryPath))
        throw platform::EInOutError(5);
    CloseOnFailure temporaryGuard(temporary_);
    temporary_.rewrite(temporaryPath);
    try {
        const qint64 count = database_.size();
        for (qint64 i = 0; i < count; ++i) {
            readInto(database_);
            if (buffer_.listLine() != listLine)
                writeFrom(temporary_);
        }
        database_.close();
        temporary_.close();
        platform::replaceFile(temporaryPath, databasePath);
    } catch (const platform::Failure &) {
        // Only the database counts; a half-written copy beside it would just mislead.
        try {
            temporary_.close();
        } catch (const platform::Failure &) {
        }
        QFile::remove(temporaryPath);
        throw;
    }
}

void RecordStore::AppendSentence(const QString &sentencePath, const QString &text)
{
    if (platform::fileExists(sentencePath))
        text_.append(sentencePath);
    else
        text_.rewrite(sentencePath);
    try {
        text_.write(platform::toCp1250(text));
        text_.write("\r\n");
        text_.close();
    } catch (const platform::Failure &) {
        try {
            text_.close();
        } catch (const platform::Failure &) {
        }
        throw;
    }
}

} // namespace records
