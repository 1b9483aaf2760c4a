// Start-up of Tirvalonachan against a bare Qt window with eleven tabs and the
// same menus, both measured in the same run, alternated, from the start of the
// process to its window shown and idle (quit_when_idle, preloaded, ends each
// process there). Prints the median of each and the median ratio of the pairs
// with its spread.
//
// Usage: startup_bench <preload library> <Tirvalonachan> <bare window> [runs]
// On Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise (for an X
// server: QT_QPA_PLATFORM=xcb DISPLAY=:N).
#include "support.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using bench::now;

// Seconds from fork to the end of the process; exits on any failure.
double startOnce(const char *program)
{
    const double start = now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        std::exit(1);
    }
    if (child == 0) {
        execl(program, program, static_cast<char *>(nullptr));
        std::perror(program);
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const double elapsed = now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not reach a shown, idle window (status %d)\n", program, status);
        std::exit(1);
    }
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <preload library> <Tirvalonachan> <bare window> [runs]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 21;
    setenv("LD_PRELOAD", argv[1], 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt wants a private runtime folder and complains at every start without one.
    char runtime[] = "/tmp/tirvalona-bench-XXXXXX";
    const bool ownRuntime = !std::getenv("XDG_RUNTIME_DIR") && mkdtemp(runtime);
    if (ownRuntime)
        setenv("XDG_RUNTIME_DIR", runtime, 1);

    // Warm the caches, then alternate so that both see the same machine.
    startOnce(argv[2]);
    startOnce(argv[3]);
    std::vector<double> program, bare;
    for (int i = 0; i < runs; ++i) {
        // The side that goes first alternates.
        if (i % 2 == 0) {
            program.push_back(startOnce(argv[2]));
            bare.push_back(startOnce(argv[3]));
        } else {
            bare.push_back(startOnce(argv[3]));
            program.push_back(startOnce(argv[2]));
        }
    }
    std::printf("platform %s\n", std::getenv("QT_QPA_PLATFORM"));
    bench::printRatio("Tirvalonachan, shown and idle", program, "bare window, tabs and menus", bare, 1.15);
    if (ownRuntime)
        rmdir(runtime);
    return 0;
}
