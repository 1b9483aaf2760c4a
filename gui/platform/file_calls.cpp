#include "platform/file_calls.h"

#include "platform/failure.h"
#include "platform/os_calls.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool isFolder(const QByteArray &osPath)
{
    struct stat info;
    return os::stat(osPath.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

// errno of a failed call on `path` -> the code the run-time library reports
// for the same condition on the system the pages were written for:
//   2 missing file, 3 missing folder or unusable name, 4 too many open files,
//   5 access denied, read-only file or file system, a folder, device or pipe
//     in place of a file,
//   6 invalid handle, 101 disk full (no room, over the quota or the file-size
//   limit, or a write that stored fewer bytes than asked).
// Anything else becomes 1000 + errno, clear of every code the library uses,
// so the message still tells the system's reason apart.
int inOutCode(int errnoValue, const QString &path)
{
    switch (errnoValue) {
    case ENOENT: {
        const QByteArray name = io::osName(path);
        return !name.isEmpty() && isFolder(io::folderOf(name)) ? 2 : 3;
    }
    case ENOTDIR:
    case ENAMETOOLONG: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENXIO:
    case ENOTEMPTY: return 5;
    case EBADF: return io::invalidHandle;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return io::diskFull;
    default: return 1000 + errnoValue;
    }
}

namespace io {

QByteArray osName(const QString &path)
{
    return QFile::encodeName(path);
}

QByteArray folderOf(const QByteArray &osPath)
{
    const qsizetype slash = osPath.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return osPath.left(slash);
}

void raise(int code)
{
    throw EInOutError(code);
}

void raiseErrno(const QString &path)
{
    raise(inOutCode(errno, path));
}

namespace {

// The descriptor, or -1 with errno set; anything but a regular file is EACCES.
int openRegular(const QByteArray &name, int flags)
{
    int fd;
    do
        fd = os::open(name.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    // A folder opened for reading succeeds on this system but not on the
    // original; a device or pipe is no file of records or text either.
    struct stat info {};
    const bool known = os::fstat(fd, &info) == 0;
    if (!known || !S_ISREG(info.st_mode)) {
        const int error = known ? EACCES : errno;
        if (flags & O_EXCL)
            removeIfSame(name, fd); // ours, just made
        os::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

} // namespace

int openOrRaise(const QString &path, int flags)
{
    if ((flags & O_ACCMODE) != O_RDONLY)
        ignoreFileSizeSignal();
    const int fd = openRegular(osName(path), flags);
    if (fd < 0)
        raiseErrno(path);
    return fd;
}

int openOrCreateOrRaise(const QString &path, int flags, bool &created)
{
    if ((flags & O_ACCMODE) != O_RDONLY)
        ignoreFileSizeSignal();
    const QByteArray name = osName(path);
    // Open, else create exclusively: each step fails only when the other one
    // would have succeeded, so a file made or removed meanwhile is met by the next try.
    for (int attempt = 0; attempt < 10; ++attempt) {
        int fd = openRegular(name, flags);
        if (fd >= 0) {
            created = false;
            return fd;
        }
        if (errno != ENOENT)
            break;
        fd = openRegular(name, flags | O_CREAT | O_EXCL);
        if (fd >= 0) {
            created = true;
            return fd;
        }
        if (errno != EEXIST)
            break;
    }
    // Still there and still missing: a link to a file yet to be made, which a plain create makes.
    if (errno == EEXIST) {
        const int fd = openRegular(name, flags | O_CREAT);
        if (fd >= 0) {
            created = true;
            return fd;
        }
    }
    raiseErrno(path);
}

int openMadeOrRaise(const MadeFile &file)
{
    const int fd = openRegular(osName(file.path), O_RDONLY | O_NOFOLLOW);
    if (fd < 0)
        raise(inOutCode(errno == ELOOP ? EACCES : errno, file.path));
    try {
        if (identityOf(fd, file.path) != file.identity)
            raise(inOutCode(EACCES, file.path));
    } catch (...) {
        os::close(fd);
        throw;
    }
    return fd;
}

FileIdentity identityOf(int fd, const QString &path)
{
    struct stat info {};
    if (os::fstat(fd, &info) != 0)
        raiseErrno(path);
    return {info.st_dev, info.st_ino};
}

void removeIfSame(const QByteArray &osPath, int fd) noexcept
{
    struct stat open, named;
    if (os::fstat(fd, &open) == 0 && os::lstat(osPath.constData(), &named) == 0 && open.st_dev == named.st_dev &&
        open.st_ino == named.st_ino)
        os::unlink(osPath.constData());
}

void ignoreFileSizeSignal()
{
    static const bool ignored = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)ignored;
}

std::size_t readFully(int fd, char *into, std::size_t size, const QString &path)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = os::read(fd, into + done, size - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            raiseErrno(path);
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void writeFully(int fd, const char *from, std::size_t size, const QString &path)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = os::write(fd, from + done, size - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            raiseErrno(path);
        }
        if (put == 0)
            raise(diskFull);
        done += static_cast<std::size_t>(put);
    }
}

void syncOrRaise(int fd, const QString &path)
{
    if (os::fsync(fd) != 0)
        raiseErrno(path);
}

void closeOrRaise(int fd, const QString &path)
{
    // The descriptor is gone even when close reports a failure; never retry it.
    if (os::close(fd) != 0 && errno != EINTR)
        raiseErrno(path);
}

void warnAfterDone(const char *step, int error, const QString &path) noexcept
{
    std::fprintf(stderr, "%s: %s (the change is in place): %s\n", osName(path).constData(), step, std::strerror(error));
}

void closeAfterDone(int fd, const QString &path) noexcept
{
    if (os::close(fd) != 0 && errno != EINTR)
        warnAfterDone("close", errno, path);
}

} // namespace io
} // namespace platform
