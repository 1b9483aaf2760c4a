#include "platform/record_file.h"

#include "platform/file_calls.h"
#include "platform/os_calls.h"

#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

using namespace io;

RecordFile::~RecordFile()
{
    if (fd_ >= 0)
        os::close(fd_);
}

void RecordFile::reset(const QString &path)
{
    if (fd_ >= 0) {
        os::close(fd_);
        fd_ = -1;
    }
    fd_ = openOrRaise(path, O_RDWR);
    path_ = path;
}

void RecordFile::rewrite(const QString &path)
{
    if (fd_ >= 0) {
        os::close(fd_);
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
    return fd_ >= 0 && os::fstat(fd_, &open) == 0 && os::stat(osName(path).constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

qint64 RecordFile::size() const
{
    if (fd_ < 0)
        raise(fileNotOpen);
    struct stat info;
    if (os::fstat(fd_, &info) != 0)
        raiseErrno(path_);
    return info.st_size / recordSize_;
}

qint64 RecordFile::position() const
{
    if (fd_ < 0)
        raise(fileNotOpen);
    const off_t at = os::lseek(fd_, 0, SEEK_CUR);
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
    if (os::lseek(fd_, static_cast<off_t>(record * recordSize_), SEEK_SET) < 0)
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

} // namespace platform
