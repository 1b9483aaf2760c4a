// The seam between the run-time file layer and the system: every system call
// that the record files, text files, whole-file replacement and the settings
// file make, and the picture loader's open, goes through these thin wrappers
// (file_calls.h has the checked forms that raise EInOutError), which behave
// exactly like the calls they are named after (same arguments, same results,
// errno set on failure; no retry, no flag added).
//
// Tests use the fault injector below to make the Nth call fail as a full or
// broken disk would, and read the log of calls to see what reached the system
// and in which order. Outside tests nothing arms it, and each call costs one
// test of a flag more than the bare call. Single-threaded, like the program.
#pragma once

#include <cstddef>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace platform::os {

int open(const char *path, int flags, mode_t mode = 0);
ssize_t read(int fd, void *into, std::size_t size);
ssize_t pread(int fd, void *into, std::size_t size, off_t offset);
ssize_t write(int fd, const void *from, std::size_t size);
ssize_t pwrite(int fd, const void *from, std::size_t size, off_t offset);
off_t lseek(int fd, off_t offset, int whence);
int fstat(int fd, struct stat *info);
int stat(const char *path, struct stat *info);
int lstat(const char *path, struct stat *info);
int ftruncate(int fd, off_t size);
int fchmod(int fd, mode_t mode);
int fsync(int fd);
int close(int fd);
int rename(const char *from, const char *to);
int unlink(const char *path);
int access(const char *path, int mode);

// Only for tests.
namespace faults {

enum class Call { Open, Read, Write, Lseek, Fstat, Stat, Ftruncate, Fchmod, Fsync, Close, Rename, Unlink, Access };

const char *nameOf(Call call);

struct Entry {
    Call call;
    std::string path; // the path named, or the one the descriptor was opened with
    bool failed;      // the call returned a failure (injected or real)
    bool injected;    // the failure, or the short write, was the injector's
};

// The nth call from now (counting from 1, calls of every kind) fails with
// `error` without reaching the system. A failed close still closes the
// descriptor, as the system's own close does.
void failCall(int nth, int error);
// The nth write from now (write or pwrite) stores only the first half of its
// bytes and reports that count; the write after it fails with `error`.
void shortWrite(int nth, int error);
// From the nth call from now on, every call of kind `call` fails with
// `error`: a disk that stays broken, for what is tried again after a failure.
void failEvery(Call call, int nth, int error);
// Whether the armed fault has happened.
bool fired();
// Logs every call from now on, without a fault.
void record();
// No fault, no log.
void reset();
// The calls made since the last arming, oldest first.
const std::vector<Entry> &log();

} // namespace faults
} // namespace platform::os
