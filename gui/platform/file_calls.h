// The common ground of the run-time file layer (record files, text files and
// whole-file replacement): the library's failure codes for system errors, and
// the checked calls that raise them. Each checked call retries EINTR and turns
// a failure into an EInOutError carrying inOutCode() of its errno.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <sys/types.h>

namespace platform {

// Which file a descriptor holds. A name leads to that file only while it
// gives the same device and inode without following a link.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity &) const = default;
};

// A file this program wrote, by name and by identity: between its writing
// and its use the name may have been pointed at something else, which must
// then not be read, changed or moved as ours.
struct MadeFile {
    QString path;
    FileIdentity identity;
};

// The code the run-time library reports for errno of a failed call on path.
int inOutCode(int errnoValue, const QString &path);

namespace io {

// Codes of the run-time library itself, not of the system.
inline constexpr int invalidHandle = 6;
inline constexpr int readBeyondEnd = 100;
inline constexpr int diskFull = 101;
inline constexpr int fileNotOpen = 103;
inline constexpr int negativeSeek = 131;

// Big enough that a file is read and written in few calls.
inline constexpr std::size_t bufferSize = 64 * 1024;

QByteArray osName(const QString &path);
// The folder part of an OS path: "." for a bare name, "/" for a name in the root.
QByteArray folderOf(const QByteArray &osPath);

[[noreturn]] void raise(int code);
[[noreturn]] void raiseErrno(const QString &path);

// Opens path with flags (mode 0666 when creating) without ever waiting on a
// pipe or device; anything but a regular file fails with code 5.
int openOrRaise(const QString &path, int flags);
// Opens the file at path with flags, or creates it exclusively when there is
// none; `created` tells which. Never truncates.
int openOrCreateOrRaise(const QString &path, int flags, bool &created);
// Opens a file this program made for reading, only while its name still is
// that file and is no link; otherwise fails with access denied (5).
int openMadeOrRaise(const MadeFile &file);
FileIdentity identityOf(int fd, const QString &path);
// Unlinks osPath only while it still names the file open as fd: a failure
// undoes its own creation, never a file that someone else put there meanwhile.
void removeIfSame(const QByteArray &osPath, int fd) noexcept;
// A file-size limit (ulimit -f) must make a write fail with EFBIG, reported
// as a full disk, rather than kill the program: SIGXFSZ is ignored from the
// first file opened for writing on.
void ignoreFileSizeSignal();
// Reads up to size bytes, fewer only at the end of the file.
std::size_t readFully(int fd, char *into, std::size_t size, const QString &path);
void writeFully(int fd, const char *from, std::size_t size, const QString &path);
void syncOrRaise(int fd, const QString &path);
// The descriptor is gone even when this raises.
void closeOrRaise(int fd, const QString &path);

// The steps after a change is in place (its bytes on the disk, or its rename
// done) cannot take it back, so their failure is no failure of the operation:
// it is only told on standard error, and the user is not told that the change
// failed when it did not.
void warnAfterDone(const char *step, int error, const QString &path) noexcept;
// Closes a file whose change is already on the disk; a failing close is only told.
void closeAfterDone(int fd, const QString &path) noexcept;

} // namespace io
} // namespace platform
