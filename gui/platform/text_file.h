// A text file in bytes of the single-byte code page, appended to through a
// 64 KiB buffer with the run-time library's codes (see file_calls.h): the
// sentence file's writer. (Text is read through block_file.h.) Opening the
// handle again closes what it held first; text still buffered from an
// operation that failed before writing it goes out then, once, and a failure
// to write it is raised there rather than lost.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <sys/types.h>
#include <vector>

namespace platform {

class TextFile {
public:
    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile &) = delete;
    TextFile &operator=(const TextFile &) = delete;

    // Opens the file for writing after its content, creating it when there is
    // none. An empty name opens a handle with no file behind it, whose first
    // write fails with the invalid-handle code 6.
    void appendOrCreate(const QString &path);
    // After a failure: drops what is buffered, gives the file back the size it
    // had when opened for writing (removing it if the opening created it) and
    // closes. Raises nothing.
    void abandon() noexcept;
    // Writes what is still buffered, then closes; the handle is closed even when that fails.
    void close();
    // Closes after a sync that put everything written on the disk: a failing
    // close takes nothing back and is only told on standard error. Raises nothing.
    void closeAfterSync() noexcept;

    void write(QByteArrayView bytes);
    void sync();

private:
    void requireOpen() const;
    void flush();
    void closeQuietly() noexcept;

    bool open_ = false;
    int fd_ = -1; // -1 while open: a handle with no file behind it
    QString path_;
    std::vector<char> buffer_;
    off_t openedSize_ = 0; // the file's size when opened
    bool created_ = false; // the opening made the file
};

} // namespace platform
