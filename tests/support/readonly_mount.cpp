/*
 * Runs the current test a second time by starting this same binary through `unshare -m` and a
 * small shell script that makes the mounts first. runSelfUnderReadOnly() checks that this is
 * possible, builds the command and environment, and leaves fork, exec and waiting to run(). The
 * second process enters the same test body, where inChild() sends one byte back through an
 * inherited pipe and mountedPaths() decodes the paths from the environment. Exit status 0 counts
 * as success only together with that byte, so the child's branch has to call inChild().
 */
#include "support/readonly_mount.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace readonly {

namespace {

// Holds the number of the pipe the child writes to once it reaches the test.
constexpr char childVariable[] = "TIRVALONA_READONLY_CHILD";
// The mounted paths, each as its length in decimal, ":" and its bytes.
constexpr char pathsVariable[] = "TIRVALONA_READONLY_PATHS";
// The mount script's exit status when a path cannot be mounted read-only.
constexpr int mountFailed = 125;

// Gives the full path execve needs, since execve does not search PATH itself; empty when no folder
// holds an executable of that name. Empty PATH entries are passed over.
std::string findProgram(const std::string &name)
{
    const char *path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/sbin:/usr/bin:/sbin:/bin";
    std::size_t begin = 0;
    // With "/a:/b" the folders are cut at 0..2 and 3..5, then begin becomes 6, past the size of 5,
    // and the loop ends.
    while (begin <= folders.size()) {
        std::size_t end = folders.find(':', begin);
        if (end == std::string::npos)
            end = folders.size();
        const std::string candidate = folders.substr(begin, end - begin) + "/" + name;
        if (end > begin && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        begin = end + 1;
    }
    return {};
}

// The null-terminated array execve expects. It points into the given strings, which must outlive
// it and stay unchanged.
std::vector<char *> pointers(std::vector<std::string> &strings)
{
    std::vector<char *> result;
    for (std::string &s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// Follows the shell's convention: a child killed by SIGKILL (9) gives 137. No real exit status is
// negative, so -1 stays free for "no status".
int decodeStatus(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

struct Spawn {
    std::vector<std::string> argv;
    std::vector<std::string> env;
    int inheritedFd = -1;          // kept open across exec
    std::string *errors = nullptr; // standard error collected here, standard output dropped
};

// Starts, waits and returns the exit status; everything the child needs is
// prepared before fork, as only async-signal-safe calls are allowed after it.
int run(Spawn spawn)
{
    std::vector<char *> argv = pointers(spawn.argv);
    std::vector<char *> env = pointers(spawn.env);
    int errorPipe[2] = {-1, -1};
    if (spawn.errors && ::pipe2(errorPipe, O_CLOEXEC) != 0)
        return -1;
    const int devNull = spawn.errors ? ::open("/dev/null", O_WRONLY | O_CLOEXEC) : -1;
    // Text still buffered here goes out now, ahead of what the child writes to the same output.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Clears close-on-exec in the child's copy only; the parent's descriptor keeps the flag.
        if (spawn.inheritedFd >= 0)
            ::fcntl(spawn.inheritedFd, F_SETFD, 0);
        if (spawn.errors) {
            ::dup2(errorPipe[1], STDERR_FILENO);
            ::dup2(devNull, STDOUT_FILENO);
        }
        ::execve(argv[0], argv.data(), env.data());
        // Reached only when execve failed. _exit leaves the parent's exit handlers, copied by
        // fork, unrun.
        _exit(127);
    }
    // The parent's write end must be closed before reading, or read() would never report the end.
    // Reading comes before waitpid, as a child blocked on a full pipe would never exit.
    if (spawn.errors) {
        ::close(errorPipe[1]);
        ::close(devNull);
        if (pid > 0) {
            char buffer[512];
            ssize_t count;
            while ((count = ::read(errorPipe[0], buffer, sizeof buffer)) != 0) {
                if (count > 0)
                    spawn.errors->append(buffer, std::size_t(count));
                else if (errno != EINTR)
                    break;
            }
        }
        ::close(errorPipe[0]);
    }
    if (pid < 0)
        return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return decodeStatus(status);
}

// A copy of this process's environment for the child. The probe passes -1 and gets neither of the
// two child variables, so it does not count as a child run.
std::vector<std::string> childEnvironment(int reachedFd, const std::vector<std::string> &paths = {})
{
    std::vector<std::string> env;
    for (char **entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        const std::string name = variable.substr(0, variable.find('='));
        // The child must run its one test, unsharded, and leave the parent's report alone.
        if (name == childVariable || name == pathsVariable || name == "GTEST_OUTPUT" || name == "GTEST_SHARD_INDEX" ||
            name == "GTEST_TOTAL_SHARDS" || name == "GTEST_SHARD_STATUS_FILE")
            continue;
        env.push_back(variable);
    }
    if (reachedFd >= 0) {
        env.push_back(std::string(childVariable) + "=" + std::to_string(reachedFd));
        // The length prefix lets a path hold any character, even a colon: "/a" and "/b:c" become
        // "2:/a4:/b:c".
        std::string encoded;
        for (const std::string &path : paths)
            encoded += std::to_string(path.size()) + ":" + path;
        env.push_back(std::string(pathsVariable) + "=" + encoded);
    }
    return env;
}

} // namespace

std::string unavailableReason()
{
    // The probe runs on the first call and its answer is kept for the life of the process; an
    // empty string means the mounts work.
    static const std::optional<std::string> reason = []() -> std::string {
        const std::string unshare = findProgram("unshare");
        if (unshare.empty())
            return "unshare is not installed (util-linux)";
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char folder[] = "/tmp/readonly-probe-XXXXXX";
        if (!::mkdtemp(folder))
            return std::string("cannot make a probe folder: ") + std::strerror(errno);
        std::string errors;
        // Tries the very kind of mount the real run makes. It exists only in the probe's own
        // namespace, so the folder can be removed here afterwards.
        const int status =
            run({{unshare, "-m", "mount", "--bind", "-o", "ro", folder, folder}, childEnvironment(-1), -1, &errors});
        ::rmdir(folder);
        if (status == 0)
            return {};
        while (!errors.empty() && (errors.back() == '\n' || errors.back() == ' '))
            errors.pop_back();
        return "read-only bind mounts need root or CAP_SYS_ADMIN in a new mount namespace (unshare -m: " +
               (errors.empty() ? "exit status " + std::to_string(status) : errors) + ")";
    }();
    return *reason;
}

bool inChild()
{
    const char *value = std::getenv(childVariable);
    if (!value)
        return false;
    // The static makes the write and close happen once. On a later call the number could already
    // belong to another open file.
    static const bool told = [value] {
        char *end = nullptr;
        const long fd = std::strtol(value, &end, 10);
        // The whole value must be a number above 2: "7" is used, "7x" is not, and the standard
        // streams are left alone. The answer is true either way.
        if (end != value && *end == '\0' && fd > STDERR_FILENO) {
            const char reached = 1;
            [[maybe_unused]] const ssize_t written = ::write(int(fd), &reached, 1);
            ::close(int(fd));
        }
        return true;
    }();
    return told;
}

// Reverses the encoding of childEnvironment(). In "2:/a4:/b:c" the first colon is at 1, giving
// "/a" and p = 4; the next is at 5, giving "/b:c" and p = 10, the end. Without the variable the
// result is empty.
std::vector<std::string> mountedPaths()
{
    std::vector<std::string> paths;
    const char *value = std::getenv(pathsVariable);
    const std::string encoded = value ? value : "";
    std::size_t p = 0;
    while (p < encoded.size()) {
        const std::size_t colon = encoded.find(':', p);
        if (colon == std::string::npos)
            break;
        const std::size_t length = std::stoul(encoded.substr(p, colon - p));
        paths.push_back(encoded.substr(colon + 1, length));
        p = colon + 1 + length;
    }
    return paths;
}

Outcome runSelfUnderReadOnly(const std::vector<std::string> &paths)
{
    // On the failures below, exitStatus stays -1 while ran is true, so the caller does not skip
    // and its check for 0 fails too.
    Outcome outcome;
    outcome.ran = true; // false only when the mounts cannot be made: the caller then skips
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test) {
        ADD_FAILURE() << "runSelfUnderReadOnly() runs the current test again; call it inside a test";
        return outcome;
    }
    // Reads the variable directly, because inChild() would report the test as reached. Stopping
    // here also keeps a child from starting children of its own.
    if (std::getenv(childVariable)) {
        ADD_FAILURE() << "runSelfUnderReadOnly() called in the child: check readonly::inChild() first";
        return outcome;
    }
    outcome.skipReason = unavailableReason();
    if (!outcome.skipReason.empty()) {
        outcome.ran = false;
        return outcome;
    }

    char self[4096];
    // Resolved here because within the script /proc/self/exe would be the shell. readlink adds no
    // terminator, so the length is carried along.
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        ADD_FAILURE() << "cannot find this test program: " << std::strerror(errno);
        return outcome;
    }
    const std::string testName = std::string(test->test_suite_name()) + "." + test->name();

    int reached[2];
    // Non-blocking, so that the read after the run returns at once when no byte was sent.
    if (::pipe2(reached, O_CLOEXEC | O_NONBLOCK) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return outcome;
    }
    Spawn spawn;
    // The second "sh" becomes $0, then come the binary and the filter; after `shift 2` only the
    // paths remain for the loop. As arguments they need no quoting, whatever they contain. The
    // final exec makes the test's exit status the one run() sees.
    spawn.argv = {findProgram("unshare"),
                  "-m",
                  "sh",
                  "-c",
                  "exe=$1; filter=$2; shift 2\n"
                  "for p do mount --bind -o ro \"$p\" \"$p\" || exit " +
                      std::to_string(mountFailed) +
                      "; done\n"
                      "exec \"$exe\" \"$filter\" --gtest_also_run_disabled_tests",
                  "sh",
                  std::string(self, std::size_t(length)),
                  "--gtest_filter=" + testName};
    spawn.argv.insert(spawn.argv.end(), paths.begin(), paths.end());
    spawn.env = childEnvironment(reached[1], paths);
    spawn.inheritedFd = reached[1];
    outcome.exitStatus = run(std::move(spawn));
    ::close(reached[1]);
    char mark = 0;
    const bool wasReached = ::read(reached[0], &mark, 1) == 1;
    ::close(reached[0]);

    // A non-zero status without the byte needs nothing more here, as it already fails the caller's
    // check.
    if (outcome.exitStatus == mountFailed)
        ADD_FAILURE() << "the child could not mount every path read-only (see its output above)";
    else if (outcome.exitStatus == 0 && !wasReached) {
        ADD_FAILURE() << "the child never reached " << testName << " (or never called readonly::inChild())";
        outcome.exitStatus = -1;
    }
    return outcome;
}

} // namespace readonly
