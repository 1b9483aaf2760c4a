/*
 * Forwards file calls to the system and can make chosen ones fail while logging them. As long as
 * the one shared Injector is inactive, a wrapper only tests its flag and makes the bare call. Once
 * armed, a wrapper asks mustFail, which counts the call and sets errno for a failure, then makes
 * the real call or returns -1, and passes the result through logged. Open and close maintain a
 * table of paths, from which calls on a descriptor get the path they are logged with.
 */
#include "platform/os_calls.h"

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <unistd.h>

namespace platform::os {

namespace faults {
namespace {

struct Injector {
    bool active = false; // logging, and maybe a fault armed
    int failAt = 0;      // 0: no call fails
    int shortAt = 0;     // 0: no write is cut short
    int everyFrom = 0;   // 0: no kind of call keeps failing
    Call every = Call::Open;
    int error = 0;
    // Both counters go up before they are compared, so the first call after arming is number 1.
    int calls = 0;
    int writes = 0;
    bool failNextWrite = false;
    bool fired = false;
    bool firedLogged = false; // the log marks the entry of the fault
    std::vector<Entry> log;
    std::map<int, std::string> paths; // open descriptors and the paths they were opened with
};

Injector &injector()
{
    static Injector state;
    return state;
}

void arm(int failAt, int shortAt, int error)
{
    Injector &state = injector();
    // Replacing the whole state restarts the counts, empties the log and forgets the paths of
    // descriptors already open.
    state = Injector{};
    state.active = true;
    state.failAt = failAt;
    state.shortAt = shortAt;
    state.error = error;
}

// Returns a copy, so a log entry keeps its path after close drops it from the table. A descriptor
// opened before arming is not in the table and is named by its number.
std::string pathOf(int fd)
{
    const auto &paths = injector().paths;
    const auto found = paths.find(fd);
    return found == paths.end() ? std::to_string(fd) : found->second;
}

// Before a call: true when it is to fail now, with errno set.
bool mustFail(Call call)
{
    Injector &state = injector();
    ++state.calls;
    const bool isWrite = call == Call::Write;
    if (isWrite)
        ++state.writes;
    bool fail = state.failAt != 0 && state.calls == state.failAt;
    // everyFrom counts calls of all kinds: with 3 and Fsync, the sequence open, fsync, write,
    // fsync fails only at the fourth call.
    fail = fail || (state.everyFrom != 0 && state.calls >= state.everyFrom && call == state.every);
    if (isWrite && state.failNextWrite) {
        state.failNextWrite = false;
        fail = true;
    }
    if (fail) {
        state.fired = true;
        errno = state.error;
    }
    return fail;
}

// A write to cut short now: the count of bytes to store instead.
bool cutShort(std::size_t &size)
{
    Injector &state = injector();
    // Relies on mustFail having counted this write already. With shortAt 1 and 10 bytes, the first
    // write gets size 5 and sets failNextWrite; mustFail then fails the next write and clears the
    // flag.
    if (state.shortAt == 0 || state.writes != state.shortAt || state.failNextWrite || state.fired)
        return false;
    state.fired = true;
    state.failNextWrite = true;
    size /= 2;
    return true;
}

// Takes a negative result as failure and returns it unchanged. Its arguments, mustFail and the
// real call among them, are evaluated before the body runs, so fired is up to date here. The first
// entry after fired turns true is the one marked as injected.
template <typename Result> Result logged(Call call, std::string path, Result result)
{
    Injector &state = injector();
    const bool injected = state.fired && !state.firedLogged;
    state.firedLogged = state.firedLogged || injected;
    state.log.push_back({call, std::move(path), result < 0, injected});
    return result;
}

} // namespace

const char *nameOf(Call call)
{
    // There is no default case, so a compiler that checks switches can report a Call added without
    // a name.
    switch (call) {
    case Call::Open: return "open";
    case Call::Read: return "read";
    case Call::Write: return "write";
    case Call::Lseek: return "lseek";
    case Call::Fstat: return "fstat";
    case Call::Stat: return "stat";
    case Call::Ftruncate: return "ftruncate";
    case Call::Fchmod: return "fchmod";
    case Call::Fsync: return "fsync";
    case Call::Close: return "close";
    case Call::Rename: return "rename";
    case Call::Unlink: return "unlink";
    case Call::Access: return "access";
    }
    return "?";
}

void failCall(int nth, int error)
{
    arm(nth, 0, error);
}

void shortWrite(int nth, int error)
{
    arm(0, nth, error);
}

void failEvery(Call call, int nth, int error)
{
    // arm clears the whole state, so the two fields below must be set after it.
    arm(0, 0, error);
    injector().everyFrom = nth;
    injector().every = call;
}

bool fired()
{
    return injector().fired;
}

void record()
{
    arm(0, 0, 0);
}

void reset()
{
    injector() = Injector{};
}

// The reference is to the live log: later calls add to it, and arming or reset empties it, so a
// caller that wants to keep it must copy it.
const std::vector<Entry> &log()
{
    return injector().log;
}

} // namespace faults

using faults::Call;
using faults::injector;
using faults::logged;
using faults::mustFail;
using faults::pathOf;

// Each wrapper: the bare call unless a test armed the injector; then the
// call may fail or be cut short, and is logged.

int open(const char *path, int flags, mode_t mode)
{
    // The leading :: reaches the system's function; without it the name would mean this wrapper,
    // which would call itself.
    if (!injector().active)
        return ::open(path, flags, mode);
    const int fd = mustFail(Call::Open) ? -1 : ::open(path, flags, mode);
    // A number the system hands out again gets its new path here.
    if (fd >= 0)
        injector().paths[fd] = path;
    return logged(Call::Open, path, fd);
}

ssize_t read(int fd, void *into, std::size_t size)
{
    if (!injector().active)
        return ::read(fd, into, size);
    return logged(Call::Read, pathOf(fd), mustFail(Call::Read) ? -1 : ::read(fd, into, size));
}

// Counted and logged as Call::Read, so failEvery for reads hits read and pread alike.
ssize_t pread(int fd, void *into, std::size_t size, off_t offset)
{
    if (!injector().active)
        return ::pread(fd, into, size, offset);
    return logged(Call::Read, pathOf(fd), mustFail(Call::Read) ? -1 : ::pread(fd, into, size, offset));
}

ssize_t write(int fd, const void *from, std::size_t size)
{
    if (!injector().active)
        return ::write(fd, from, size);
    // A failing write returns before cutShort and stores nothing.
    if (mustFail(Call::Write))
        return logged(Call::Write, pathOf(fd), ssize_t(-1));
    faults::cutShort(size);
    return logged(Call::Write, pathOf(fd), ::write(fd, from, size));
}

ssize_t pwrite(int fd, const void *from, std::size_t size, off_t offset)
{
    if (!injector().active)
        return ::pwrite(fd, from, size, offset);
    if (mustFail(Call::Write))
        return logged(Call::Write, pathOf(fd), ssize_t(-1));
    faults::cutShort(size);
    return logged(Call::Write, pathOf(fd), ::pwrite(fd, from, size, offset));
}

off_t lseek(int fd, off_t offset, int whence)
{
    if (!injector().active)
        return ::lseek(fd, offset, whence);
    return logged(Call::Lseek, pathOf(fd), mustFail(Call::Lseek) ? off_t(-1) : ::lseek(fd, offset, whence));
}

int fstat(int fd, struct stat *info)
{
    if (!injector().active)
        return ::fstat(fd, info);
    return logged(Call::Fstat, pathOf(fd), mustFail(Call::Fstat) ? -1 : ::fstat(fd, info));
}

int stat(const char *path, struct stat *info)
{
    if (!injector().active)
        return ::stat(path, info);
    return logged(Call::Stat, path, mustFail(Call::Stat) ? -1 : ::stat(path, info));
}

// Shares Call::Stat with stat, so the log does not tell the two apart.
int lstat(const char *path, struct stat *info)
{
    if (!injector().active)
        return ::lstat(path, info);
    return logged(Call::Stat, path, mustFail(Call::Stat) ? -1 : ::lstat(path, info));
}

int ftruncate(int fd, off_t size)
{
    if (!injector().active)
        return ::ftruncate(fd, size);
    return logged(Call::Ftruncate, pathOf(fd), mustFail(Call::Ftruncate) ? -1 : ::ftruncate(fd, size));
}

int fchmod(int fd, mode_t mode)
{
    if (!injector().active)
        return ::fchmod(fd, mode);
    return logged(Call::Fchmod, pathOf(fd), mustFail(Call::Fchmod) ? -1 : ::fchmod(fd, mode));
}

int fsync(int fd)
{
    if (!injector().active)
        return ::fsync(fd);
    return logged(Call::Fsync, pathOf(fd), mustFail(Call::Fsync) ? -1 : ::fsync(fd));
}

int close(int fd)
{
    if (!injector().active)
        return ::close(fd);
    // Taken before the erase, after which pathOf would give only the number.
    const std::string path = pathOf(fd);
    injector().paths.erase(fd);
    if (mustFail(Call::Close)) {
        // The real close may change errno, so the injected error is put back after it.
        const int error = errno;
        ::close(fd);
        errno = error;
        return logged(Call::Close, path, -1);
    }
    return logged(Call::Close, path, ::close(fd));
}

int rename(const char *from, const char *to)
{
    if (!injector().active)
        return ::rename(from, to);
    // Both paths go into one entry, joined by an arrow.
    return logged(Call::Rename, std::string(from) + " -> " + to, mustFail(Call::Rename) ? -1 : ::rename(from, to));
}

int unlink(const char *path)
{
    if (!injector().active)
        return ::unlink(path);
    return logged(Call::Unlink, path, mustFail(Call::Unlink) ? -1 : ::unlink(path));
}

int access(const char *path, int mode)
{
    if (!injector().active)
        return ::access(path, mode);
    return logged(Call::Access, path, mustFail(Call::Access) ? -1 : ::access(path, mode));
}

} // namespace platform::os
