// What the benchmarks share: a monotonic clock, the median of a run of
// timings, a failure that ends the benchmark, and services that show nothing
// and never wait, so that only the work itself is timed.
#pragma once

#include "platform/services.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <vector>

namespace bench {

// Seconds on the monotonic clock.
inline double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// Seconds the work took.
inline double timed(const std::function<void()> &work)
{
    const double start = now();
    work();
    return now() - start;
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Ours over the anchor's, from pairs of timings measured back to back: the
// median of the pairs' ratios and the middle half of them (quartiles).
struct Ratio {
    double median, low, high;
};

inline Ratio pairedRatio(const std::vector<double> &ours, const std::vector<double> &anchor)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < ours.size() && i < anchor.size(); ++i)
        ratios.push_back(ours[i] / anchor[i]);
    std::sort(ratios.begin(), ratios.end());
    if (ratios.empty())
        return {0, 0, 0};
    return {median(ratios), ratios[ratios.size() / 4], ratios[(ratios.size() * 3) / 4]};
}

// Runs `ours` and `anchor` `pairs` times, back to back, the side that goes
// first alternating; `prepare` runs untimed before each side. Seconds per run.
inline void alternate(int pairs, const std::function<void()> &ours, const std::function<void()> &anchor,
                      std::vector<double> &oursTimes, std::vector<double> &anchorTimes,
                      const std::function<void()> &prepare = {})
{
    const auto run = [&](const std::function<void()> &side, std::vector<double> &times) {
        if (prepare)
            prepare();
        times.push_back(timed(side));
    };
    for (int i = 0; i < pairs; ++i) {
        if (i % 2 == 0) {
            run(ours, oursTimes);
            run(anchor, anchorTimes);
        } else {
            run(anchor, anchorTimes);
            run(ours, oursTimes);
        }
    }
}

// One line: our median, the anchor's, and the paired ratio with its spread.
inline void printRatio(const char *what, const std::vector<double> &ours, const char *anchorName,
                       const std::vector<double> &anchor, double goal)
{
    const Ratio ratio = pairedRatio(ours, anchor);
    std::printf("%-30s %8.1f ms   %-34s %8.1f ms   ratio %5.2f (middle half %.2f-%.2f, %zu pairs; goal <= %g)\n", what,
                median(ours) * 1e3, anchorName, median(anchor) * 1e3, ratio.median, ratio.low, ratio.high, ours.size(),
                goal);
}

// Ends the benchmark with the system's reason for what failed.
[[noreturn]] inline void fail(const char *what)
{
    std::perror(what);
    std::exit(1);
}

// Services with no pauses, sounds or dialogs. A box the page shows is
// dropped, printed to stderr, or a failure of the benchmark; a file dialog
// answers `chosen`.
class QuietServices : public platform::Services {
public:
    enum Boxes { DropBoxes, PrintBoxes, FailOnBox };
    explicit QuietServices(Boxes boxes = DropBoxes, std::optional<QString> chosen = std::nullopt)
        : boxes_(boxes), chosen_(std::move(chosen))
    {
    }

    void showMessage(const QString &text) override { box(text); }
    void showError(const QString &text) override { box(text); }
    void playSound(platform::Sound) override {}
    std::optional<QString> chooseFile(const platform::FileDialogSpec &) override { return chosen_; }
    std::uint32_t tickCount() override { return 0; }
    void sleep(int) override {}
    bool startProgram(const QString &) override { return false; }
    bool openUrl(const QString &) override { return false; }

private:
    void box(const QString &text) const
    {
        if (boxes_ == DropBoxes)
            return;
        std::fprintf(stderr, boxes_ == FailOnBox ? "unexpected box: %s\n" : "%s\n", qPrintable(text));
        if (boxes_ == FailOnBox)
            std::exit(1);
    }

    Boxes boxes_;
    std::optional<QString> chosen_;
};

} // namespace bench
