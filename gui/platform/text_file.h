// A text file in bytes of the single-byte code page, read and written through
// 64 KiB buffers with the run-time library's codes (see file_calls.h).
// Reading ends at the end of the file or at the first 0x1A; a line ends at LF
// or CR LF and a lone CR is dropped. Every line written ends with CR LF.
// Opening the handle again closes what it held first; text still buffered
// from an operation that failed before writing it goes out then, once, and a
// failure to write it is raised there rather than lost.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace platform {

class TextFile {
public:
    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile &) = delete;
    TextFile &operator=(const TextFile &) = delete;

    // Opens an existing file for reading. An empty name opens a reader with
    // no file behind it, whose first read fails with the invalid-handle code 6.
    void reset(const QString &path);
    // Creates the file, or empties the one there, for writing.
    void rewrite(const QString &path);
    // Opens an existing file for writing after its content.
    void append(const QString &path);
    // Opens the file for writing after its content, creating it when there is none.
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
    bool isOpen() const { return mode_ != Mode::Closed; }

    bool eof();
    // The next byte, or nothing at the end of the text.
    std::optional<char> readByte();
    // The next line without its break; empty at the end of the text.
    QByteArray readLine();

    void write(QByteArrayView bytes);
    void writeLine(QByteArrayView bytes);
    void sync();

private:
    enum class Mode { Closed, Input, Output };
    void open(const QString &path, Mode mode, int flags, bool mayCreate = false);
    void requireMode(Mode mode) const;
    bool fill();
    void flush();
    void closeQuietly() noexcept;

    Mode mode_ = Mode::Closed;
    int fd_ = -1; // -1 while open: a handle with no file behind it
    QString path_;
    std::vector<char> buffer_;
    std::size_t next_ = 0; // input: next unread byte of buffer_
    bool atEnd_ = false;   // input: end of file or 0x1A reached
    off_t openedSize_ = 0; // output: the file's size when opened
    bool created_ = false; // output: the opening made the file
};

} // namespace platform
