// Whole-file replacement: new content takes the place of a target file in one
// step, so that the target is at every moment either its old or its new
// content. Failures are EInOutErrors with the run-time library's codes.
//
// The new content is written to a temporary file of our own: a unique hidden
// name (".<target name>.XXXXXX") in the folder of the file the target names,
// created exclusively and never through a link, so no file of the user's is
// ever opened or deleted in its place. Before it is reported done, the new
// file has the target's permission bits and is on the disk, renamed over the
// target, and the folder that holds the new name is flushed to the disk too.
// The rename is the step that makes the change: a failure before it leaves
// the target as it was, and nothing after it is reported as a failure.
//
// A target that is a symbolic link has the file it points to replaced and the
// link stays. A target that exists but may not be written (a read-only file or
// file system) fails with 5, as does one that is not a regular file (a folder,
// a device, a pipe): replacing it would destroy something that is not ours.
#pragma once

#include "platform/file_calls.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <sys/types.h>
#include <vector>

namespace platform {

class FileReplacement {
public:
    // Creates the temporary file beside the target.
    explicit FileReplacement(const QString &target);
    // Without a finished commit the temporary file is closed and removed.
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    // Buffered: the bytes go out in large pieces.
    void write(QByteArrayView bytes);
    // Puts the written content in the target's place. A failure before the
    // rename leaves the target as it was and removes the temporary file; a
    // failure to flush the folder afterwards is tried once more and then only
    // told on standard error, as the new content is in place.
    void commit();

private:
    void flush();
    void discard() noexcept;

    QString target_;
    QByteArray osTarget_;    // the file the target names, links followed
    QByteArray osTemporary_; // empty once renamed or removed
    int fd_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    bool targetExists_ = false;
    mode_t targetMode_ = 0;
    std::vector<char> buffer_;
};

// Puts a finished file that this program made in the target's place; the
// finished file is flushed to the disk first. One on another file system is
// copied beside the target (through a FileReplacement) and then removed. A
// finished name that no longer is the file made (a link or another file put
// there meanwhile) fails with 5 and nothing changes. On failure the target
// is untouched and the finished file stays where it was.
void replaceFile(const MadeFile &finished, const QString &target);

} // namespace platform
