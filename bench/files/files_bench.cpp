// The record file against plain anchors, each measured in the same run, as
// medians of pairs:
//   ListRecords            against a sequential read of the file (64 KiB reads),
//                          and against that read plus building the same list lines;
//   RemoveRecordsByLine    against a plain C filtered rewrite with fsync and rename;
//
// Usage: files_bench <folder> [records]
// The folder holds the database (66 bytes per record, a million by default).
#include "platform/cp1250.h"
#include "records/student_record.h"
#include "support.h"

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

using bench::fail;
using bench::median;
using bench::now;
using bench::timed;

constexpr int recordSize = 66;
constexpr int pairs = 7;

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
            records::ListedRecords listed;
            store.ListRecords(path, listed);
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

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [records]\n", argv[0]);
        return 2;
    }
    const QString folder = QFile::decodeName(argv[1]);
    const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000000;
    benchRecords(folder, count);
    return 0;
}
