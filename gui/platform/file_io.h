// The run-time library's file input/output: files of fixed-size records and
// text files read and written line by line. Every failure is an EInOutError
// with the library's code (see inOutCode), and ends the operation at the
// failing step. Opening a handle again closes what it held first, so a handle
// that an earlier failure left open never leaks.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

namespace platform {

// The code the run-time library reports for errno of a failed call on path.
int inOutCode(int errnoValue, const QString &path);

// True when something other than a folder exists at path.
bool fileExists(const QString &path);

// A file of records of one size. Sizes and positions count whole records;
// bytes after the last whole record are never read.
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

// A text file in bytes of the single-byte code page. Reading ends at the end
// of the file or at the first 0x1A; a line ends at LF or CR LF and a lone CR
// is dropped. Every line written ends with CR LF.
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
    // Writes what is still buffered, then closes; the handle is closed even when that fails.
    void close();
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
    void open(const QString &path, Mode mode, int flags);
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
};

// Puts the finished file in the target's place in one step, so that the
// target is at every moment either its old or its new content. The finished
// file is flushed to the disk first and takes the target's permissions; one
// on another file system is copied into the target's folder before the
// rename. A target that is a symbolic link has the file it points to replaced.
// On failure the target is untouched and the finished file stays where it was.
void replaceFile(const QString &finished, const QString &target);

} // namespace platform
