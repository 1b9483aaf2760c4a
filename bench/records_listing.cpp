// A database of a million records through the database page and its dialogs:
// listing into the page's list (and its first paint), removal of one list
// line, and a correction (which lists the file again), each beside plain
// loops over the same file measured in the same run: a sequential read, a
// read that fills a list model, a durable copy, and a durable filtered
// rewrite with rename.
//
// Usage: records_listing [records] (default 1 000 000); runs on any Qt platform.
#include "records/correction_dialog.h"
#include "records/database_page.h"
#include "records/list_box.h"
#include "records/removal_dialog.h"
#include "records/student_record.h"
#include "support.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

constexpr int recordSize = 66;

void field(char *at, int capacity, const QByteArray &text)
{
    const int length = std::min<int>(capacity, text.size());
    at[0] = char(length);
    std::memcpy(at + 1, text.constData(), size_t(length));
}

// Records whose names repeat every 50 000, so a removal takes 20 of a million.
void writeDatabase(const QString &path, int count)
{
    std::vector<char> bytes(size_t(count) * recordSize, '\0');
    for (int i = 0; i < count; ++i) {
        char *record = bytes.data() + size_t(i) * recordSize;
        field(record, 15, "Student" + QByteArray::number(i % 50000));
        field(record + 16, 15, "Jan");
        field(record + 32, 9, "mu\x9E");
        field(record + 42, 5, "4B");
        field(record + 48, 16, "Stroj\xEDrenstv\xED");
        record[65] = char(i % 2);
    }
    FILE *file = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// The best of a few runs, in milliseconds; `prepare` runs before each, untimed.
double bestOf(int runs, const std::function<void()> &body, const std::function<void()> &prepare = {})
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer clock;
        clock.start();
        body();
        best = std::min(best, clock.nsecsElapsed() / 1e6);
    }
    return best;
}

// Plain loops over the file in 1 MB blocks.
template <class Block> void readBlocks(const QByteArray &path, Block &&block)
{
    const int fd = ::open(path.constData(), O_RDONLY);
    std::vector<char> buffer(size_t(recordSize) * 16384);
    ssize_t got;
    while (fd >= 0 && (got = ::read(fd, buffer.data(), buffer.size())) > 0)
        block(buffer.data(), size_t(got));
    ::close(fd);
}

void writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put <= 0)
            std::exit(1);
        data += put;
        size -= size_t(put);
    }
}

// Reads the file, keeps the records `keep` accepts, writes them durably beside it and renames.
void rewrite(const QByteArray &from, const QByteArray &to, const std::function<bool(const char *)> &keep)
{
    const QByteArray temporary = to + ".anchor";
    const int out = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char> kept;
    readBlocks(from, [&](const char *data, size_t size) {
        kept.clear();
        for (size_t at = 0; at + recordSize <= size; at += recordSize)
            if (keep(data + at))
                kept.insert(kept.end(), data + at, data + at + recordSize);
        writeAll(out, kept.data(), kept.size());
    });
    ::fsync(out);
    ::close(out);
    ::rename(temporary.constData(), to.constData());
}

// Surname, space, first name, decoded in one piece.
QString lineOf(const char *record)
{
    char line[31];
    const int surname = std::min<int>(15, uchar(record[0])), firstName = std::min<int>(15, uchar(record[16]));
    std::memcpy(line, record + 1, size_t(surname));
    line[surname] = ' ';
    std::memcpy(line + surname + 1, record + 17, size_t(firstName));
    return QString::fromLatin1(line, surname + 1 + firstName);
}

void report(const char *what, double ms, const char *anchor, double anchorMs)
{
    std::printf("%-34s %9.2f ms   %5.2f x %s (%.1f ms)\n", what, ms, ms / anchorMs, anchor, anchorMs);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000000;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("students.dt9"));
    const QByteArray osPath = path.toLocal8Bit();
    writeDatabase(path, count);
    std::printf("%d records, %.1f MB\n", count, count * double(recordSize) / 1e6);

    const double read = bestOf(5, [&] {
        long sum = 0;
        readBlocks(osPath, [&](const char *data, size_t size) { sum += data[size - 1]; });
        if (sum == 42)
            std::puts("");
    });
    QListView anchorView;
    auto *anchorModel = new QStringListModel(&anchorView);
    anchorView.setModel(anchorModel);
    anchorView.setUniformItemSizes(true);
    const double readAndFill = bestOf(3, [&] {
        QStringList lines;
        lines.reserve(count);
        readBlocks(osPath, [&](const char *data, size_t size) {
            for (size_t at = 0; at + recordSize <= size; at += recordSize)
                lines.append(lineOf(data + at));
        });
        anchorModel->setStringList(std::move(lines));
    });
    const QByteArray copyPath = folder.filePath(QStringLiteral("copy.dt9")).toLocal8Bit();
    const double copy = bestOf(3, [&] { rewrite(osPath, copyPath, [](const char *) { return true; }); });
    const QByteArray removed = "Student7 Jan";
    const double filtered = bestOf(3, [&] {
        rewrite(copyPath, copyPath, [&](const char *record) { return lineOf(record) != QLatin1String(removed); });
    });

    bench::QuietServices services(bench::QuietServices::FailOnBox);
    records::RecordStore store;
    records::DatabasePage page(services, store);
    page.resize(774, 464);
    page.show();
    page.findChild<QLineEdit *>(QStringLiteral("LabeledEdit1g"))->setText(path);
    auto &pageList = *page.findChild<records::ListBox *>(QStringLiteral("ListBox1g"));
    const double listRecords = bestOf(3, [&] {
        records::ListedRecords listed;
        store.ListRecords(path, listed);
    });
    const double listing = bestOf(3, [&] { page.BitBtn5gClick(); });
    const double paint = bestOf(
        3, [&] { pageList.grab(); }, [&] { page.BitBtn5gClick(); });
    if (pageList.count() != count) {
        std::fprintf(stderr, "listed %d lines\n", pageList.count());
        return 1;
    }

    const auto databasePath = [&] { return path; };
    records::TForm6 removal(services, store);
    removal.withControls();
    removal.setDatabasePathSource(databasePath);
    auto &removalList = *removal.findChild<records::ListBox *>(QStringLiteral("ListBox2g"));
    int removedLine = 0;
    const double removing = bestOf(
        3, [&] { removal.BitBtn8gClick(); },
        [&] {
            removal.FormCreate();
            removalList.setItemIndex(removalList.lines().indexOf(QStringLiteral("Student%1 Jan").arg(removedLine++)));
        });
    const double removeOnly =
        bestOf(3, [&] { store.RemoveRecordsByLine(path, QStringLiteral("Student%1 Jan").arg(removedLine++)); });

    records::TForm7 correction(services, store);
    correction.withControls();
    correction.setDatabasePathSource(databasePath);
    correction.FormCreate();
    auto &correctionList = *correction.findChild<records::ListBox *>(QStringLiteral("ListBox3g"));
    const double correcting = bestOf(3, [&] {
        correctionList.setItemIndex(correctionList.count() / 2);
        correction.ListBox3gClick();
        correction.findChild<QLineEdit *>(QStringLiteral("Edit2g"))->setText(QStringLiteral("Petr"));
        correction.BitBtn9gClick();
    });
    const double replaceOnly =
        bestOf(5, [&] { store.ReplaceRecordAt(path, count / 3, "Nový", "Petr", "1A", "Elektrotechnika"); });

    std::printf("anchors: read %.1f ms, read + fill a list model %.1f ms, durable copy %.1f ms, "
                "durable filtered rewrite + rename %.1f ms\n",
                read, readAndFill, copy, filtered);
    report("listing (Vypsat soubor)", listing, "read + fill", readAndFill);
    report("  ListRecords alone", listRecords, "read + fill", readAndFill);
    report("  its first paint", paint, "read + fill", readAndFill);
    report("removal (Vymazat)", removing, "filtered rewrite", filtered);
    report("  RemoveRecordsByLine alone", removeOnly, "filtered rewrite", filtered);
    report("correction (Uložit změny)", correcting, "read + fill", readAndFill);
    report("  ReplaceRecordAt alone", replaceOnly, "read", read);
    report("read (anchor)", read, "durable copy", copy);
    return 0;
}
