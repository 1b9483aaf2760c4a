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
