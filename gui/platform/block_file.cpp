#include "platform/block_file.h"

#include "platform/failure.h"
#include "platform/file_io.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

constexpr int invalidHandle = 6;
constexpr int diskFull = 101;
constexpr char endOfText = 0x1A;
constexpr std::size_t wholeFileBlock = 1024 * 1024;

[[noreturn]] void raiseErrno(const QString &path)
{
    throw EInOutError(inOutCode(errno, path));
}

// The system calls of this unit, each retried when a signal interrupts it.
int openFile(const QByteArray &name, int flags)
{
    int fd;
    do
        fd = ::open(name.constData(), flags | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

ssize_t readSome(int fd, char *into, std::size_t size)
{
    ssize_t got;
    do
        got = ::read(fd, into, size);
    while (got < 0 && errno == EINTR);
    return got;
}

// Fills as much of `into` as the file has left; fewer bytes only at its end.
// -1 with errno on failure.
ssize_t readFully(int fd, char *into, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = readSome(fd, into + done, size - done);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

struct FileKind {
    bool folder = false;
    qint64 size = -1; // -1: no size (a pipe or device)
};

FileKind kindOf(int fd)
{
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return {};
    return {S_ISDIR(info.st_mode), S_ISREG(info.st_mode) ? qint64(info.st_size) : -1};
}

} // namespace

// --- BlockReader ---

BlockReader::~BlockReader()
{
    close();
}

void BlockReader::close() noexcept
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    open_ = false;
    atEnd_ = false;
    size_ = -1;
}

void BlockReader::open(const QString &path)
{
    close();
    path_ = path;
    open_ = true;
    if (path.isEmpty())
        return;
    const int fd = openFile(QFile::encodeName(path), O_RDONLY);
    if (fd < 0)
        raiseErrno(path);
    const FileKind kind = kindOf(fd);
    if (kind.folder) {
        ::close(fd);
        throw EInOutError(inOutCode(EISDIR, path));
    }
    fd_ = fd;
    size_ = kind.size;
}

std::size_t BlockReader::read(char *into, std::size_t capacity)
{
    if (!open_)
        throw EInOutError(103);
    if (fd_ < 0)
        throw EInOutError(invalidHandle);
    if (atEnd_ || capacity == 0)
        return 0;
    const ssize_t got = readFully(fd_, into, capacity);
    if (got < 0)
        raiseErrno(path_);
    const auto count = static_cast<std::size_t>(got);
    if (count < capacity)
        atEnd_ = true;
    if (const void *stop = std::memchr(into, endOfText, count)) {
        atEnd_ = true;
        return static_cast<std::size_t>(static_cast<const char *>(stop) - into);
    }
    return count;
}

// --- BlockWriter ---

BlockWriter::~BlockWriter()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void BlockWriter::create(const QString &path)
{
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
    path_ = path;
    const QByteArray name = QFile::encodeName(path);
    if (::unlink(name.constData()) != 0 && errno != ENOENT)
        raiseErrno(path);
    const int fd = openFile(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (fd < 0)
        raiseErrno(path);
    fd_ = fd;
}

void BlockWriter::write(const char *bytes, std::size_t count)
{
    if (fd_ < 0)
        throw EInOutError(103);
    while (count > 0) {
        const ssize_t put = ::write(fd_, bytes, count);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            raiseErrno(path_);
        }
        if (put == 0)
            throw EInOutError(diskFull);
        bytes += put;
        count -= static_cast<std::size_t>(put);
    }
}

void BlockWriter::close()
{
    if (fd_ < 0)
        return;
    // The descriptor is gone even when close reports a failure; never retry it.
    if (::close(std::exchange(fd_, -1)) != 0 && errno != EINTR)
        raiseErrno(path_);
}

bool removeFile(const QString &path) noexcept
{
    return ::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT;
}

// --- whole files ---

std::optional<QByteArray> readWholeFile(const QString &path, const ReadProgress &progress)
{
    const int fd = openFile(QFile::encodeName(path), O_RDONLY);
    if (fd < 0)
        throw EFOpenError::forPath(path, errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    const FileKind kind = kindOf(fd);
    if (kind.folder)
        throw EFOpenError::forPath(path, EISDIR);

    // Read through a page-aligned block, which the kernel fills several times
    // faster than the byte array's own storage, and append from there.
    QByteArray bytes;
    if (kind.size > 0)
        bytes.reserve(kind.size);
    constexpr std::align_val_t pageAlignment{4096};
    const std::unique_ptr<char, void (*)(char *)> block(
        static_cast<char *>(::operator new(wholeFileBlock, pageAlignment)),
        [](char *p) { ::operator delete(p, pageAlignment); });
    qint64 done = 0;
    for (;;) {
        if (!progress(done, kind.size))
            return std::nullopt;
        const ssize_t got = readFully(fd, block.get(), wholeFileBlock);
        if (got < 0)
            raiseErrno(path);
        if (got == 0)
            break;
        bytes.append(block.get(), got);
        done += got;
    }
    return bytes;
}

} // namespace platform
