// The start of Tirvalonachan with a 10 MB data.ini of 130 000 sections of
// key=value lines (the program's own keys after them) against the same start
// with a small data.ini of those keys alone. Both are whole processes through
// the preload library that ends the program once its window is shown and
// idle, alternated, each in a program folder of its own whose data.ini was
// written before the first start (as after any earlier run). Prints the
// median of each, the median ratio of the pairs with its spread, and the peak
// memory of both.
//
// Usage: settings_bench <folder> <preload library> <Tirvalonachan> <Skins folder> [pairs]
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
#include <sys/resource.h>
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

struct Run {
    double seconds;
    double peakMiB;
};

// From fork to the end of a program that the preload library ends when shown and idle.
Run startOnce(const std::string &program)
{
    const double start = now();
    const pid_t child = fork();
    if (child == 0) {
        execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // A program that shows a message box before its window waits for a click.
    while (wait4(child, &status, WNOHANG, &usage) == 0) {
        if (now() - start > 30) {
            kill(child, SIGKILL);
            wait4(child, &status, 0, &usage);
            break;
        }
        usleep(100);
    }
    const double elapsed = now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not reach a shown, idle window (status %d)\n", program.c_str(), status);
        std::exit(1);
    }
    return {elapsed, double(usage.ru_maxrss) / 1024.0};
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

// A program folder of its own: the executable, its skins and this data.ini.
std::string programFolder(const QString &folder, const QString &program, const QString &skins,
                          const QByteArray &settings)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString copy = QDir(folder).filePath(QStringLiteral("Tirvalonachan"));
    if (!QFile::copy(program, copy))
        fail("copy Tirvalonachan");
    QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOwner);
    copyFolder(skins, QDir(folder).filePath(QStringLiteral("Skins")));
    writeFile(QDir(folder).filePath(QStringLiteral("data.ini")), settings);
    return QFile::encodeName(copy).toStdString();
}

// The program's own keys, as a user who chose Anime and found egg 1 has them.
QByteArray ownKeys(const QString &folder)
{
    const QByteArray skins = QFile::encodeName(folder) + "/Skins/Anime/";
    return "[Skin]\r\ndefi1=" + skins + "main.ico\r\ndefi3=" + skins + "icon.ico\r\ndef=Anime\r\n[egg]\r\negg1=1\r\n";
}

// 130 000 sections of four key=value lines each, about 10 MB.
QByteArray manySections()
{
    QByteArray bytes;
    bytes.reserve(11 << 20);
    char line[160];
    for (int i = 0; i < 130000; ++i) {
        const int size = std::snprintf(line, sizeof line,
                                       "[Student%06d]\r\nname=Nov\xE1k Jan %d\r\nclass=4.B\r\n"
                                       "field=Strojirenstvi\r\nboarder=%d\r\n",
                                       i, i, i % 2);
        bytes.append(line, size);
    }
    return bytes;
}

void benchStart(const QString &folder, const std::string &preload, const QString &program, const QString &skins,
                int pairs)
{
    // Absolute, as the program writes them: the skins' paths in data.ini must hold from any working folder.
    const QString bigFolder = QDir(folder).absoluteFilePath(QStringLiteral("big"));
    const QString smallFolder = QDir(folder).absoluteFilePath(QStringLiteral("small"));
    const QByteArray big = manySections() + ownKeys(bigFolder);
    const std::string withBig = programFolder(bigFolder, program, skins, big);
    const std::string withSmall = programFolder(smallFolder, program, skins, ownKeys(smallFolder));
    setenv("LD_PRELOAD", preload.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt wants a private runtime folder and complains at every start without one.
    const QString runtime = QDir(folder).filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime).constData(), 0);

    // Both data.ini older than file time stamps are coarse, then warm caches.
    usleep(300000);
    startOnce(withBig);
    startOnce(withSmall);
    std::vector<double> bigTimes, smallTimes, bigPeaks, smallPeaks;
    const auto run = [](const std::string &program, std::vector<double> &times, std::vector<double> &peaks) {
        const Run done = startOnce(program);
        times.push_back(done.seconds);
        peaks.push_back(done.peakMiB);
    };
    for (int i = 0; i < pairs; ++i) {
        // The side that goes first alternates.
        if (i % 2 == 0) {
            run(withBig, bigTimes, bigPeaks);
            run(withSmall, smallTimes, smallPeaks);
        } else {
            run(withSmall, smallTimes, smallPeaks);
            run(withBig, bigTimes, bigPeaks);
        }
    }
    unsetenv("LD_PRELOAD");
    std::printf("data.ini of %d sections, %.1f MB, against one of %d bytes\n", 130000 + 2, big.size() / 1e6,
                int(ownKeys(smallFolder).size()));
    bench::printRatio("start with the big file", bigTimes, "start with a small file", smallTimes, 1.3);
    std::printf("peak memory: %.1f MiB with the big file, %.1f MiB with a small one\n", median(bigPeaks),
                median(smallPeaks));
    if (!std::getenv("BENCH_KEEP")) {
        QDir(bigFolder).removeRecursively();
        QDir(smallFolder).removeRecursively();
        QDir(runtime).removeRecursively();
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s <folder> <preload library> <Tirvalonachan> <Skins folder> [pairs]\n", argv[0]);
        return 2;
    }
    const int pairs = argc > 5 ? std::max(1, std::atoi(argv[5])) : 25;
    benchStart(QFile::decodeName(argv[1]), argv[2], QFile::decodeName(argv[3]), QFile::decodeName(argv[4]), pairs);
    return 0;
}
