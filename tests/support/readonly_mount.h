// Runs the current test again in a child process that sees some paths
// read-only, for tests of unwritable files and folders: the tests run as root,
// which ignores file permissions but not a read-only mount.
//
// The child is this test program (/proc/self/exe) filtered to the current
// test, started under `unshare -m` after `mount --bind -o ro` of each path, so
// the mounts vanish with it. Its output goes to this test's output, and the
// parent sees its exit status: a failed assertion in the child fails the
// parent's check.
//
//     TEST(Settings, ReadOnlyFolder)
//     {
//         if (readonly::inChild()) {
//             const std::string folder = readonly::mountedPaths().at(0);
//             // ...act and assert, the folder being read-only...
//             return;
//         }
//         // ...make and fill the folder: the child must not make its own...
//         const readonly::Outcome run = readonly::runSelfUnderReadOnly({folder});
//         if (!run.ran)
//             GTEST_SKIP() << run.skipReason;
//         EXPECT_EQ(run.exitStatus, 0);
//         // ...check from outside what the child left behind...
//     }
//
// Plain POSIX and GoogleTest only, so any test program can link it.
#pragma once

#include <string>
#include <vector>

namespace readonly {

// True in the child that runs under the read-only mounts. The first call in
// the child also tells the parent that the test was reached, so a filter that
// matched nothing cannot pass unnoticed.
bool inChild();

// In the child: the paths the parent mounted read-only, in its order.
std::vector<std::string> mountedPaths();

struct Outcome {
    bool ran = false;       // false: read-only mounts cannot be made here, see skipReason
    int exitStatus = -1;    // the child's exit status; 128 + signal number when it was killed
    std::string skipReason; // why the child could not run
};

// Empty when read-only mounts can be made here, else why not (probed once).
std::string unavailableReason();

// Runs the current test in the child with every path (folders or files, which
// must exist) mounted read-only, and waits for it.
Outcome runSelfUnderReadOnly(const std::vector<std::string> &paths);

} // namespace readonly
