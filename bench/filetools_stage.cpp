// One stage of the file page as a whole process, for the benchmark to time
// beside the GNU tools, which run as whole processes too:
//
//   bench_filetools_stage count FILE          prints the counts
//   bench_filetools_stage replace FILE OUT    a to o
//   bench_filetools_stage addtext FILE OUT    "> " before every line
#include "filetools/text_stages.h"
#include "platform/block_file.h"
#include "platform/failure.h"

#include <cstdio>
#include <cstring>

namespace {

bool keepGoing(qint64, qint64)
{
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3 || (std::strcmp(argv[1], "count") != 0 && argc < 4)) {
        std::fprintf(stderr, "usage: %s count|replace|addtext FILE [OUT]\n", argv[0]);
        return 2;
    }
    const QString in = QString::fromLocal8Bit(argv[2]);
    try {
        if (std::strcmp(argv[1], "count") == 0) {
            platform::BlockReader reader;
            reader.open(in);
            const auto counts = filetools::countCharacters(reader, 'a', keepGoing);
            std::printf("%lld %lld %lld %lld %lld %lld\n", (long long)counts->upper, (long long)counts->lower,
                        (long long)counts->digits, (long long)counts->special, (long long)counts->all,
                        (long long)counts->searched);
            return 0;
        }
        const QString out = QString::fromLocal8Bit(argv[3]);
        if (std::strcmp(argv[1], "replace") == 0)
            return filetools::replaceCharacter(in, out, 'a', "o", keepGoing) ? 0 : 1;
        if (std::strcmp(argv[1], "addtext") == 0)
            return filetools::addTextToLines(in, out, "> ", filetools::TextPlace::LineStart, keepGoing) ? 0 : 1;
    } catch (const platform::Failure &failure) {
        std::fprintf(stderr, "%s\n", qPrintable(failure.text()));
        return 1;
    }
    return 2;
}
