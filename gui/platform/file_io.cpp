#include "platform/file_io.h"

#include "platform/failure.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// Codes of the run-time library itself, not of the system.
constexpr int fileNotOpen = 103;
constexpr int fileNotOpenForInput = 104;
constexpr int fileNotOpenForOutput = 105;
constexpr int invalidHandle = 6;
constexpr int readBeyondEnd = 100;
constexpr int diskFull = 101;
constexpr int negativeSeek = 131;

constexpr char endOfText = 0x1A;
constexpr std::size_t textBufferSize = 64 * 1024;

QByteArray osName(const QString &path)
{
    return QFile::encodeName(path);
}

// The folder part of an OS path: "." for a bare name, "/" for a name in the root.
QByteArray folderOf(const QByteArray &osPath)
{
    const qsizetype slash = osPath.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return osPath.left(slash);
}

bool isFolder(const QByteArray &osPath)
{
    struct stat info;
    return ::stat(osPath.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

[[noreturn]] void raise(int code)
{
    throw EInOutError(code);
}
[[noreturn]] void raiseErrno(const QString &path)
{
    raise(inOutCode(errno, path));
}

int openOrRaise(const QString &path, int flags)
{
    const QByteArray name = osName(path);
    int fd;
    do
        fd = ::open(name.constData(), flags | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        raiseErrno(path);
    // A folder opened for reading succeeds on this system but not on the original.
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        raise(inOutCode(EISDIR, path));
    }
    return fd;
}

// Reads up to size bytes, fewer only at the end of the file.
std::size_t readFully(int fd, char *into, std::size_t size, const QString &path)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, into + done, size - done);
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
        const ssize_t put = ::write(fd, from + done, size - done);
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
    if (::fsync(fd) != 0)
        raiseErrno(path);
}

void closeOrRaise(int fd, const QString &path)
{
    // The descriptor is gone even when close reports a failure; never retry it.
    if (::close(fd) != 0 && errno != EINTR)
        raiseErrno(path);
}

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
        std::vector<char> chunk(textBufferSize);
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

// errno of a failed call on `path` -> the code the run-time library reports
// for the same condition on the system the pages were written for:
//   2 missing file, 3 missing folder or unusable name, 4 too many open files,
//   5 access denied, read-only file or file system, a folder in place of a file,
//   6 invalid handle, 101 disk full (a write stored fewer bytes than asked).
// Anything else becomes 1000 + errno, clear of every code the library uses,
// so the message still tells the system's reason apart.
int inOutCode(int errnoValue, const QString &path)
{
    switch (errnoValue) {
    case ENOENT: {
        const QByteArray name = osName(path);
        return !name.isEmpty() && isFolder(folderOf(name)) ? 2 : 3;
    }
    case ENOTDIR:
    case ENAMETOOLONG: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENOTEMPTY: return 5;
    case EBADF: return invalidHandle;
    case ENOSPC:
    case EDQUOT: return diskFull;
    default: return 1000 + errnoValue;
    }
}

bool fileExists(const QString &path)
{
    struct stat info;
    return ::stat(osName(path).constData(), &info) == 0 && !S_ISDIR(info.st_mode);
}

// --- RecordFile ---

RecordFile::~RecordFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void RecordFile::reset(const QString &path)
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    fd_ = openOrRaise(path, O_RDWR);
    path_ = path;
}

void RecordFile::rewrite(const QString &path)
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    fd_ = openOrRaise(path, O_RDWR | O_CREAT | O_TRUNC);
    path_ = path;
}

void RecordFile::close()
{
    if (fd_ < 0)
        return;
    const int fd = std::exchange(fd_, -1);
    closeOrRaise(fd, path_);
}

bool RecordFile::isSameFile(const QString &path) const
{
    struct stat open, named;
    return fd_ >= 0 && ::fstat(fd_, &open) == 0 && ::stat(osName(path).constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

qint64 RecordFile::size() const
{
    if (fd_ < 0)
        raise(fileNotOpen);
    struct stat info;
    if (::fstat(fd_, &info) != 0)
        raiseErrno(path_);
    return info.st_size / recordSize_;
}

qint64 RecordFile::position() const
{
    if (fd_ < 0)
        raise(fileNotOpen);
    const off_t at = ::lseek(fd_, 0, SEEK_CUR);
    if (at < 0)
        raiseErrno(path_);
    return at / recordSize_;
}

void RecordFile::seek(qint64 record)
{
    if (fd_ < 0)
        raise(fileNotOpen);
    if (record < 0 || record > std::numeric_limits<off_t>::max() / recordSize_)
        raise(negativeSeek);
    if (::lseek(fd_, static_cast<off_t>(record * recordSize_), SEEK_SET) < 0)
        raiseErrno(path_);
}

void RecordFile::read(char *record)
{
    if (fd_ < 0)
        raise(fileNotOpen);
    std::vector<char> bytes(static_cast<std::size_t>(recordSize_));
    if (readFully(fd_, bytes.data(), bytes.size(), path_) < bytes.size())
        raise(readBeyondEnd);
    std::memcpy(record, bytes.data(), bytes.size());
}

void RecordFile::write(const char *record)
{
    if (fd_ < 0)
        raise(fileNotOpen);
    writeFully(fd_, record, static_cast<std::size_t>(recordSize_), path_);
}

void RecordFile::sync()
{
    if (fd_ < 0)
        raise(fileNotOpen);
    syncOrRaise(fd_, path_);
}

// --- TextFile ---

TextFile::~TextFile()
{
    closeQuietly();
}

void TextFile::closeQuietly() noexcept
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    mode_ = Mode::Closed;
    buffer_.clear();
    next_ = 0;
    atEnd_ = false;
}

void TextFile::open(const QString &path, Mode mode, int flags)
{
    // What an earlier, failed operation left unwritten is still worth a try.
    if (mode_ == Mode::Output && fd_ >= 0) {
        try {
            flush();
        } catch (const Failure &) {
        }
    }
    closeQuietly();
    if (!path.isEmpty())
        fd_ = openOrRaise(path, flags);
    path_ = path;
    mode_ = mode;
}

void TextFile::reset(const QString &path)
{
    open(path, Mode::Input, O_RDONLY);
}

void TextFile::rewrite(const QString &path)
{
    open(path, Mode::Output, O_WRONLY | O_CREAT | O_TRUNC);
}

void TextFile::append(const QString &path)
{
    open(path, Mode::Output, O_WRONLY | O_APPEND);
}

void TextFile::close()
{
    if (mode_ == Mode::Closed)
        return;
    try {
        if (mode_ == Mode::Output)
            flush();
    } catch (...) {
        closeQuietly();
        throw;
    }
    const int fd = std::exchange(fd_, -1);
    closeQuietly();
    if (fd >= 0)
        closeOrRaise(fd, path_);
}

void TextFile::requireMode(Mode mode) const
{
    if (mode_ == Mode::Closed)
        raise(fileNotOpen);
    if (mode_ != mode)
        raise(mode == Mode::Input ? fileNotOpenForInput : fileNotOpenForOutput);
    if (fd_ < 0)
        raise(invalidHandle);
}

// Makes a byte available at buffer_[next_]; false at the end of the text.
bool TextFile::fill()
{
    requireMode(Mode::Input);
    if (atEnd_)
        return false;
    if (next_ == buffer_.size()) {
        buffer_.resize(textBufferSize);
        buffer_.resize(readFully(fd_, buffer_.data(), textBufferSize, path_));
        next_ = 0;
        if (buffer_.empty()) {
            atEnd_ = true;
            return false;
        }
    }
    if (buffer_[next_] == endOfText) {
        atEnd_ = true;
        return false;
    }
    return true;
}

bool TextFile::eof()
{
    return !fill();
}

std::optional<char> TextFile::readByte()
{
    if (!fill())
        return std::nullopt;
    return buffer_[next_++];
}

QByteArray TextFile::readLine()
{
    QByteArray line;
    while (fill()) {
        const char byte = buffer_[next_++];
        if (byte == '\n')
            break;
        if (byte != '\r')
            line.append(byte);
    }
    return line;
}

void TextFile::write(QByteArrayView bytes)
{
    requireMode(Mode::Output);
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    if (buffer_.size() >= textBufferSize)
        flush();
}

void TextFile::writeLine(QByteArrayView bytes)
{
    write(bytes);
    write("\r\n");
}

void TextFile::flush()
{
    if (buffer_.empty())
        return;
    // What could not be written is dropped, so a later close does not fail twice.
    std::vector<char> pending;
    pending.swap(buffer_);
    writeFully(fd_, pending.data(), pending.size(), path_);
}

void TextFile::sync()
{
    requireMode(Mode::Output);
    flush();
    syncOrRaise(fd_, path_);
}

// --- replacing a file ---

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
