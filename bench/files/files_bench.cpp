// The record file against plain anchors measured in the same run, each pair
// of runs back to back with the side that goes first alternating:
//   ListRecords of a million records as a whole process (list_records)
//       against a C program that reads the file in 1 MiB reads and takes
//       every record's list line apart (read_parse), also a whole process;
//   the memory of that listing per record, at a million and at ten million
//       records, against the file's own 66 bytes per record;
//   RemoveRecordsByLine of one record of a million, durable, against a C
//       filtered rewrite in 1 MiB blocks with fsync, rename and fsync of the
//       folder; and the same with one record in ten removed.
//
// Usage: files_bench <folder> <list_records> <read_parse> [records]
// The folder holds the databases (66 bytes per record, a million by default).
#include "database_file.h"
#include "platform/cp1250.h"
#include "records/student_record.h"
#include "support.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using bench::fail;

constexpr int recordSize = 66;
constexpr int pairs = 15;

// Written and flushed, so that no timed fsync also pays for it.
void writeDurably(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush() ||
        ::fsync(file.handle()) != 0)
        fail("write the database");
}

// A whole process: seconds from the fork to its end, and its peak memory in bytes.
struct Run {
    double seconds;
    long peakBytes;
};

Run runProgram(const std::string &program, const QByteArray &argument)
{
    const double start = bench::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::execl(program.c_str(), program.c_str(), argument.constData(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child)
        fail("run a program");
    const double seconds = bench::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s %s failed (status %d)\n", program.c_str(), argument.constData(), status);
        std::exit(1);
    }
    return {seconds, usage.ru_maxrss * 1024L};
}

// The anchor of a removal: what a C program does, with the same durability.
void filteredRewrite(const QByteArray &path, const QByteArray &line)
{
    const QByteArray temporary = path + ".anchor";
    const int in = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (in < 0 || out < 0)
        fail("open");
    static char block[16384 * recordSize]; // 1 MiB of whole records
    ssize_t got;
    while ((got = ::read(in, block, sizeof block)) >= recordSize) {
        std::size_t kept = 0;
        for (ssize_t at = 0; at + recordSize <= got; at += recordSize) {
            const char *record = block + at;
            const int surname = std::min<int>(std::uint8_t(record[0]), 15);
            const int firstName = std::min<int>(std::uint8_t(record[16]), 15);
            const bool same = surname + 1 + firstName == line.size() && !memcmp(record + 1, line.data(), surname) &&
                              line[surname] == ' ' &&
                              !memcmp(record + 17, line.data() + surname + 1, std::size_t(firstName));
            if (!same) {
                if (kept != std::size_t(at))
                    memmove(block + kept, record, recordSize);
                kept += recordSize;
            }
        }
        if (::write(out, block, kept) != ssize_t(kept))
            fail("write");
    }
    if (::fsync(out) != 0 || ::close(out) != 0 || ::close(in) != 0 ||
        ::rename(temporary.constData(), path.constData()) != 0)
        fail("finish the rewrite");
    const int folder = ::open(QFile::encodeName(QFileInfo(QFile::decodeName(path)).path()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 || ::fsync(folder) != 0 || ::close(folder) != 0)
        fail("sync the folder");
}

void benchListing(const QString &folder, int count, const std::string &listRecords, const std::string &readParse)
{
    const QString path = QDir(folder).filePath(QStringLiteral("listing.dt9"));
    const QByteArray osPath = QFile::encodeName(path);
    writeDurably(path, bench::studentDatabase(count));
    runProgram(listRecords, osPath); // the file in the page cache for both sides
    std::vector<double> ours, anchor;
    bench::alternate(
        pairs, [&] { runProgram(listRecords, osPath); }, [&] { runProgram(readParse, osPath); }, ours, anchor);
    std::printf("%d records, %.1f MB\n", count, count * double(recordSize) / 1e6);
    bench::printRatio("ListRecords, whole process", ours, "C read and parse, whole process", anchor, 3.0);
    QFile::remove(path);
}

// Peak memory of ListRecords on `count` records, less that of listing an empty file.
void benchMemory(const QString &folder, int count, const std::string &listRecords)
{
    const QString empty = QDir(folder).filePath(QStringLiteral("empty.dt9"));
    const QString path = QDir(folder).filePath(QStringLiteral("memory.dt9"));
    writeDurably(empty, {});
    writeDurably(path, bench::studentDatabase(count));
    long base = 0, listed = 0;
    for (int i = 0; i < 3; ++i) {
        const long a = runProgram(listRecords, QFile::encodeName(empty)).peakBytes;
        const long b = runProgram(listRecords, QFile::encodeName(path)).peakBytes;
        base = i == 0 ? a : std::min(base, a);
        listed = i == 0 ? b : std::min(listed, b);
    }
    const double perRecord = double(listed - base) / count;
    std::printf("memory of a listing, %8d records %6.1f bytes per record   the file %d bytes   ratio %5.2f "
                "(goal <= 1.2)\n",
                count, perRecord, recordSize, perRecord / recordSize);
    QFile::remove(empty);
    QFile::remove(path);
}

void benchRemoval(const QString &folder, int count, int novakEvery, const char *what)
{
    const QString path = QDir(folder).filePath(QStringLiteral("removal.dt9"));
    const QByteArray osPath = QFile::encodeName(path);
    const QByteArray master = bench::studentDatabase(count, novakEvery);
    const QString line = QStringLiteral("Novák Jan");
    const QByteArray lineBytes = platform::toCp1250(line);
    records::RecordStore store;
    std::vector<double> ours, anchor;
    bench::alternate(
        pairs, [&] { store.RemoveRecordsByLine(path, line); }, [&] { filteredRewrite(osPath, lineBytes); }, ours,
        anchor, [&] { writeDurably(path, master); });
    if (QFileInfo(path).size() >= master.size())
        fail("nothing was removed");
    bench::printRatio(what, ours, "C filtered rewrite, 1 MiB, durable", anchor, 1.2);
    QFile::remove(path);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <folder> <list_records> <read_parse> [records]\n", argv[0]);
        return 2;
    }
    const QString folder = QFile::decodeName(argv[1]);
    const int count = argc > 4 ? std::max(1, std::atoi(argv[4])) : 1000000;
    benchListing(folder, count, argv[2], argv[3]);
    benchMemory(folder, count, argv[2]);
    benchMemory(folder, count * 10, argv[2]);
    benchRemoval(folder, count, 0, "RemoveRecordsByLine, 1 record");
    benchRemoval(folder, count, 10, "RemoveRecordsByLine, 1 in 10");
    return 0;
}
