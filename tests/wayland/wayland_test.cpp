// Tirvalonachan native on Wayland: started under a headless weston of its
// own (a private runtime folder and socket), its main window is exposed.
#include "support/qt_print.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The compositor has to be listening before the program starts, so the test runs in that order and
// stops both before judging the result.
TEST(Wayland, TheMainWindowIsExposedByAHeadlessCompositor)
{
    const QString weston = QStandardPaths::findExecutable("weston");
    if (weston.isEmpty())
        GTEST_SKIP() << "weston is missing: run tools/setup.sh";
    QTemporaryDir runtime; // made 0700, as a runtime folder must be
    ASSERT_TRUE(runtime.isValid());
    const QString socket = QStringLiteral("tirvalona-test-%1").arg(QCoreApplication::applicationPid());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Inherited values could tie either process to the desktop session or to another Qt platform.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    QProcess compositor;
    compositor.setProcessEnvironment(environment);
    compositor.setProcessChannelMode(QProcess::MergedChannels);
    compositor.start(weston, {"--backend=headless-backend.so", "--socket=" + socket, "--idle-time=0", "--no-config"});
    ASSERT_TRUE(compositor.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    // waitForStarted() only tells that the process was launched; clients can connect once the
    // socket exists, so its file is polled for up to 20 seconds.
    while (!QFileInfo::exists(runtime.filePath(socket)) && compositor.state() == QProcess::Running &&
           waited.elapsed() < 20000)
        QThread::msleep(20);
    ASSERT_TRUE(QFileInfo::exists(runtime.filePath(socket)))
        << "weston did not start: " << compositor.readAll().toStdString();

    // A bare socket name is looked up in XDG_RUNTIME_DIR, which both processes share.
    environment.insert("WAYLAND_DISPLAY", socket);
    environment.insert("QT_QPA_PLATFORM", "wayland");
    environment.insert("LD_PRELOAD", TIRVALONA_REPORT_EXPOSED_WINDOW);
    // AddressSanitizer otherwise refuses to start when a preloaded library comes before its
    // runtime. Options already set are kept in front.
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(qEnvironmentVariable("TIRVALONA_BIN_DIR") + "/Tirvalonachan");
    // Longer than the 20 seconds the preloaded library waits, so a window that never shows
    // normally ends as exit code 3 and not as a timeout.
    const bool ended = program.waitForFinished(60000);
    if (!ended)
        program.kill();
    // Comes before the assertion, since a failed ASSERT leaves the test at once.
    compositor.terminate();
    compositor.waitForFinished();
    ASSERT_TRUE(ended);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.readAllStandardOutput(), "exposed on wayland as tirvalonachan\n");
}

} // namespace
