// The start of Tirvalonachan with a 10 MB data.ini against its start without
// one, both measured in the same run as whole processes (the preload library
// ends the program once its window is shown and idle).
//
// Usage: settings_bench <folder> <preload library> <Tirvalonachan> <Skins folder>
#include "support.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using bench::fail;
using bench::median;
using bench::now;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("write data.ini");
}

// Seconds from fork to the end of a program that the preload library ends when shown and idle.
double startOnce(const std::string &program)
{
    const double start = now();
    const pid_t child = fork();
    if (child == 0) {
        execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    // A program that shows a message box before its window waits for a click.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (now() - start > 30) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        usleep(200);
    }
    const double elapsed = now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not reach a shown, idle window (status %d)\n", program.c_str(), status);
        std::exit(1);
    }
    return elapsed;
}

void copyFolder(const QString &from, const QString &to)
{
    const QDir source(QFileInfo(from).absoluteFilePath());
    QDirIterator files(source.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(file, target))
            fail("copy the skins");
    }
}

void benchStart(const QString &folder, const std::string &preload, const std::string &program, const QString &skins)
{
    // A program folder of its own: the executable, its skins and the settings file.
    const QString programFolder = QDir(folder).filePath(QStringLiteral("program"));
    QDir(programFolder).removeRecursively();
    QDir().mkpath(programFolder);
    const QString copy = QDir(programFolder).filePath(QStringLiteral("Tirvalonachan"));
    if (!QFile::copy(QFile::decodeName(program.c_str()), copy))
        fail("copy Tirvalonachan");
    QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOwner);
    copyFolder(skins, QDir(programFolder).filePath(QStringLiteral("Skins")));
    setenv("LD_PRELOAD", preload.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt wants a private runtime folder and complains at every start without one.
    const QString runtime = QDir(folder).filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime).constData(), 0);
    const std::string started = QFile::encodeName(copy).toStdString();
    const QString settings = QDir(programFolder).filePath(QStringLiteral("data.ini"));
    const QByteArray keys = "[Skin]\r\ndef=Anime\r\ndefi1=" + QFile::encodeName(programFolder) +
                            "/Skins/Anime/main.ico\r\ndefi3=" + QFile::encodeName(programFolder) +
                            "/Skins/Anime/icon.ico\r\n[egg]\r\negg1=1\r\n";
    const QByteArray big = QByteArray(10 << 20, '\r') + keys;

    // Each start finds data.ini older than the file system's time stamps are
    // coarse, as after any earlier run, so that it may keep what it parsed.
    writeFile(settings, big);
    usleep(200000);
    startOnce(started);
    QFile::remove(settings);
    startOnce(started);
    std::vector<double> with, without;
    for (int i = 0; i < 25; ++i) {
        // Both after the same pause, so that neither finds the machine busier.
        QFile::remove(settings);
        usleep(200000);
        without.push_back(startOnce(started));
        writeFile(settings, big);
        usleep(200000);
        with.push_back(startOnce(started));
    }
    const double a = median(with), b = median(without);
    std::printf("start, 10 MB data.ini %6.1f ms   start without one %6.1f ms   ratio %5.2f\n", a * 1e3, b * 1e3, a / b);
    unsetenv("LD_PRELOAD");
    QDir(programFolder).removeRecursively();
    QDir(runtime).removeRecursively();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s <folder> <preload library> <Tirvalonachan> <Skins folder>\n", argv[0]);
        return 2;
    }
    benchStart(QFile::decodeName(argv[1]), argv[2], argv[3], QFile::decodeName(argv[4]));
    return 0;
}
