#include "platform/file_replacement.h"

#include "platform/file_calls.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

using namespace io;

namespace {

// A rename is only durable once its folder is on the disk. File systems that
// cannot sync a folder still renamed the file, so a failure here is no failure.
void syncFolder(const QByteArray &osFolder)
{
    const int fd = ::open(osFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void syncPath(const QString &path)
{
    const int fd = openOrRaise(path, O_RDONLY);
    try {
        syncOrRaise(fd, path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    closeOrRaise(fd, path);
}

// Copies a file into a new hidden file in the target's folder; returns its OS name.
QByteArray copyBeside(const QString &source, const QByteArray &osTarget, mode_t mode)
{
    const QString targetPath = QFile::decodeName(osTarget);
    const QByteArray base = osTarget.mid(osTarget.lastIndexOf('/') + 1);
    QByteArray copy = folderOf(osTarget) + "/." + base + ".XXXXXX";
    int out = ::mkostemp(copy.data(), O_CLOEXEC);
    if (out < 0)
        raiseErrno(targetPath);
    int in = -1;
    try {
        in = openOrRaise(source, O_RDONLY);
        std::vector<char> chunk(bufferSize);
        while (const std::size_t got = readFully(in, chunk.data(), chunk.size(), source))
            writeFully(out, chunk.data(), got, targetPath);
        ::close(std::exchange(in, -1));
        ::fchmod(out, mode);
        syncOrRaise(out, targetPath);
        closeOrRaise(std::exchange(out, -1), targetPath);
    } catch (...) {
        if (in >= 0)
            ::close(in);
        if (out >= 0)
            ::close(out);
        ::unlink(copy.constData());
        throw;
    }
    return copy;
}

} // namespace

void replaceFile(const QString &finished, const QString &target)
{
    QByteArray osTarget = osName(target);
    if (char *resolved = ::realpath(osTarget.constData(), nullptr)) {
        osTarget = resolved;
        std::free(resolved);
    }
    syncPath(finished);
    // The new content keeps the permissions the user gave the target.
    struct stat old;
    const bool hadTarget = ::stat(osTarget.constData(), &old) == 0 && S_ISREG(old.st_mode);
    if (hadTarget)
        ::chmod(osName(finished).constData(), old.st_mode & 07777);

    if (::rename(osName(finished).constData(), osTarget.constData()) == 0) {
        syncFolder(folderOf(osTarget));
        return;
    }
    if (errno != EXDEV)
        raiseErrno(target);

    struct stat source;
    mode_t mode = 0644;
    if (hadTarget)
        mode = old.st_mode & 07777;
    else if (::stat(osName(finished).constData(), &source) == 0)
        mode = source.st_mode & 07777;
    const QByteArray copy = copyBeside(finished, osTarget, mode);
    if (::rename(copy.constData(), osTarget.constData()) != 0) {
        const int failure = errno;
        ::unlink(copy.constData());
        raise(inOutCode(failure, target));
    }
    syncFolder(folderOf(osTarget));
    // The target already holds the new content; a leftover source is only clutter.
    ::unlink(osName(finished).constData());
}
} // namespace platform
