// A file of fixed-size records, read and written through the run-time
// library's codes (see file_calls.h). Every failure is an EInOutError and ends
// the operation at the failing step. Opening the handle again closes what it
// held first, so a handle that an earlier failure left open never leaks.
#pragma once

#include <QString>

namespace platform {

// Sizes and positions count whole records; bytes after the last whole record are never read.
class RecordFile {
public:
    explicit RecordFile(int recordSize) : recordSize_(recordSize) {}
    ~RecordFile();
    RecordFile(const RecordFile &) = delete;
    RecordFile &operator=(const RecordFile &) = delete;

    // Opens an existing file for reading and writing.
    void reset(const QString &path);
    // Opens the file for reading and writing, keeping its content, or creates
    // it empty when there is none; true when this call created it.
    bool openOrCreate(const QString &path);
    void close();
    // Closes after an overwrite or append that is done: its bytes are on the
    // disk, so a failing close takes nothing back and is only told on
    // standard error. Raises nothing.
    void closeAfterChange() noexcept;
    bool isOpen() const { return fd_ >= 0; }

    qint64 size() const;
    // A negative record fails with 131; beyond the end is allowed, reading there fails with 100.
    void seek(qint64 record);
    // Exactly one record; fewer bytes left in the file fail with 100 and leave `record` as it was.
    void read(char *record);

    // Up to `count` whole records from the position on, in as few reads as the
    // system allows; returns how many were read.
    qint64 readRecords(char *into, qint64 count);
    // Record `record` becomes `bytes`, written in one call and flushed to the
    // disk. When that fails or stores fewer bytes, `previous` (what the record
    // held) is written back before the failure is raised; when it cannot be
    // written back either, the failure is a full disk (101).
    void overwrite(qint64 record, const char *bytes, const char *previous);
    // Writes one record after the last whole one, over a partial record that
    // may end the file, in one call, and flushes it to the disk. After a
    // failure the file has its old size and bytes again.
    void append(const char *bytes);
    // Removes the file's name, if it still names the open file, and closes it;
    // for undoing a creation after a failure. Raises nothing.
    void removeAndClose() noexcept;

private:
    int recordSize_;
    int fd_ = -1;
    QString path_;
};

} // namespace platform
