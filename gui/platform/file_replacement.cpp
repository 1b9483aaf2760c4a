#include "platform/file_replacement.h"

#include "platform/file_calls.h"
#include "platform/os_calls.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

using namespace io;

namespace {

// The file a path names, links followed; the path itself when that file does not exist yet.
QByteArray resolved(const QByteArray &osPath)
{
    if (char *real = ::realpath(osPath.constData(), nullptr)) {
        QByteArray result(real);
        std::free(real);
        return result;
    }
    return osPath;
}

// One flush of a folder: 0, or the errno of the step that failed. File
// systems that cannot sync a folder at all (EINVAL) have nothing to flush.
int syncFolderOnce(const QByteArray &osFolder)
{
    const int fd = os::open(osFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = os::fsync(fd) != 0 && errno != EINVAL ? errno : 0;
    os::close(fd);
    return error;
}

// A rename is only durable once its folder is on the disk. The rename is done
// and the new content in place either way, so a failure is tried once more
// and then only told: reporting it would tell the user the change failed.
void syncFolder(const QByteArray &osFolder, const QString &target) noexcept
{
    if (syncFolderOnce(osFolder) == 0)
        return;
    if (const int error = syncFolderOnce(osFolder))
        io::warnAfterDone("flush the folder to the disk", error, target);
}

// An existing target must be a regular file that we may write.
// Returns whether it exists, and its permission bits.
bool checkTarget(const QByteArray &osTarget, const QString &target, mode_t &mode)
{
    struct stat info;
    if (os::stat(osTarget.constData(), &info) != 0) {
        if (errno == ENOENT)
            return false;
        raiseErrno(target);
    }
    if (!S_ISREG(info.st_mode))
        raise(inOutCode(S_ISDIR(info.st_mode) ? EISDIR : EACCES, target));
    if (os::access(osTarget.constData(), W_OK) != 0)
        raiseErrno(target);
    mode = info.st_mode & 07777;
    return true;
}

QByteArray randomSuffix()
{
    static std::mt19937_64 generator{std::random_device{}()};
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray suffix(6, '\0');
    for (char &c : suffix)
        c = letters[generator() % (sizeof letters - 1)];
    return suffix;
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

FileReplacement::FileReplacement(const QString &target) : target_(target), osTarget_(resolved(osName(target)))
{
    ignoreFileSizeSignal();
    targetExists_ = checkTarget(osTarget_, target_, targetMode_);
    if (!targetExists_)
        targetMode_ = 0666 & ~currentUmask(); // what creating the file in place would give
    const QByteArray base = osTarget_.mid(osTarget_.lastIndexOf('/') + 1);
    const QByteArray stem = folderOf(osTarget_) + "/." + base + '.';
    for (int attempt = 0; fd_ < 0; ++attempt) {
        QByteArray name = stem + randomSuffix();
        // Private until it is finished: it takes its final permission bits at commit.
        fd_ = os::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ >= 0)
            osTemporary_ = std::move(name);
        else if (errno != EEXIST || attempt == 100)
            raiseErrno(target_);
    }
    struct stat info;
    if (os::fstat(fd_, &info) != 0) {
        const int error = errno;
        discard();
        raise(inOutCode(error, target_));
    }
    device_ = info.st_dev;
    inode_ = info.st_ino;
}

FileReplacement::~FileReplacement()
{
    discard();
}

// Closes and removes the temporary file, if it is still the one we made.
void FileReplacement::discard() noexcept
{
    if (fd_ >= 0) {
        removeIfSame(osTemporary_, fd_);
        os::close(std::exchange(fd_, -1));
    } else if (!osTemporary_.isEmpty()) {
        struct stat info;
        if (os::lstat(osTemporary_.constData(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_)
            os::unlink(osTemporary_.constData());
    }
    osTemporary_.clear();
}

void FileReplacement::write(QByteArrayView bytes)
{
    if (fd_ < 0)
        raise(fileNotOpen);
    if (buffer_.size() + std::size_t(bytes.size()) > bufferSize)
        flush();
    if (std::size_t(bytes.size()) >= bufferSize) {
        writeFully(fd_, bytes.data(), std::size_t(bytes.size()), target_);
        return;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

void FileReplacement::flush()
{
    std::vector<char> pending;
    pending.swap(buffer_);
    writeFully(fd_, pending.data(), pending.size(), target_);
}

void FileReplacement::commit()
{
    if (fd_ < 0)
        raise(fileNotOpen);
    try {
        flush();
        if (os::fchmod(fd_, targetMode_) != 0)
            raiseErrno(target_);
        syncOrRaise(fd_, target_);
        closeOrRaise(std::exchange(fd_, -1), target_);
        if (os::rename(osTemporary_.constData(), osTarget_.constData()) != 0)
            raiseErrno(target_);
    } catch (...) {
        discard();
        throw;
    }
    osTemporary_.clear();
    syncFolder(folderOf(osTarget_), target_);
}

void replaceFile(const MadeFile &finished, const QString &target)
{
    const QByteArray osFinished = osName(finished.path);
    const QByteArray osTarget = resolved(osName(target));
    mode_t mode = 0;
    const bool hadTarget = checkTarget(osTarget, target, mode);

    // Only the file we made, and its mode only through its descriptor: a name
    // pointed elsewhere meanwhile is refused before anything changes.
    const int fd = openMadeOrRaise(finished);
    try {
        // The new content keeps the permissions the user gave the target.
        if (hadTarget && os::fchmod(fd, mode) != 0)
            raiseErrno(target);
        syncOrRaise(fd, finished.path);
    } catch (...) {
        os::close(fd);
        throw;
    }
    if (os::rename(osFinished.constData(), osTarget.constData()) == 0) {
        os::close(fd);
        syncFolder(folderOf(osTarget), target);
        return;
    }
    if (errno != EXDEV) {
        const int error = errno;
        os::close(fd);
        raise(inOutCode(error, target));
    }
    try {
        FileReplacement copy(target);
        std::vector<char> chunk(bufferSize);
        while (const std::size_t got = readFully(fd, chunk.data(), chunk.size(), finished.path))
            copy.write(QByteArrayView(chunk.data(), qsizetype(got)));
        copy.commit();
    } catch (...) {
        os::close(fd);
        throw;
    }
    // The target already holds the new content; a leftover source is only clutter.
    removeIfSame(osFinished, fd);
    os::close(fd);
}

} // namespace platform
