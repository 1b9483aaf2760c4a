// File-system conditions that root cannot meet in place: a test re-runs
// itself in a child process, either in a private mount namespace (read-only
// bind mounts, a tiny tmpfs, a mount point that cannot be renamed over) or as
// the unprivileged user "nobody" (permission bits count again). The child
// runs the test body; the parent only reports the child's verdict.
//
//     TEST(Suite, Name) {
//         RUN_ISOLATED(testing_support::Isolation::MountNamespace);
//         ... body, run in the child ...
//     }
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace testing_support {

enum class Isolation { MountNamespace, Nobody };

struct IsolatedRun {
    enum Result { InChild, Passed, Failed, Skipped } result;
    std::string output;
};

inline const char *isolationVariable = "TIRVALONA_ISOLATED_TEST";

inline QString currentTestName()
{
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromStdString(std::string(info->test_suite_name()) + "." + info->name());
}

inline bool commandWorks(const QStringList &command)
{
    QProcess probe;
    probe.start(command.front(), command.mid(1));
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

// The command prefix that gives the isolation, or nothing when this machine cannot.
inline QStringList isolationPrefix(Isolation how)
{
    const QStringList candidates[2][2] = {
        {{"unshare", "-m", "--propagation", "private"}, {"unshare", "-r", "-m", "--propagation", "private"}},
        {{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"}, {}},
    };
    for (const QStringList &prefix : candidates[how == Isolation::MountNamespace ? 0 : 1])
        if (!prefix.isEmpty() && commandWorks(prefix + QStringList{"true"}))
            return prefix;
    return {};
}

inline IsolatedRun rerunIsolated(Isolation how)
{
    const QString name = currentTestName();
    if (qgetenv(isolationVariable) == name.toUtf8())
        return {IsolatedRun::InChild, {}};
    if (how == Isolation::Nobody && ::geteuid() != 0)
        return {IsolatedRun::InChild, {}}; // already unprivileged: permission bits apply here

    const QStringList prefix = isolationPrefix(how);
    if (prefix.isEmpty())
        return {IsolatedRun::Skipped, how == Isolation::MountNamespace
                                          ? "cannot make a private mount namespace (unshare -m)"
                                          : "cannot run as an unprivileged user (setpriv)"};
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return {IsolatedRun::Skipped, "cannot find the test program (/proc/self/exe)"};

    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(isolationVariable), name);
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(QStringLiteral("/"));
    child.start(prefix.front(), prefix.mid(1) + QStringList{QString::fromLocal8Bit(self, length),
                                                            "--gtest_filter=" + name, "--gtest_brief=0"});
    const bool finished = child.waitForFinished(120000);
    const std::string output = child.readAll().toStdString();
    if (!finished)
        return {IsolatedRun::Failed, "the isolated run did not finish:\n" + output};
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {IsolatedRun::Failed, output};
    if (output.find("[  SKIPPED ]") != std::string::npos)
        return {IsolatedRun::Skipped, output};
    if (output.find("[  PASSED  ] 1 test") == std::string::npos)
        return {IsolatedRun::Failed, "the isolated run ran no test:\n" + output};
    return {IsolatedRun::Passed, {}};
}

// Mount helpers for the child in its own mount namespace; false with errno on failure.
inline bool bindMount(const QString &source, const QString &target, bool readOnly)
{
    const QByteArray from = source.toLocal8Bit(), to = target.toLocal8Bit();
    if (::mount(from.constData(), to.constData(), nullptr, MS_BIND, nullptr) != 0)
        return false;
    return !readOnly || ::mount(nullptr, to.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

inline bool mountTmpfs(const QString &folder, const char *options)
{
    return ::mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", 0, options) == 0;
}

// Before the test's temporary folders are removed.
inline void unmount(const QString &mountPoint)
{
    ::umount2(mountPoint.toLocal8Bit().constData(), MNT_DETACH);
}

} // namespace testing_support

// The parent stops here with the child's verdict; the child goes on with the body.
#define RUN_ISOLATED(how)                                                                                              \
    do {                                                                                                               \
        const auto isolatedRun_ = ::testing_support::rerunIsolated(how);                                               \
        if (isolatedRun_.result == ::testing_support::IsolatedRun::Skipped)                                            \
            GTEST_SKIP() << isolatedRun_.output;                                                                       \
        if (isolatedRun_.result == ::testing_support::IsolatedRun::Failed)                                             \
            FAIL() << isolatedRun_.output;                                                                             \
        if (isolatedRun_.result == ::testing_support::IsolatedRun::Passed)                                             \
            return;                                                                                                    \
    } while (false)
