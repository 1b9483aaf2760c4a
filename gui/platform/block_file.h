// Text files streamed through large blocks, for tools that pass files of any
// size through in constant memory. Reading follows the text file rules of
// file_io.h (the text ends at the end of the file or at the first 0x1A; an
// empty name opens a reader whose first read fails with the invalid-handle
// code 6) and every failure is an EInOutError with the same codes.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>

namespace platform {

class BlockReader {
public:
    BlockReader() = default;
    ~BlockReader();
    BlockReader(const BlockReader &) = delete;
    BlockReader &operator=(const BlockReader &) = delete;

    // Opens an existing file for reading; closes what was open first.
    void open(const QString &path);
    void close() noexcept;

    // Up to capacity bytes of text into `into`; 0 at the end of the text.
    std::size_t read(char *into, std::size_t capacity);
    // The file's size when it has one (a regular file), else -1: for progress only.
    qint64 size() const { return size_; }

private:
    int fd_ = -1;
    bool open_ = false;
    bool atEnd_ = false;
    qint64 size_ = -1;
    QString path_;
};

class BlockWriter {
public:
    BlockWriter() = default;
    // Closes without reporting: a failure has already ended the operation.
    ~BlockWriter();
    BlockWriter(const BlockWriter &) = delete;
    BlockWriter &operator=(const BlockWriter &) = delete;

    // Makes a new, empty file at path. What stood there is unlinked first, so a
    // reader still open on the old file keeps its content and a link planted
    // under the name is replaced, never written through.
    void create(const QString &path);
    // Writes every byte, straight to the file: callers collect large blocks.
    void write(const char *bytes, std::size_t count);
    void close();

private:
    int fd_ = -1;
    QString path_;
};

// Removes a file; a file that is not there counts as removed.
bool removeFile(const QString &path) noexcept;

// Told how much of a file has been read; answers false to stop.
using ReadProgress = std::function<bool(qint64 done, qint64 total)>;

// The whole file for showing it, every byte as stored (no end-of-text rule).
// A file that cannot be opened raises EFOpenError; a failed read EInOutError.
// Nothing when progress answered false.
std::optional<QByteArray> readWholeFile(const QString &path, const ReadProgress &progress);

} // namespace platform
