// Runs the current test again in a child process, under conditions that root
// cannot meet in place: the tests run as root, which ignores permission bits
// (though not a read-only mount), and a full disk or a mount point in the way
// must not touch the real file systems.
//
// - Isolation::MountNamespace: the child has mounts of its own (unshare -m, or
//   unshare -r -m in a user namespace when not root), so it may bind, remount
//   read-only or put a tiny tmpfs anywhere, and they vanish with it. Paths
//   given to runIsolated() are mounted read-only before the child starts.
// - Isolation::Nobody: the child runs as the user nobody (setpriv), so the
//   permission bits count again. A test that is not root runs in place.
//
// The child is this test program (/proc/self/exe) filtered to the current
// test; its output goes to this test's output. The parent fails when the
// child failed, never reached the test, could not mount a path or hung, and
// it skips with the reason when the isolation cannot be had here or the child
// skipped: it never passes without a child that passed.
//
// The whole test in the child:
//
//     TEST_F(Records, ADiskFullDuringRemoval)
//     {
//         RUN_ISOLATED(Isolation::MountNamespace);
//         // ...the body, run in the child only...
//     }
//
// Files that the parent makes, the child meets read-only and the parent checks
// afterwards:
//
//     TEST(Settings, ReadOnlyFolder)
//     {
//         if (testing_support::inIsolatedChild()) {
//             const QString folder = testing_support::readOnlyPaths().at(0);
//             // ...act and assert, the folder being read-only...
//             return;
//         }
//         // ...make and fill the folder: the child must not make its own...
//         const auto run = testing_support::runIsolated(Isolation::MountNamespace, {folder});
//         if (!run.ran)
//             GTEST_SKIP() << run.skipReason;
//         EXPECT_EQ(run.exitStatus, 0);
//         // ...check from outside what the child left behind...
//     }
//
// Header-only, as not every test program links the test support library.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testing_support {

enum class Isolation { MountNamespace, Nobody };

struct IsolatedOutcome {
    bool ran = false;       // false: no child verdict to check, see skipReason
    int exitStatus = -1;    // the child's exit status; 128 + signal number when it was killed
    std::string skipReason; // why the isolation cannot be had here, or why the child skipped
};

namespace isolation_detail {

// The write end of the pipe on which the child reports: "R" on reaching the
// test, then at exit "P" (passed), "F" (failed) or "S" and the skip message.
inline constexpr char childVariable[] = "TIRVALONA_ISOLATED_CHILD";
// The read-only paths, each as its length in decimal, ":" and its bytes.
inline constexpr char pathsVariable[] = "TIRVALONA_READONLY_PATHS";
// The mount script's exit status when a path cannot be mounted read-only.
inline constexpr int mountFailed = 125;
// A hung child must not hang the whole run.
inline constexpr int childSeconds = 120;

inline int reportFd = -1;
inline const ::testing::TestInfo *childTest = nullptr;

inline std::string findProgram(const std::string &name)
{
    const char *path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/sbin:/usr/bin:/sbin:/bin";
    std::size_t begin = 0;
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

inline std::vector<char *> pointers(std::vector<std::string> &strings)
{
    std::vector<char *> result;
    for (std::string &s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

inline void writeAll(int fd, const std::string &bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (count > 0)
            done += std::size_t(count);
        else if (count < 0 && errno != EINTR)
            return;
    }
}

// Appends what can be read now; false at end of file or on an error.
inline bool drain(int fd, std::string &into)
{
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0)
            into.append(buffer, std::size_t(count));
        else if (count < 0 && errno == EINTR)
            continue;
        else
            return count < 0 && errno == EAGAIN;
    }
}

struct Spawn {
    std::vector<std::string> argv; // argv[0] with its full path
    std::vector<std::string> env;
    int keptFd = -1;    // a write end handed to the child: kept open across exec, closed here
    bool quiet = false; // standard output dropped, standard error collected (probes)
    int collectFd = -1; // else a read end collected while the child runs
    std::string *collected = nullptr;
};

struct Ended {
    int status = -1; // exit status, 128 + signal number, or -1 when it could not run
    bool timedOut = false;
};

inline int decodeStatus(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

// Starts the child and waits for it, killing it after childSeconds. Everything
// the child needs is prepared before fork: only async-signal-safe calls after it.
inline Ended run(Spawn spawn)
{
    std::vector<char *> argv = pointers(spawn.argv);
    std::vector<char *> env = pointers(spawn.env);
    int errorPipe[2] = {-1, -1};
    int devNull = -1;
    if (spawn.quiet) {
        if (::pipe2(errorPipe, O_CLOEXEC) != 0)
            return {};
        devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        spawn.collectFd = errorPipe[0];
    }
    if (spawn.collectFd >= 0)
        ::fcntl(spawn.collectFd, F_SETFL, ::fcntl(spawn.collectFd, F_GETFL) | O_NONBLOCK);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (spawn.keptFd >= 0)
            ::fcntl(spawn.keptFd, F_SETFD, 0);
        if (spawn.quiet) {
            ::dup2(errorPipe[1], STDERR_FILENO);
            ::dup2(devNull, STDOUT_FILENO);
        }
        // The user nobody may not be let into the parent's working folder.
        if (::chdir("/") != 0)
            _exit(127);
        ::execve(argv[0], argv.data(), env.data());
        _exit(127);
    }
    // Only the child may hold the write ends, so that their pipes reach their end with it.
    if (spawn.keptFd >= 0)
        ::close(spawn.keptFd);
    if (spawn.quiet) {
        ::close(errorPipe[1]);
        ::close(devNull);
    }
    Ended ended;
    std::string collected;
    int fd = spawn.collectFd;
    if (pid > 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(childSeconds);
        for (;;) {
            if (fd >= 0 && !drain(fd, collected))
                fd = -1;
            int status = 0;
            const pid_t done = ::waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                ended.status = decodeStatus(status);
                break;
            }
            if (done < 0 && errno != EINTR)
                break;
            if (std::chrono::steady_clock::now() >= deadline) {
                ::kill(pid, SIGKILL);
                while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
                }
                ended = {decodeStatus(status), true};
                break;
            }
            pollfd ready{fd, POLLIN, 0};
            ::poll(&ready, fd >= 0 ? 1 : 0, 20);
        }
        if (fd >= 0)
            drain(fd, collected);
    }
    if (spawn.quiet)
        ::close(errorPipe[0]);
    if (spawn.collected)
        *spawn.collected = std::move(collected);
    return ended;
}

// This process's environment without the child's own variables and without
// what would make the child leave its one test or write the parent's report.
inline std::vector<std::string> childEnvironment()
{
    std::vector<std::string> env;
    for (char **entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        const std::string name = variable.substr(0, variable.find('='));
        if (name == childVariable || name == pathsVariable || name == "GTEST_OUTPUT" || name == "GTEST_SHARD_INDEX" ||
            name == "GTEST_TOTAL_SHARDS" || name == "GTEST_SHARD_STATUS_FILE")
            continue;
        env.push_back(variable);
    }
    return env;
}

struct Prefix {
    std::vector<std::string> command; // empty: the isolation cannot be had here
    std::string reason;
};

// Tries each command prefix on a probe command; the first that succeeds wins.
inline Prefix firstWorking(const std::vector<std::vector<std::string>> &candidates,
                           const std::vector<std::string> &probe, const std::string &what)
{
    std::string failures;
    for (std::vector<std::string> candidate : candidates) {
        std::string label;
        for (const std::string &word : candidate)
            label += (label.empty() ? "" : " ") + word;
        const std::string program = findProgram(candidate.front());
        if (program.empty())
            return {{}, what + ": " + candidate.front() + " is not installed (util-linux)"};
        candidate.front() = program;
        Spawn spawn;
        spawn.argv = candidate;
        spawn.argv.insert(spawn.argv.end(), probe.begin(), probe.end());
        spawn.env = childEnvironment();
        spawn.quiet = true;
        std::string errors;
        spawn.collected = &errors;
        const Ended ended = run(std::move(spawn));
        if (ended.status == 0)
            return {candidate, {}};
        while (!errors.empty() && (errors.back() == '\n' || errors.back() == ' '))
            errors.pop_back();
        failures += (failures.empty() ? "" : "; ") + label + ": " +
                    (errors.empty() ? "exit status " + std::to_string(ended.status) : errors);
    }
    return {{}, what + ": " + failures};
}

inline const Prefix &prefixFor(Isolation how)
{
    if (how == Isolation::Nobody) {
        static const Prefix nobody = firstWorking({{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"}},
                                                  {"true"}, "cannot run as the unprivileged user nobody (setpriv)");
        return nobody;
    }
    // The probe makes a read-only bind mount, as the tests do: in some
    // sandboxes a mount namespace can be had but no mount in it.
    static const Prefix mounts = [] {
        char folder[] = "/tmp/isolation-probe-XXXXXX";
        if (!::mkdtemp(folder))
            return Prefix{{}, std::string("cannot make a probe folder: ") + std::strerror(errno)};
        Prefix prefix = firstWorking(
            {{"unshare", "-m", "--propagation", "private"}, {"unshare", "-r", "-m", "--propagation", "private"}},
            {"mount", "--bind", "-o", "ro", folder, folder},
            "a mount namespace with read-only bind mounts needs root or user namespaces");
        ::rmdir(folder);
        return prefix;
    }();
    return mounts;
}

// In the child, at exit: how its test ended, for the parent.
inline void reportVerdict()
{
    const ::testing::TestResult *result = childTest ? childTest->result() : nullptr;
    std::string verdict = "F";
    if (result && result->Skipped()) {
        verdict = "S";
        for (int i = 0; i < result->total_part_count(); ++i)
            if (result->GetTestPartResult(i).skipped())
                verdict += result->GetTestPartResult(i).message();
    } else if (result && result->Passed()) {
        verdict = "P";
    }
    writeAll(reportFd, verdict);
    ::close(reportFd);
}

} // namespace isolation_detail

// True in the child. Its first call there tells the parent that the test was
// reached, so that a filter that matched nothing cannot pass unnoticed, and
// has the child tell at exit how the test ended.
inline bool inIsolatedChild()
{
    using namespace isolation_detail;
    const char *value = std::getenv(childVariable);
    if (!value)
        return false;
    static const bool told = [value] {
        char *end = nullptr;
        const long fd = std::strtol(value, &end, 10);
        if (end != value && *end == '\0' && fd > STDERR_FILENO) {
            reportFd = int(fd);
            childTest = ::testing::UnitTest::GetInstance()->current_test_info();
            writeAll(reportFd, "R");
            std::atexit(reportVerdict);
        }
        return true;
    }();
    return told;
}

// True where the test body may run as it is: in the child, or, for Nobody,
// in a process that is not root anyway.
inline bool isolatedHere(Isolation how)
{
    return inIsolatedChild() || (how == Isolation::Nobody && ::geteuid() != 0);
}

// In the child: the paths the parent mounted read-only, in its order.
inline QStringList readOnlyPaths()
{
    QStringList paths;
    const char *value = std::getenv(isolation_detail::pathsVariable);
    const std::string encoded = value ? value : "";
    std::size_t p = 0;
    while (p < encoded.size()) {
        const std::size_t colon = encoded.find(':', p);
        if (colon == std::string::npos)
            break;
        const std::size_t length = std::stoul(encoded.substr(p, colon - p));
        paths.append(QFile::decodeName(QByteArray::fromStdString(encoded.substr(colon + 1, length))));
        p = colon + 1 + length;
    }
    return paths;
}

// Empty when the isolation can be had here, else why not (probed once).
inline std::string isolationUnavailable(Isolation how)
{
    return isolation_detail::prefixFor(how).reason;
}

// Runs the current test in an isolated child and waits for it. With
// MountNamespace, every path in readOnly (folders or files, which must exist)
// is mounted read-only first. Every way the child can go wrong is a failure
// of the calling test; ran is false only when there is nothing to check.
inline IsolatedOutcome runIsolated(Isolation how, const QStringList &readOnly = {})
{
    using namespace isolation_detail;
    IsolatedOutcome outcome;
    outcome.ran = true;
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test) {
        ADD_FAILURE() << "runIsolated() runs the current test again; call it inside a test";
        return outcome;
    }
    if (std::getenv(childVariable)) {
        ADD_FAILURE() << "runIsolated() called in the child: check inIsolatedChild() first";
        return outcome;
    }
    if (how == Isolation::Nobody && !readOnly.isEmpty()) {
        ADD_FAILURE() << "read-only paths need Isolation::MountNamespace";
        return outcome;
    }
    const Prefix &prefix = prefixFor(how);
    if (prefix.command.empty()) {
        outcome.ran = false;
        outcome.skipReason = prefix.reason;
        return outcome;
    }
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        ADD_FAILURE() << "cannot find this test program: " << std::strerror(errno);
        return outcome;
    }
    const std::string testName = std::string(test->test_suite_name()) + "." + test->name();

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return outcome;
    }
    Spawn spawn;
    spawn.argv = prefix.command;
    std::string encoded;
    if (!readOnly.isEmpty()) {
        spawn.argv.insert(spawn.argv.end(), {"sh", "-c",
                                             "n=$1; shift\n"
                                             "while [ \"$n\" -gt 0 ]; do\n"
                                             "    mount --bind -o ro \"$1\" \"$1\" || exit " +
                                                 std::to_string(mountFailed) +
                                                 "\n"
                                                 "    n=$((n - 1)); shift\n"
                                                 "done\n"
                                                 "exec \"$@\"",
                                             "sh", std::to_string(readOnly.size())});
        for (const QString &path : readOnly) {
            const std::string bytes = QFile::encodeName(path).toStdString();
            spawn.argv.push_back(bytes);
            encoded += std::to_string(bytes.size()) + ":" + bytes;
        }
    }
    spawn.argv.insert(spawn.argv.end(), {std::string(self, std::size_t(length)), "--gtest_filter=" + testName,
                                         "--gtest_also_run_disabled_tests", "--gtest_brief=0"});
    spawn.env = childEnvironment();
    spawn.env.push_back(std::string(childVariable) + "=" + std::to_string(report[1]));
    spawn.env.push_back(std::string(pathsVariable) + "=" + encoded);
    spawn.keptFd = report[1];
    spawn.collectFd = report[0];
    std::string told;
    spawn.collected = &told;
    const Ended ended = run(std::move(spawn));
    ::close(report[0]);
    outcome.exitStatus = ended.status;

    const bool reached = !told.empty() && told[0] == 'R';
    const char verdict = told.size() > 1 ? told[1] : '\0';
    if (ended.timedOut) {
        ADD_FAILURE() << "the isolated run of " << testName << " did not end within " << childSeconds
                      << " s and was killed";
    } else if (!reached) {
        if (ended.status == mountFailed)
            ADD_FAILURE() << "the child could not mount every path read-only (see its output above)";
        else
            ADD_FAILURE() << "the child never reached " << testName
                          << " (or never called inIsolatedChild()); exit status " << ended.status;
        if (outcome.exitStatus == 0)
            outcome.exitStatus = -1;
    } else if (ended.status != 0) {
        ADD_FAILURE() << "the isolated run of " << testName << " failed with exit status " << ended.status
                      << " (its output is above)";
    } else if (verdict == 'S') {
        outcome.ran = false;
        outcome.skipReason = "skipped in the isolated run: " + told.substr(2);
    } else if (verdict != 'P') {
        ADD_FAILURE() << "the isolated run of " << testName << " exited without reporting a passed test";
        outcome.exitStatus = -1;
    }
    return outcome;
}

// Mounts for the child in its own mount namespace; false with errno on failure.
inline bool bindMount(const QString &source, const QString &target, bool readOnly)
{
    const QByteArray from = QFile::encodeName(source), to = QFile::encodeName(target);
    if (::mount(from.constData(), to.constData(), nullptr, MS_BIND, nullptr) != 0)
        return false;
    return !readOnly || ::mount(nullptr, to.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

inline bool mountTmpfs(const QString &folder, const char *options)
{
    return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options) == 0;
}

// Before the test's temporary folders are removed.
inline void unmount(const QString &mountPoint)
{
    ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH);
}

} // namespace testing_support

// The parent stops here with the child's verdict; the child, or a process
// that already has the isolation, goes on with the body.
#define RUN_ISOLATED(how)                                                                                              \
    do {                                                                                                               \
        if (!::testing_support::isolatedHere(how)) {                                                                   \
            const ::testing_support::IsolatedOutcome isolatedRun_ = ::testing_support::runIsolated(how);               \
            if (!isolatedRun_.ran)                                                                                     \
                GTEST_SKIP() << isolatedRun_.skipReason;                                                               \
            return;                                                                                                    \
        }                                                                                                              \
    } while (false)
