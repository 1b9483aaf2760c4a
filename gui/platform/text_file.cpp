/*
 * Collects bytes in memory and appends them to a file once bufferSize is reached, or at sync() or
 * close(). The destructor and closeQuietly() drop unwritten bytes, so close() must be called to
 * keep them.
 */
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

TextFile::~TextFile()
{
    closeQuietly();
}

void TextFile::closeQuietly() noexcept
{
    if (fd_ >= 0)
        os::close(fd_);
    fd_ = -1;
    open_ = false;
    buffer_.clear();
}

void TextFile::appendOrCreate(const QString &path)
{
    if (open_ && !buffer_.empty())
        close();
    closeQuietly();
    created_ = false;
    openedSize_ = 0;
    if (!path.isEmpty()) {
        const int fd = openOrCreateOrRaise(path, O_WRONLY | O_APPEND, created_);
        struct stat info;
        if (os::fstat(fd, &info) != 0) {
            // The code is saved first, since the calls below may change errno.
            const int error = errno;
            if (created_)
                removeIfSame(osName(path), fd);
            os::close(fd);
            raise(inOutCode(error, path));
        }
        fd_ = fd;
        openedSize_ = info.st_size;
    }
    // Set only once nothing more can fail, so a raised error leaves the handle closed.
    path_ = path;
    open_ = true;
}

void TextFile::abandon() noexcept
{
    if (fd_ >= 0) {
        // Both ways back need the descriptor, so they come before closeQuietly(). A file opened at
        // 100 bytes and grown to 140 is cut to 100.
        if (created_)
            removeIfSame(osName(path_), fd_);
        else
            os::ftruncate(fd_, openedSize_);
    }
    closeQuietly();
}

void TextFile::close()
{
    if (!open_)
        return;
    try {
        flush();
    } catch (...) {
        closeQuietly();
        throw;
    }
    // Taking the descriptor out keeps closeQuietly() from closing it too, and the object is
    // already closed if closeOrRaise() raises.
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

void TextFile::requireOpen() const
{
    if (!open_)
        raise(fileNotOpen);
    if (fd_ < 0)
        raise(invalidHandle);
}

void TextFile::write(QByteArrayView bytes)
{
    requireOpen();
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    if (buffer_.size() >= bufferSize)
        flush();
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
    requireOpen();
    flush();
    syncOrRaise(fd_, path_);
}

} // namespace platform
