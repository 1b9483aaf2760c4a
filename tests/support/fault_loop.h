// The fault loop: an operation that writes a user's file is run again and
// again with the Nth system call of the file layer failing (N = 1, 2, ...),
// until a run in which the fault no longer comes, because the operation makes
// fewer calls than N. After each run the caller checks what a user would find:
//
//     for (const FaultMode &mode : faultModes())
//         runFaultLoop(mode, [&] { ...make the old files... },
//                      [&] { ...the operation... },
//                      [&](const FaultRun &run) { ...check the files and run.failure... });
//
// Header-only, as not every test program links the test support library.
#pragma once

#include "platform/failure.h"
#include "platform/os_calls.h"

#include <QString>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct FaultMode {
    std::string name;
    bool shortWrite; // the Nth write stores half and the write after it fails; else the Nth call fails
    int error;
};

inline std::vector<FaultMode> faultModes()
{
    return {{"failed call, ENOSPC", false, ENOSPC},
            {"failed call, EIO", false, EIO},
            {"short write, then ENOSPC", true, ENOSPC},
            {"short write, then EIO", true, EIO}};
}

struct Caught {
    QString kind;
    QString text;
    int code; // of an EInOutError, else 0
};

struct FaultRun {
    int n;                         // which call (or write) was to fail
    bool fired;                    // it did; false only in the last run
    std::string call;              // the call the fault met, for messages
    std::optional<Caught> failure; // what the operation raised
    std::string label() const { return "N=" + std::to_string(n) + " (" + (call.empty() ? "no fault" : call) + ")"; }
};

// Returns how many runs it took; the last one ran without a fault.
inline int runFaultLoop(const FaultMode &mode, const std::function<void()> &prepare,
                        const std::function<void()> &operate, const std::function<void(const FaultRun &)> &check)
{
    namespace faults = platform::os::faults;
    constexpr int limit = 10000;
    const ::testing::TestResult *result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    const int partsBefore = result->total_part_count();
    for (int n = 1; n <= limit; ++n) {
        prepare();
        if (mode.shortWrite)
            faults::shortWrite(n, mode.error);
        else
            faults::failCall(n, mode.error);
        FaultRun run{n, false, {}, std::nullopt};
        try {
            operate();
        } catch (const platform::EInOutError &failure) {
            run.failure = Caught{failure.kind(), failure.text(), failure.code()};
        } catch (const platform::Failure &failure) {
            run.failure = Caught{failure.kind(), failure.text(), 0};
        }
        run.fired = faults::fired();
        for (const faults::Entry &entry : faults::log())
            if (entry.injected) {
                run.call = std::string(faults::nameOf(entry.call)) + " " + entry.path;
                break;
            }
        faults::reset();
        if (!run.fired && run.failure)
            ADD_FAILURE() << mode.name << ": failed with no fault: " << run.failure->text.toStdString();
        check(run);
        // One failing run says enough: stop before a flood of the same message.
        if (!run.fired || result->total_part_count() > partsBefore)
            return n;
    }
    ADD_FAILURE() << mode.name << ": the operation still met its fault after " << limit << " runs";
    return limit;
}

} // namespace testing_support
