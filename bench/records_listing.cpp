// The database page on a database of a million records (66 MB), against a
// plain loop over the same file in the same process, each pair of runs back
// to back with the side that goes first alternating:
//   "Vypsat soubor", from the click to the list painted, against reading the
//       file in 1 MiB reads; the first listing of the run, into memory the
//       list has not held before, on a line of its own;
//   the memory the listing holds, per record, against the file's 66 bytes.
//
// Usage: records_listing [records] (default 1 000 000); runs on any Qt platform.
#include "database_file.h"
#include "records/database_page.h"
#include "records/list_box.h"
#include "records/student_record.h"
#include "support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int pairs = 15;

// The anchor: the whole file through one 1 MiB buffer.
void readFile(const QByteArray &path)
{
    static char block[1 << 20];
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        bench::fail("open");
    while (::read(fd, block, sizeof block) > 0) {
    }
    ::close(fd);
}

// Resident memory of this process, in bytes.
long residentBytes()
{
    long pages = 0, resident = 0;
    FILE *statm = std::fopen("/proc/self/statm", "r");
    if (!statm || std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
        bench::fail("/proc/self/statm");
    std::fclose(statm);
    return resident * ::sysconf(_SC_PAGESIZE);
}

// Waits for the next paint of `widget`, as the event loop delivers it.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget &widget) { widget.installEventFilter(this); }
    void waitForPaint()
    {
        painted_ = false;
        while (!painted_)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted_ = true;
        return false;
    }

private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000000;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("students.dt9"));
    const QByteArray osPath = QFile::encodeName(path);
    {
        QFile file(path);
        const QByteArray bytes = bench::studentDatabase(count);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            bench::fail("write the database");
    }
    std::printf("%d records, %.1f MB\n", count, count * 66 / 1e6);

    bench::QuietServices services(bench::QuietServices::FailOnBox);
    records::RecordStore store;
    records::DatabasePage page(services, store);
    page.resize(774, 464);
    page.show();
    page.findChild<QLineEdit *>(QStringLiteral("LabeledEdit1g"))->setText(path);
    auto &list = *page.findChild<records::ListBox *>(QStringLiteral("ListBox1g"));
    auto &button = *page.findChild<QAbstractButton *>(QStringLiteral("BitBtn5g"));
    PaintWatch watch(*list.viewport());
    QCoreApplication::processEvents();
    const auto listing = [&] {
        button.click();
        watch.waitForPaint();
    };

    readFile(osPath);
    const long before = residentBytes();
    const double first = bench::timed(listing);
    const long held = residentBytes() - before;
    if (list.count() != count) {
        std::fprintf(stderr, "listed %d lines\n", list.count());
        return 1;
    }
    std::vector<double> read;
    for (int i = 0; i < 5; ++i)
        read.push_back(bench::timed([&] { readFile(osPath); }));
    std::printf("first listing of the run        %8.1f ms   = %.2f x the 1 MiB-read (%.1f ms)\n", first * 1e3,
                first / bench::median(read), bench::median(read) * 1e3);

    std::vector<double> ours, anchor;
    bench::alternate(
        pairs, listing, [&] { readFile(osPath); }, ours, anchor);
    bench::printRatio("Vypsat soubor, click to painted", ours, "1 MiB reads, same process", anchor, 3.0);
    std::printf("memory the listing holds        %8.1f bytes per record   the file 66 bytes   ratio %5.2f (goal <= "
                "1.2)\n",
                double(held) / count, double(held) / count / 66);
    return 0;
}
