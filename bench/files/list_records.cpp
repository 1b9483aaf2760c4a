// ListRecords as a program of its own, for timing it as a whole process:
// lists the database named on the command line and prints how many records
// it holds.
#include "platform/failure.h"
#include "records/student_record.h"

#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <database>\n", argv[0]);
        return 2;
    }
    records::RecordStore store;
    records::ListedRecords listed;
    try {
        store.ListRecords(QFile::decodeName(argv[1]), listed);
    } catch (const platform::Failure &failure) {
        std::fprintf(stderr, "%s\n", qPrintable(failure.text()));
        return 1;
    }
    std::printf("%lld\n", static_cast<long long>(listed.count()));
    return 0;
}
