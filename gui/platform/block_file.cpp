/*
 * Moves file contents through raw descriptors in blocks, for reading, for writing and for loading
 * a file whole. A reader holds one descriptor plus an end flag that, once set, makes further reads
 * return 0 until the next open or close. A writer goes from create through any number of writes to
 * close; if close is not reached, its destructor removes the file. The file's identity, recorded
 * at creation, lets later calls tell whether the name still leads to that same file.
 */
#include "platform/block_file.h"

#include "platform/failure.h"
#include "platform/file_calls.h"
#include "platform/os_calls.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <utility>

namespace platform {

namespace {

constexpr char endOfText = 0x1A;
constexpr std::size_t wholeFileBlock = 1024 * 1024;
constexpr std::align_val_t pageAlignment{4096};

qint64 sizeOf(int fd)
{
    struct stat info {};
    return os::fstat(fd, &info) == 0 ? qint64(info.st_size) : -1;
}

} // namespace

// A size of 0 still allocates one byte, while size() reports 0.
PageAlignedBuffer::PageAlignedBuffer(std::size_t size)
    : size_(size), bytes_(static_cast<char *>(::operator new(size ? size : 1, pageAlignment)))
{
}

PageAlignedBuffer::~PageAlignedBuffer()
{
    ::operator delete(bytes_, pageAlignment);
}

// --- BlockReader ---

BlockReader::~BlockReader()
{
    close();
}

void BlockReader::close() noexcept
{
    if (fd_ >= 0)
        os::close(fd_);
    fd_ = -1;
    open_ = false;
    atEnd_ = false;
    size_ = -1;
}

void BlockReader::open(const QString &path)
{
    close();
    path_ = path;
    // Set before the descriptor exists: with an empty path fd_ stays -1, so the first read raises
    // invalidHandle instead of fileNotOpen.
    open_ = true;
    if (path.isEmpty())
        return;
    fd_ = io::openOrRaise(path, O_RDONLY);
    size_ = sizeOf(fd_);
}

void BlockReader::open(const MadeFile &file)
{
    close();
    path_ = file.path;
    open_ = true;
    fd_ = io::openMadeOrRaise(file);
    size_ = sizeOf(fd_);
}

std::size_t BlockReader::readBytes(char *into, std::size_t capacity)
{
    if (!open_)
        io::raise(io::fileNotOpen);
    if (fd_ < 0)
        io::raise(io::invalidHandle);
    if (atEnd_ || capacity == 0)
        return 0;
    const std::size_t got = io::readFully(fd_, into, capacity, path_);
    // A short count means the file has ended, so the next call returns 0 without reading again.
    if (got < capacity)
        atEnd_ = true;
    return got;
}

std::size_t BlockReader::read(char *into, std::size_t capacity)
{
    const std::size_t got = readBytes(into, capacity);
    // If the block holds "ab", 0x1A, "cd", this returns 2 and the next call returns 0; the bytes
    // after the mark stay in the buffer but are not counted.
    if (const void *stop = std::memchr(into, endOfText, got)) {
        atEnd_ = true;
        return static_cast<std::size_t>(static_cast<const char *>(stop) - into);
    }
    return got;
}

// --- BlockWriter ---

BlockWriter::~BlockWriter()
{
    abandon();
}

void BlockWriter::create(const QString &path)
{
    abandon();
    path_ = path;
    osPath_ = io::osName(path);
    // A missing file is fine here; any other failure to unlink stops before the O_EXCL open below,
    // which needs the name to be free.
    if (os::unlink(osPath_.constData()) != 0 && errno != ENOENT)
        io::raiseErrno(path);
    fd_ = io::openOrRaise(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
    try {
        made_ = {path, io::identityOf(fd_, path)};
    } catch (...) {
        abandon();
        throw;
    }
}

void BlockWriter::write(const char *bytes, std::size_t count)
{
    if (fd_ < 0)
        io::raise(io::fileNotOpen);
    io::writeFully(fd_, bytes, count, path_);
}

void BlockWriter::close()
{
    if (fd_ < 0)
        return;
    // Given up before the close, so that after a failure the destructor's abandon() does not close
    // the same descriptor twice.
    const int fd = std::exchange(fd_, -1);
    try {
        io::closeOrRaise(fd, path_);
    } catch (...) {
        os::unlink(osPath_.constData()); // what it holds may not all be on the disk
        throw;
    }
}

void BlockWriter::abandon() noexcept
{
    if (fd_ < 0)
        return;
    // Done while the descriptor is still open, since the comparison needs it.
    io::removeIfSame(osPath_, fd_);
    os::close(std::exchange(fd_, -1));
}

void removeMadeFile(const MadeFile &file) noexcept
{
    // lstat looks at the name itself, so a symbolic link put there does not match, even if it
    // points to the made file.
    const QByteArray name = io::osName(file.path);
    struct stat info {};
    if (os::lstat(name.constData(), &info) == 0 && FileIdentity{info.st_dev, info.st_ino} == file.identity)
        os::unlink(name.constData());
}

// --- whole files ---

namespace {

struct Closer {
    int fd;
    ~Closer() { os::close(fd); }
};

// Through a page-aligned block, appended from there: much faster than
// reading into the byte array's own storage.
std::optional<QByteArray> readAll(int fd, qint64 size, const QString &path, const ReadProgress &progress)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(size));
    const PageAlignedBuffer block(wholeFileBlock);
    qint64 done = 0;
    for (;;) {
        // Asked before every read, the final empty one included: a file of 2.5 MiB reports 0, 1, 2
        // and 2.5 MiB done.
        if (!progress(done, size))
            return std::nullopt;
        const std::size_t got = io::readFully(fd, block.data(), wholeFileBlock, path);
        if (got == 0)
            break;
        bytes.append(block.data(), qsizetype(got));
        done += qint64(got);
    }
    return bytes;
}

} // namespace

std::optional<QByteArray> readWholeFile(const QString &path, const ReadProgress &progress)
{
    // Only a regular file, and never waiting on a pipe or device: anything
    // else is refused as access denied.
    int fd;
    do
        fd = os::open(io::osName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        throw EFOpenError::forPath(path, errno);
    const Closer closer{fd};
    struct stat info {};
    // Checks the opened descriptor, not the path, so the file tested is the one read.
    if (os::fstat(fd, &info) != 0)
        throw EFOpenError::forPath(path, errno);
    if (!S_ISREG(info.st_mode))
        throw EFOpenError::forPath(path, EACCES);
    return readAll(fd, info.st_size, path, progress);
}

std::optional<QByteArray> readWholeFile(const MadeFile &file, const ReadProgress &progress)
{
    const Closer closer{io::openMadeOrRaise(file)};
    return readAll(closer.fd, sizeOf(closer.fd), file.path, progress);
}

} // namespace platform
