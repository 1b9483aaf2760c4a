// A whole console session on arbitrary input: every menu choice, exercise and
// answer the bytes lead to, until the input ends or a number is invalid. The last
// byte also picks failures of the streams: with bit 7 set the input ends in a read
// error instead, with bit 6 the output fails after (its low six bits) KiB.

#include "random_source.h"
#include "session.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <streambuf>
#include <string>

namespace {

// Serves the bytes, then throws as standard input's buffer does on a read error.
class FailingInput : public std::streambuf {
public:
    FailingInput(const std::uint8_t *data, std::size_t size) : text_(reinterpret_cast<const char *>(data), size)
    {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    int_type underflow() override { throw std::ios_base::failure("read error"); }

private:
    std::string text_;
};

// Takes `room` bytes, then fails every write.
class FailingOutput : public std::streambuf {
public:
    explicit FailingOutput(std::size_t room) : room_(room) {}
    bool refused() const { return refused_; }

protected:
    std::streamsize xsputn(const char *, std::streamsize count) override
    {
        const auto taken = std::min(room_, static_cast<std::size_t>(count));
        room_ -= taken;
        refused_ = refused_ || taken < static_cast<std::size_t>(count);
        return static_cast<std::streamsize>(taken);
    }
    int_type overflow(int_type c) override { return xsputn(nullptr, 1) == 1 ? c : traits_type::eof(); }

private:
    std::size_t room_;
    bool refused_ = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::uint8_t mode = size > 0 ? data[size - 1] : 0;
    std::stringbuf endingInput(std::string(reinterpret_cast<const char *>(data), size));
    FailingInput failingInput(data, size);
    std::istream in((mode & 0x80) ? static_cast<std::streambuf *>(&failingInput) : &endingInput);
    std::stringbuf keptOutput;
    FailingOutput failingOutput(static_cast<std::size_t>(mode & 0x3F) * 1024);
    std::ostream out((mode & 0x40) ? static_cast<std::streambuf *>(&failingOutput) : &keptOutput);
    std::ostringstream errors;
    tirvalona::ClockRandom random([] { return std::uint64_t{20061224}; });
    const int code = tirvalona::runSession(in, out, errors, random);

    const std::string report = errors.str();
    // A clean end says nothing and lost no output; every failure is reported with its own code.
    const bool clean = code == 0 && report.empty() && !failingOutput.refused();
    const bool invalid = code == 1 && report.starts_with("Runtime error 106 ");
    const bool readFailure = code == 2 && (mode & 0x80) && report.starts_with("Runtime error 100 ");
    const bool writeFailure = code == 2 && (mode & 0x40) && report.starts_with("Runtime error 101 ");
    if (!clean && !invalid && !readFailure && !writeFailure)
        std::abort();
    return 0;
}
