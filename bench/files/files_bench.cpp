// The record file and the settings file against plain anchors, each measured
// in the same run, as medians of pairs:
//   ListRecords            against a sequential read of the file (64 KiB reads),
//                          and against that read plus building the same list lines;
//   RemoveRecordsByLine    against a plain C filtered rewrite with fsync and rename;
//   the start of Tirvalonachan with a 10 MB data.ini of bare carriage returns
//                          against its start without one (needs the preload
//                          library that ends the program once its window is
//                          shown and idle).
//
// Usage: files_bench <folder> [records] [<preload library> <Tirvalonachan> <Skins folder>]
// The folder holds the database (66 bytes per record, a million by default).
#include "platform/cp1250.h"
#include "records/student_record.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int recordSize = 66;
constexpr int pairs = 7;

double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

double timed(const std::function<void()> &work)
{
    const double start = now();
    work();
    return now() - start;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

[[noreturn]] void fail(const char *what)
{
    std::perror(what);
    std::exit(1);
}

QByteArray field(const QByteArray &text, int capacity)
{
    const QByteArray cut = text.left(capacity);
    return char(cut.size()) + cut.leftJustified(capacity, '\0');
}

// A million students, one in ten of them Novák Jan.
QByteArray database(int count)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(count) * recordSize);
    for (int i = 0; i < count; ++i) {
        const bool jan = i % 10 == 3;
        bytes += field(jan ? "Nov\xE1k" : "\x8E\xE1k" + QByteArray::number(i), 15);
        bytes += field(jan ? "Jan" : "Eva", 15);
        bytes += field(jan ? "mu\x9E"
                           : "\x9E"
                             "ena",
                       9);
        bytes += field("4.B", 5);
        bytes += field("Strojírenství", 16);
        bytes += char(i % 2);
    }
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("write the database");
}

// The anchor of a listing: the whole file through 64 KiB reads.
void sequentialRead(const QByteArray &path, std::vector<char> &into)
{
    const int fd = open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail("open");
    std::size_t size = 0;
    for (;;) {
        into.resize(size + 65536);
        const ssize_t got = read(fd, into.data() + size, 65536);
        if (got <= 0)
            break;
        size += std::size_t(got);
    }
    into.resize(size);
    close(fd);
}

// The anchor of a removal: what a C program would do, with the same safety.
void filteredRewrite(const QByteArray &path, const QByteArray &line)
{
    const QByteArray temporary = path + ".anchor";
    const int in = open(path.constData(), O_RDONLY | O_CLOEXEC);
    const int out = open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (in < 0 || out < 0)
        fail("open");
    static char chunk[1024 * recordSize];
    ssize_t got;
    while ((got = read(in, chunk, sizeof chunk)) >= recordSize) {
        std::size_t kept = 0;
        for (ssize_t at = 0; at + recordSize <= got; at += recordSize) {
            const char *record = chunk + at;
            const int surname = std::min<int>(std::uint8_t(record[0]), 15);
            const int firstName = std::min<int>(std::uint8_t(record[16]), 15);
            const bool same = surname + 1 + firstName == line.size() && !memcmp(record + 1, line.data(), surname) &&
                              line[surname] == ' ' &&
                              !memcmp(record + 17, line.data() + surname + 1, std::size_t(firstName));
            if (!same) {
                memmove(chunk + kept, record, recordSize);
                kept += recordSize;
            }
        }
        if (write(out, chunk, kept) != ssize_t(kept))
            fail("write");
    }
    if (fsync(out) != 0 || close(out) != 0 || close(in) != 0 || rename(temporary.constData(), path.constData()) != 0)
        fail("finish the rewrite");
    const int folder = open(QFile::encodeName(QFileInfo(QFile::decodeName(path)).path()).constData(), O_RDONLY);
    fsync(folder);
    close(folder);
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

void benchRecords(const QString &folder, int count)
{
    const QString path = QDir(folder).filePath(QStringLiteral("bench.dt9"));
    const QByteArray osPath = QFile::encodeName(path);
    const QByteArray master = database(count);
    writeFile(path, master);
    records::RecordStore store;

    std::vector<double> listing, reading, readingAndLines;
    std::vector<char> bytes;
    for (int i = 0; i < pairs; ++i) {
        reading.push_back(timed([&] { sequentialRead(osPath, bytes); }));
        readingAndLines.push_back(timed([&] {
            sequentialRead(osPath, bytes);
            QStringList lines;
            records::StudentRecord record;
            for (std::size_t at = 0; at + recordSize <= bytes.size(); at += recordSize) {
                std::memcpy(&record, bytes.data() + at, recordSize);
                lines.append(record.listLine());
            }
        }));
        listing.push_back(timed([&] {
            QStringList lines;
            store.ListRecords(path, lines);
        }));
    }
    const double list = median(listing), read = median(reading), both = median(readingAndLines);
    std::printf("%d records, %.1f MB\n", count, master.size() / 1e6);
    std::printf("ListRecords          %8.1f ms   sequential read %6.1f ms   ratio %5.2f\n", list * 1e3, read * 1e3,
                list / read);
    std::printf("                                    read + list lines %6.1f ms   ratio %5.2f\n", both * 1e3,
                list / both);

    const QString line = QStringLiteral("Novák Jan");
    std::vector<double> removing, rewriting;
    for (int i = 0; i < pairs; ++i) {
        writeFile(path, master);
        removing.push_back(timed([&] { store.RemoveRecordsByLine(path, line); }));
        writeFile(path, master);
        rewriting.push_back(timed([&] { filteredRewrite(osPath, platform::toCp1250(line)); }));
    }
    const double remove = median(removing), rewrite = median(rewriting);
    std::printf("RemoveRecordsByLine  %8.1f ms   C filtered rewrite %6.1f ms   ratio %5.2f\n", remove * 1e3,
                rewrite * 1e3, remove / rewrite);
    QFile::remove(path);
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
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [records] [<preload library> <Tirvalonachan> <Skins folder>]\n",
                     argv[0]);
        return 2;
    }
    const QString folder = QFile::decodeName(argv[1]);
    const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000000;
    benchRecords(folder, count);
    if (argc > 5)
        benchStart(folder, argv[3], argv[4], QFile::decodeName(argv[5]));
    else
        std::printf("start: not measured (no preload library given)\n");
    return 0;
}
