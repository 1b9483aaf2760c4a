// Whole-file replacement: a finished file takes the place of its target in one
// step, so that the target is at every moment either its old or its new
// content. Failures are EInOutErrors with the run-time library's codes.
#pragma once

#include <QString>

namespace platform {

// Puts the finished file in the target's place. The finished file is flushed
// to the disk first and takes the target's permissions; one on another file
// system is copied into the target's folder before the rename. A target that
// is a symbolic link has the file it points to replaced. On failure the target
// is untouched and the finished file stays where it was.
void replaceFile(const QString &finished, const QString &target);

} // namespace platform
