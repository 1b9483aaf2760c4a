#include "platform/record_file.h"

#include "platform/file_calls.h"
#include "platform/os_calls.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

using namespace io;

namespace {

// One write of exactly `size` bytes at `offset`: a short count is a full disk.
void writeOnceAt(int fd, const char *from, std::size_t size, off_t offset, const QString &path)
{
    ssize_t put;
    do
        put = os::pwrite(fd, from, size, offset);
    while (put < 0 && errno == EINTR);
    if (put < 0)
        raiseErrno(path);
    if (std::size_t(put) != size)
        raise(diskFull);
}

// Puts bytes back after a failed write. A write in place needs no new room,
// and an error may pass, so each piece gets a few tries; what still cannot be
// put back stays as the failure left it. True when all of it went back.
bool restoreAt(int fd, const char *from, std::size_t size, off_t offset) noexcept
{
    std::size_t done = 0;
    for (int failures = 0; done < size && failures < 3;) {
        const ssize_t put = os::pwrite(fd, from + done, size - done, offset + off_t(done));
        if (put > 0)
            done += std::size_t(put);
        else if (put == 0 || errno != EINTR)
            ++failures;
    }
    return done == size;
}

} // namespace

RecordFile::~RecordFile()
{
    if (fd_ >= 0)
        os::close(fd_);
}

void RecordFile::reset(const QString &path)
{
    if (fd_ >= 0)
        os::close(std::exchange(fd_, -1));
    fd_ = openOrRaise(path, O_RDWR);
    path_ = path;
}

bool RecordFile::openOrCreate(const QString &path)
{
    if (fd_ >= 0)
        os::close(std::exchange(fd_, -1));
    bool created = false;
    fd_ = openOrCreateOrRaise(path, O_RDWR, created);
    path_ = path;
    return created;
}

void RecordFile::close()
{
    if (fd_ < 0)
        return;
    const int fd = std::exchange(fd_, -1);
    closeOrRaise(fd, path_);
}

void RecordFile::closeAfterChange() noexcept
{
    if (fd_ >= 0)
        closeAfterDone(std::exchange(fd_, -1), path_);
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

qint64 RecordFile::readRecords(char *into, qint64 count)
{
    if (fd_ < 0)
        raise(fileNotOpen);
    const std::size_t size = std::size_t(count) * std::size_t(recordSize_);
    const std::size_t got = readFully(fd_, into, size, path_);
    const qint64 records = qint64(got) / recordSize_;
    // A partial record at the end is not read: the position stays after the last whole one.
    if (got % std::size_t(recordSize_) != 0 && os::lseek(fd_, -off_t(got % std::size_t(recordSize_)), SEEK_CUR) < 0)
        raiseErrno(path_);
    return records;
}

void RecordFile::overwrite(qint64 record, const char *bytes, const char *previous)
{
    if (fd_ < 0)
        raise(fileNotOpen);
    if (record < 0 || record > std::numeric_limits<off_t>::max() / recordSize_)
        raise(negativeSeek);
    const off_t at = off_t(record * recordSize_);
    try {
        writeOnceAt(fd_, bytes, std::size_t(recordSize_), at, path_);
        syncOrRaise(fd_, path_);
    } catch (...) {
        const bool restored = restoreAt(fd_, previous, std::size_t(recordSize_), at);
        os::fsync(fd_);
        if (!restored)
            raise(diskFull); // the record is neither old nor new: say that the disk took no more
        throw;
    }
}

void RecordFile::append(const char *bytes)
{
    if (fd_ < 0)
        raise(fileNotOpen);
    struct stat info;
    if (os::fstat(fd_, &info) != 0)
        raiseErrno(path_);
    const off_t oldSize = info.st_size;
    const off_t at = oldSize - oldSize % recordSize_;
    // The partial record that the new one overwrites, to put back after a failure.
    std::vector<char> tail(std::size_t(oldSize - at));
    if (!tail.empty()) {
        const ssize_t got = os::pread(fd_, tail.data(), tail.size(), at);
        if (got < 0)
            raiseErrno(path_);
        tail.resize(std::size_t(got));
    }
    try {
        writeOnceAt(fd_, bytes, std::size_t(recordSize_), at, path_);
        syncOrRaise(fd_, path_);
    } catch (...) {
        os::ftruncate(fd_, oldSize);
        restoreAt(fd_, tail.data(), tail.size(), at);
        os::fsync(fd_);
        throw;
    }
}

void RecordFile::removeAndClose() noexcept
{
    if (fd_ < 0)
        return;
    removeIfSame(osName(path_), fd_);
    os::close(std::exchange(fd_, -1));
}

} // namespace platform
