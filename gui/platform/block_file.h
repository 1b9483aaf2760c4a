// Text files streamed through large blocks, for tools that pass files of any
// size through in constant memory, on the checked calls of file_calls.h (and
// so on the seam os_calls.h). Reading follows the text file rules (the text
// ends at the end of the file or at the first 0x1A; an empty name opens a
// reader whose first read fails with the invalid-handle code 6) and every
// failure is an EInOutError with the run-time library's codes.
#pragma once

#include "platform/file_calls.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>

namespace platform {

// A buffer on a page boundary: the kernel copies between the page cache and
// a page-aligned buffer several times faster than into one that is not.
class PageAlignedBuffer {
public:
    explicit PageAlignedBuffer(std::size_t size);
    ~PageAlignedBuffer();
    PageAlignedBuffer(const PageAlignedBuffer &) = delete;
    PageAlignedBuffer &operator=(const PageAlignedBuffer &) = delete;

    char *data() const { return bytes_; }
    std::size_t size() const { return size_; }

private:
    std::size_t size_;
    char *bytes_;
};

class BlockReader {
public:
    BlockReader() = default;
    ~BlockReader();
    BlockReader(const BlockReader &) = delete;
    BlockReader &operator=(const BlockReader &) = delete;

    // Opens an existing file for reading; closes what was open first.
    void open(const QString &path);
    // Opens a file this program made, only while its name still is that file.
    void open(const MadeFile &file);
    void close() noexcept;

    // Up to capacity bytes of text into `into`; 0 at the end of the text.
    std::size_t read(char *into, std::size_t capacity);
    // Up to capacity bytes of the file, 0x1A and what follows it included: for
    // a caller that looks for the end of the text in a pass of its own.
    std::size_t readBytes(char *into, std::size_t capacity);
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
    // A file never closed is abandoned.
    ~BlockWriter();
    BlockWriter(const BlockWriter &) = delete;
    BlockWriter &operator=(const BlockWriter &) = delete;

    // Makes a new, empty file at path. What stood there is unlinked first, so a
    // reader still open on the old file keeps its content and a link planted
    // under the name is replaced, never written through.
    void create(const QString &path);
    // The file made by create: its name may lead elsewhere later.
    const MadeFile &made() const { return made_; }
    // Writes every byte, straight to the file: callers collect large blocks.
    void write(const char *bytes, std::size_t count);
    // A close that fails removes the file: its content may be incomplete.
    void close();
    // Removes the unfinished file (while the name is still ours) and closes it.
    void abandon() noexcept;

private:
    int fd_ = -1;
    QString path_;
    QByteArray osPath_;
    MadeFile made_;
};

// Removes a file this program made, while its name still is that file.
void removeMadeFile(const MadeFile &file) noexcept;

// Told how much of a file has been read; answers false to stop.
using ReadProgress = std::function<bool(qint64 done, qint64 total)>;

// The whole regular file for showing it, every byte as stored (no end-of-text
// rule). A file that cannot be opened raises EFOpenError (a folder, pipe or
// device: access denied); a failed read EInOutError.
// Nothing when progress answered false.
std::optional<QByteArray> readWholeFile(const QString &path, const ReadProgress &progress);
// The same for a file this program made, only while its name still is that
// file; otherwise EInOutError 5 (access denied).
std::optional<QByteArray> readWholeFile(const MadeFile &file, const ReadProgress &progress);

} // namespace platform
