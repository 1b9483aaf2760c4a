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
    // Creates the file, or empties the one there, for reading and writing.
    void rewrite(const QString &path);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    // True when path names the open file (the same file under any name).
    bool isSameFile(const QString &path) const;

    qint64 size() const;
    qint64 position() const;
    // A negative record fails with 131; beyond the end is allowed, reading there fails with 100.
    void seek(qint64 record);
    // Exactly one record; fewer bytes left in the file fail with 100 and leave `record` as it was.
    void read(char *record);
    void write(const char *record);
    // Forces the written records onto the disk.
    void sync();

private:
    int recordSize_;
    int fd_ = -1;
    QString path_;
};

} // namespace platform
