// The file page's stages on a generated 1 GiB text file, each beside a GNU
// tool doing the same kind of pass over the same file in the same run, and
// the listing of a 100 MiB file into the page beside reading and decoding it.
//
//   bench_filetools [folder] [size in MiB] [rounds]   (defaults: /tmp, 1024, 9)
//
// A stage runs as a whole process (bench_filetools_stage, beside this
// program) and so does its anchor: each round times one of each, in turns
// first, with the file in the page cache; a row shows the medians, the
// median of the rounds' time ratios (ours / anchor) and their spread, and
// the stage's peak memory. The listing and its anchor are timed inside
// their own child processes, both the same way.
#include "filetools/file_page.h"
#include "filetools/text_stages.h"
#include "filetools/text_view.h"
#include "platform/block_file.h"
#include "platform/cp1250.h"
#include "support.h"

#include <QApplication>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Measured {
    double seconds = 0;
    long peakKiB = 0; // the child's peak resident memory
};

// Text of mixed lines: words, numbers, punctuation, Czech letters, CR LF.
void generate(const std::string &path, long long bytes)
{
    std::string block;
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
    const char *const words[] = {"banana", "Praha",      "data", "soubor", "\xE8\x61st", "42", "ano!", "(x)",
                                 "A-Z",    "\xF8\x65ka", "2011", "text;",  "Tirvalona",  "a",  "pole"};
    while (block.size() < (1u << 20)) {
        const unsigned count = 3 + next() % 12;
        for (unsigned w = 0; w < count; ++w) {
            block += words[next() % (sizeof words / sizeof *words)];
            block += w + 1 < count ? " " : "\r\n";
        }
    }
    FILE *out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::perror(path.c_str());
        std::exit(1);
    }
    for (long long written = 0; written < bytes; written += (long long)block.size())
        std::fwrite(block.data(), 1, std::min<long long>((long long)block.size(), bytes - written), out);
    std::fclose(out);
}

struct Command {
    std::vector<std::string> argv;
    std::string input, output; // standard input and output; empty: none and /dev/null
};

// One whole process, timed from fork to exit.
Measured runChild(const Command &command)
{
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!command.input.empty())
            ::dup2(::open(command.input.c_str(), O_RDONLY), STDIN_FILENO);
        const std::string to = command.output.empty() ? "/dev/null" : command.output;
        ::dup2(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
        std::vector<char *> args;
        for (const std::string &a : command.argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", command.argv[0].c_str());
        std::exit(1);
    }
    return {seconds, usage.ru_maxrss};
}

struct Compared {
    double ours = 0, anchor = 0;               // median seconds
    double ratio = 0, lowest = 0, highest = 0; // of ours / anchor, round by round
    long peakKiB = 0;                          // ours
};

// Rounds of one run each, the first of a round taking turns.
Compared compare(const std::function<Measured()> &ours, const std::function<Measured()> &anchor, int rounds)
{
    std::vector<double> oursSeconds, anchorSeconds, ratios;
    Compared result;
    for (int round = 0; round < rounds; ++round) {
        Measured a, b;
        if (round % 2 == 0) {
            a = ours();
            b = anchor();
        } else {
            b = anchor();
            a = ours();
        }
        oursSeconds.push_back(a.seconds);
        anchorSeconds.push_back(b.seconds);
        ratios.push_back(a.seconds / b.seconds);
        result.peakKiB = std::max(result.peakKiB, a.peakKiB);
    }
    result.ours = bench::median(oursSeconds);
    result.anchor = bench::median(anchorSeconds);
    result.ratio = bench::median(ratios);
    result.lowest = *std::min_element(ratios.begin(), ratios.end());
    result.highest = *std::max_element(ratios.begin(), ratios.end());
    return result;
}

void report(const char *what, const char *anchorName, const Compared &c, double goal)
{
    std::printf("%-9s %7.1f ms   %-16s %7.1f ms   ratio %.2f (spread %.2f-%.2f, goal <= %.2f)   peak memory "
                "%5.1f MiB\n",
                what, c.ours * 1e3, anchorName, c.anchor * 1e3, c.ratio, c.lowest, c.highest, goal, c.peakKiB / 1024.0);
}

// The counts the stage must give, counted here one byte at a time.
std::string expectedCounts(const std::string &path)
{
    FILE *in = std::fopen(path.c_str(), "rb");
    long long upper = 0, lower = 0, digits = 0, printable = 0, searched = 0;
    std::vector<unsigned char> block(1 << 20);
    bool ended = false;
    while (in && !ended) {
        const std::size_t got = std::fread(block.data(), 1, block.size(), in);
        if (got == 0)
            break;
        for (std::size_t i = 0; i < got && !ended; ++i) {
            const unsigned char b = block[i];
            ended = b == 0x1A;
            if (ended)
                break;
            upper += b >= 'A' && b <= 'Z';
            lower += b >= 'a' && b <= 'z';
            digits += b >= '0' && b <= '9';
            printable += b >= 0x20 && b <= 0x7E;
            searched += b == 'a';
        }
    }
    if (in)
        std::fclose(in);
    char text[160];
    std::snprintf(text, sizeof text, "%lld %lld %lld %lld %lld %lld\n", upper, lower, digits,
                  printable - upper - lower - digits, printable, searched);
    return text;
}

std::string contentOf(const std::string &path)
{
    std::string text;
    if (FILE *in = std::fopen(path.c_str(), "rb")) {
        char chunk[4096];
        while (const std::size_t got = std::fread(chunk, 1, sizeof chunk, in))
            text.append(chunk, got);
        std::fclose(in);
    }
    return text;
}

// --- what a child runs ---

long statusKiB(const char *field)
{
    FILE *status = std::fopen("/proc/self/status", "r");
    char line[256];
    long kib = 0;
    while (status && std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, std::strlen(field)) == 0)
            kib = std::atol(line + std::strlen(field));
    if (status)
        std::fclose(status);
    return kib;
}

// Prints the seconds of the work and the growth of the peak memory in KiB.
int runStage(int argc, char **argv)
{
    const std::string stage = argv[2];
    const QString in = QString::fromLocal8Bit(argv[3]);
    if (stage == "listing" || stage == "decode") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        bench::QuietServices services(bench::QuietServices::PrintBoxes, in);
        filetools::FilePage page(services, QStringLiteral("/tmp/"), {});
        const long before = statusKiB("VmRSS:");
        const auto start = Clock::now();
        qint64 lines = 0;
        if (stage == "listing") {
            page.SpeedButton1fClick();
            lines = page.memo().lineCount();
        } else {
            QFile file(in);
            if (!file.open(QIODevice::ReadOnly))
                return 1;
            const QString text = platform::fromCp1250(file.readAll());
            lines = text.count(u'\n');
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf("%.6f %ld %lld\n", seconds, statusKiB("VmHWM:") - before, (long long)lines);
        return lines > 0 ? 0 : 1;
    }
    return 2;
}

// Runs this program on the listing or its anchor; the figures are what the child printed.
Measured runSelf(const char *self, const std::vector<std::string> &args)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        std::exit(1);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        std::vector<char *> argv{const_cast<char *>(self), const_cast<char *>("--stage")};
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(self, argv.data());
        _exit(127);
    }
    ::close(pipeEnds[1]);
    char text[128] = {};
    const ssize_t got = ::read(pipeEnds[0], text, sizeof text - 1);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    double seconds = 0;
    long kib = 0;
    if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text, "%lf %ld", &seconds, &kib) != 2) {
        std::fprintf(stderr, "stage %s failed\n", args[0].c_str());
        std::exit(1);
    }
    return {seconds, kib};
}

void warm(const std::string &path)
{
    runChild({{"cat", path}, {}, {}});
}

// The stage driver lies beside this program.
std::string driverPath()
{
    char self[4096] = {};
    const ssize_t got = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path(self, got > 0 ? std::size_t(got) : 0);
    return path.substr(0, path.rfind('/') + 1) + "bench_filetools_stage";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 3 && std::string(argv[1]) == "--stage")
        return runStage(argc, argv);
    const std::string folder = argc > 1 ? argv[1] : "/tmp";
    const long long mib = argc > 2 ? std::atoll(argv[2]) : 1024;
    const int rounds = std::max(1, argc > 3 ? std::atoi(argv[3]) : 9);
    const std::string text = folder + "/bench_filetools.txt", out = folder + "/bench_filetools.out";
    std::printf("generating %lld MiB in %s\n", mib, text.c_str());
    generate(text, mib << 20);
    warm(text);

    const std::string driver = driverPath();
    auto run = [](const Command &command) { return [command] { return runChild(command); }; };

    const std::string countsFile = folder + "/bench_filetools.counts";
    runChild({{driver, "count", text}, {}, countsFile});
    const bool same = contentOf(countsFile) == expectedCounts(text);
    std::remove(countsFile.c_str());
    std::printf("counts %s a byte-by-byte count\n", same ? "equal" : "DIFFER FROM");
    if (!same)
        return 1;

    report(
        "counting", "LC_ALL=C wc -lm",
        compare(run({{driver, "count", text}, {}, {}}), run({{"env", "LC_ALL=C", "wc", "-lm", text}, {}, {}}), rounds),
        0.8);
    report("replace", "tr a o",
           compare(run({{driver, "replace", text, out}, {}, {}}), run({{"tr", "a", "o"}, text, out}), rounds), 1.0);
    report("add-text", "sed 's/^/> /'",
           compare(run({{driver, "addtext", text, out}, {}, {}}), run({{"sed", "s/^/> /", text}, {}, out}), rounds),
           0.67);
    report("cat (the floor)", "LC_ALL=C wc -lm",
           compare(run({{"cat", text}, {}, {}}), run({{"env", "LC_ALL=C", "wc", "-lm", text}, {}, {}}), rounds), 1.0);
    std::remove(out.c_str());
    std::remove(text.c_str());

    // The listing: 100 MiB into Memo1f, beside reading it and decoding it into a string.
    const long long listMib = std::min<long long>(mib, 100);
    generate(text, listMib << 20);
    warm(text);
    const Compared listing = compare(
        [&] {
            return runSelf(argv[0], {"listing", text});
        },
        [&] {
            return runSelf(argv[0], {"decode", text});
        },
        rounds);
    std::printf("listing   %7.1f ms   read and decode  %7.1f ms   ratio %.2f (spread %.2f-%.2f, goal <= 3.0)   "
                "memory %.2f x the file (goal <= 2.5)\n",
                listing.ours * 1e3, listing.anchor * 1e3, listing.ratio, listing.lowest, listing.highest,
                listing.peakKiB / 1024.0 / double(listMib));
    std::remove(text.c_str());
    return 0;
}
