// The isolated-run helper itself: a child that fails, skips, cannot mount its
// paths or runs as nobody must end its parent the same way, with its output.
#include "support/isolated_run.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

using testing_support::Isolation;

// A failure in the child must fail the parent and show.
TEST(ReadOnlyMount, DISABLED_PlantedChildFailure)
{
    if (testing_support::inIsolatedChild()) {
        ADD_FAILURE() << "planted failure in the child";
        return;
    }
    QTemporaryDir dir;
    const testing_support::IsolatedOutcome run = testing_support::runIsolated(Isolation::MountNamespace, {dir.path()});
    if (!run.ran)
        GTEST_SKIP() << run.skipReason;
    EXPECT_EQ(run.exitStatus, 0);
}

TEST(ReadOnlyMount, AFailingChildFailsTheParentAndItsOutputShows)
{
    if (const std::string reason = testing_support::isolationUnavailable(Isolation::MountNamespace); !reason.empty())
        GTEST_SKIP() << reason;
    QProcess parent;
    parent.setProcessChannelMode(QProcess::MergedChannels);
    parent.start(QStringLiteral("/proc/self/exe"),
                 {QStringLiteral("--gtest_filter=ReadOnlyMount.DISABLED_PlantedChildFailure"),
                  QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(parent.waitForFinished(60000));
    const QByteArray output = parent.readAll();
    EXPECT_EQ(parent.exitCode(), 1) << output.toStdString();
    EXPECT_TRUE(output.contains("planted failure in the child")) << output.toStdString();
    EXPECT_EQ(output.count("[  FAILED  ] ReadOnlyMount.DISABLED_PlantedChildFailure ("), 2) << "child, then parent";
}

// Planted children for the next test, each run in a parent of its own.
TEST(IsolatedRun, DISABLED_PlantedChildSkip)
{
    RUN_ISOLATED(Isolation::MountNamespace);
    GTEST_SKIP() << "planted skip in the child";
}

TEST(IsolatedRun, DISABLED_PlantedUnmountablePath)
{
    if (testing_support::inIsolatedChild())
        return;
    testing_support::runIsolated(Isolation::MountNamespace, {QStringLiteral("/nonexistent/tirvalona")});
}

TEST(IsolatedRun, DISABLED_PlantedFailureAsNobody)
{
    RUN_ISOLATED(Isolation::Nobody);
    ADD_FAILURE() << "planted failure as uid " << ::geteuid();
}

TEST(IsolatedRun, TheParentEndsAsItsChildDidAndNeverPassesWithoutIt)
{
    for (const Isolation how : {Isolation::MountNamespace, Isolation::Nobody})
        if (const std::string reason = testing_support::isolationUnavailable(how);
            !reason.empty() && (how == Isolation::MountNamespace || ::geteuid() == 0))
            GTEST_SKIP() << reason;
    // Not root, the test as nobody runs in place, under this process's own uid.
    const QByteArray uid = QByteArray::number(::geteuid() == 0 ? 65534u : ::geteuid());
    struct Row {
        const char *test;
        int exitCode;
        QByteArray shown;  // in the output
        QByteArray marker; // and how often: from the child and the parent, or the parent alone
        qsizetype markerCount;
    } rows[] = {
        {"DISABLED_PlantedChildSkip", 0, "skipped in the isolated run: planted skip in the child",
         "[  SKIPPED ] IsolatedRun.DISABLED_PlantedChildSkip (", 2},
        {"DISABLED_PlantedUnmountablePath", 1, "the child could not mount every path read-only",
         "[ RUN      ] IsolatedRun.DISABLED_PlantedUnmountablePath", 1},
        {"DISABLED_PlantedFailureAsNobody", 1, "planted failure as uid " + uid,
         "[  FAILED  ] IsolatedRun.DISABLED_PlantedFailureAsNobody (", ::geteuid() == 0 ? 2 : 1},
    };
    for (const Row &row : rows) {
        QProcess parent;
        parent.setProcessChannelMode(QProcess::MergedChannels);
        parent.start(QStringLiteral("/proc/self/exe"), {"--gtest_filter=IsolatedRun." + QString::fromLatin1(row.test),
                                                        QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(parent.waitForFinished(60000)) << row.test;
        const QByteArray output = parent.readAll();
        EXPECT_EQ(parent.exitCode(), row.exitCode) << row.test << "\n" << output.toStdString();
        EXPECT_TRUE(output.contains(row.shown)) << row.test << "\n" << output.toStdString();
        EXPECT_EQ(output.count(row.marker), row.markerCount) << row.test << "\n" << output.toStdString();
    }
}
