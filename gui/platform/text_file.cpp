#include "platform/text_file.h"

#include "platform/failure.h"
#include "platform/file_calls.h"
#include "platform/os_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

using namespace io;

namespace {

constexpr char endOfText = 0x1A;

} // namespace

TextFile::~TextFile()
{
    closeQuietly();
}

void TextFile::closeQuietly() noexcept
{
    if (fd_ >= 0)
        os::close(fd_);
    fd_ = -1;
    mode_ = Mode::Closed;
    buffer_.clear();
    next_ = 0;
    atEnd_ = false;
}

void TextFile::open(const QString &path, Mode mode, int flags, bool mayCreate)
{
    if (mode_ == Mode::Output && !buffer_.empty())
        close();
    closeQuietly();
    created_ = false;
    openedSize_ = 0;
    if (!path.isEmpty()) {
        const int fd = mayCreate ? openOrCreateOrRaise(path, flags, created_) : openOrRaise(path, flags);
        struct stat info;
        if (mode == Mode::Output && os::fstat(fd, &info) != 0) {
            const int error = errno;
            if (created_)
                removeIfSame(osName(path), fd);
            os::close(fd);
            raise(inOutCode(error, path));
        }
        fd_ = fd;
        if (mode == Mode::Output)
            openedSize_ = info.st_size;
    }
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

void TextFile::appendOrCreate(const QString &path)
{
    open(path, Mode::Output, O_WRONLY | O_APPEND, true);
}

void TextFile::abandon() noexcept
{
    if (mode_ == Mode::Output && fd_ >= 0) {
        if (created_)
            removeIfSame(osName(path_), fd_);
        else
            os::ftruncate(fd_, openedSize_);
    }
    closeQuietly();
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

void TextFile::closeAfterSync() noexcept
{
    const int fd = std::exchange(fd_, -1);
    const QString path = path_;
    closeQuietly();
    if (fd >= 0)
        closeAfterDone(fd, path);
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
        buffer_.resize(bufferSize);
        buffer_.resize(readFully(fd_, buffer_.data(), bufferSize, path_));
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
    if (buffer_.size() >= bufferSize)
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

} // namespace platform
