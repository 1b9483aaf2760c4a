// The file page's stages on a generated 1 GiB text file, each beside a GNU
// tool doing the same kind of pass over the same file in the same run, and
// the listing of a 100 MiB file into the page beside reading and decoding it.
//
//   bench_filetools [folder] [size in MiB]     (defaults: /tmp, 1024)
//
// Every measurement is a child process of its own (best of five runs, the
// file in the page cache), so that its peak memory is its own.
#include "filetools/file_page.h"
#include "filetools/text_stages.h"
#include "filetools/text_view.h"
#include "platform/block_file.h"
#include "platform/cp1250.h"
#include "support.h"

#include <QApplication>
#include <QFile>

#include <chrono>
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

Measured runChild(const std::vector<std::string> &argv, const std::string &input = {}, const std::string &output = {})
{
    Measured best{1e30, 0};
    for (int attempt = 0; attempt < 5; ++attempt) {
        const auto start = Clock::now();
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (!input.empty())
                ::dup2(::open(input.c_str(), O_RDONLY), STDIN_FILENO);
            const std::string to = output.empty() ? "/dev/null" : output;
            ::dup2(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
            std::vector<char *> args;
            for (const std::string &a : argv)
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
            std::fprintf(stderr, "%s failed\n", argv[0].c_str());
            std::exit(1);
        }
        if (seconds < best.seconds)
            best = {seconds, usage.ru_maxrss};
    }
    return best;
}

// --- what a child runs ---

bool keepGoing(qint64, qint64)
{
    return true;
}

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
    const QString out = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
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
    const auto start = Clock::now();
    bool done = false;
    if (stage == "count") {
        platform::BlockReader reader;
        reader.open(in);
        const auto counts = filetools::countCharacters(reader, 'a', keepGoing);
        done = counts && counts->all > 0;
    } else if (stage == "replace") {
        done = filetools::replaceCharacter(in, out, 'a', "o", keepGoing).has_value();
    } else if (stage == "addtext") {
        done = filetools::addTextToLines(in, out, "> ", filetools::TextPlace::LineStart, keepGoing).has_value();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%.6f %ld 0\n", seconds, statusKiB("VmHWM:"));
    return done ? 0 : 1;
}

// Runs this program on one stage; the figures are what the child printed.
Measured runSelf(const char *self, const std::vector<std::string> &args)
{
    Measured best{1e30, 0};
    for (int attempt = 0; attempt < 5; ++attempt) {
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
        if (seconds < best.seconds)
            best = {seconds, kib};
    }
    return best;
}

void warm(const std::string &path)
{
    runChild({"cat", path});
}

void report(const char *what, double mib, const Measured &ours, const char *anchorName, const Measured &anchor,
            double goal)
{
    const double ratio = anchor.seconds / ours.seconds;
    std::printf("%-9s %8.0f MiB/s   %-22s %8.0f MiB/s   ratio %5.2f (goal >= %.1f)   peak memory %6.1f MiB\n", what,
                mib / ours.seconds, anchorName, mib / anchor.seconds, ratio, goal, ours.peakKiB / 1024.0);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 3 && std::string(argv[1]) == "--stage")
        return runStage(argc, argv);
    const std::string folder = argc > 1 ? argv[1] : "/tmp";
    const long long mib = argc > 2 ? std::atoll(argv[2]) : 1024;
    const std::string text = folder + "/bench_filetools.txt", out = folder + "/bench_filetools.out";
    std::printf("generating %lld MiB in %s\n", mib, text.c_str());
    generate(text, mib << 20);
    warm(text);

    const Measured count = runSelf(argv[0], {"count", text});
    const Measured wc = runChild({"env", "LC_ALL=C", "wc", "-lm", text});
    report("counting", double(mib), count, "LC_ALL=C wc -lm", wc, 1.0);

    const Measured replace = runSelf(argv[0], {"replace", text, out});
    const Measured tr = runChild({"tr", "a", "o"}, text, out);
    report("replace", double(mib), replace, "tr a o", tr, 1.0);

    const Measured add = runSelf(argv[0], {"addtext", text, out});
    const Measured sed = runChild({"sed", "s/^/> /", text}, {}, out);
    report("add-text", double(mib), add, "sed 's/^/> /'", sed, 1.5);
    std::remove(out.c_str());
    std::remove(text.c_str());

    // The listing: 100 MiB into Memo1f, beside reading it and decoding it into a string.
    const long long listMib = std::min<long long>(mib, 100);
    generate(text, listMib << 20);
    warm(text);
    const Measured listing = runSelf(argv[0], {"listing", text});
    const Measured decode = runSelf(argv[0], {"decode", text});
    std::printf("listing   %8.3f s             read and decode        %8.3f s             ratio %5.2f (goal <= 3.0)"
                "   memory %.2f x the file (goal <= 2.5; read and decode %.2f x)\n",
                listing.seconds, decode.seconds, listing.seconds / decode.seconds,
                listing.peakKiB / 1024.0 / double(listMib), decode.peakKiB / 1024.0 / double(listMib));
    std::remove(text.c_str());
    return 0;
}
