// A whole console session on arbitrary input: every menu choice, exercise and
// answer the bytes lead to, until the input ends or a number is invalid.

#include "random_source.h"
#include "session.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char *>(data), size));
    std::ostringstream out;
    std::ostringstream errors;
    tirvalona::ClockRandom random([] { return std::uint64_t{20061224}; });
    const int code = tirvalona::runSession(in, out, errors, random);
    // Either a clean end with nothing on standard error, or a runtime-error report.
    const bool clean = code == 0 && errors.str().empty();
    const bool reported = code != 0 && errors.str().rfind("Runtime error ", 0) == 0;
    if (!clean && !reported)
        std::abort();
    return 0;
}
