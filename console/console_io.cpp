#include "console_io.h"

#include "fixed_format.h"

#include <algorithm>
#include <charconv>

namespace tirvalona {

namespace {

constexpr int endOfFile = std::char_traits<char>::eof();

bool isBlank(int c)
{
    return c <= ' ';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Decimal exponent of the first significant digit of a valid real-number run,
// saturated; used only to tell an overflow from an underflow.
long magnitude(std::string_view run)
{
    long position = 0;
    bool seenPoint = false;
    bool seenSignificant = false;
    std::size_t i = 0;
    for (; i < run.size() && run[i] != 'e' && run[i] != 'E'; ++i) {
        const char c = run[i];
        if (c == '.') {
            seenPoint = true;
        } else if (isDigit(c)) {
            if (!seenSignificant && c != '0')
                seenSignificant = true;
            if (seenSignificant && !seenPoint)
                ++position;
            else if (!seenSignificant && seenPoint)
                --position;
        }
    }
    long exponent = 0;
    if (i < run.size()) {
        ++i;
        bool negative = false;
        if (run[i] == '+' || run[i] == '-')
            negative = run[i++] == '-';
        for (; i < run.size(); ++i)
            exponent = std::min(exponent * 10 + (run[i] - '0'), 1'000'000L);
        if (negative)
            exponent = -exponent;
    }
    return position + exponent;
}

bool isRealSyntax(std::string_view run)
{
    std::size_t i = 0;
    if (i < run.size() && (run[i] == '+' || run[i] == '-'))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < run.size(); ++i) {
        if (isDigit(run[i]))
            digits = true;
        else if (run[i] == '.' && !point)
            point = true;
        else
            break;
    }
    if (!digits)
        return false;
    if (i == run.size())
        return true;
    if (run[i] != 'e' && run[i] != 'E')
        return false;
    ++i;
    if (i < run.size() && (run[i] == '+' || run[i] == '-'))
        ++i;
    if (i == run.size())
        return false;
    for (; i < run.size(); ++i)
        if (!isDigit(run[i]))
            return false;
    return true;
}

} // namespace

Console::Console(std::istream &in, std::ostream &out)
    : in_(in.rdbuf()), out_(out), buffer_(new char[bufferSize]), next_(buffer_.get()), end_(buffer_.get() + bufferSize)
{
}

void Console::textPastBuffer(std::string_view text)
{
    const auto room = static_cast<std::size_t>(end_ - next_);
    std::memcpy(next_, text.data(), room);
    next_ = end_;
    writeOut();
    text.remove_prefix(room);
    if (text.size() >= bufferSize) {
        writeBlock(text);
        return;
    }
    std::memcpy(next_, text.data(), text.size());
    next_ += text.size();
}

void Console::fixed(double value, int width, int decimals)
{
    text(formatFixed(value, width, decimals));
}

void Console::writeOut()
{
    const std::string_view pending(buffer_.get(), static_cast<std::size_t>(next_ - buffer_.get()));
    next_ = buffer_.get();
    writeBlock(pending);
}

void Console::writeBlock(std::string_view block)
{
    out_.write(block.data(), static_cast<std::streamsize>(block.size()));
    if (!out_)
        fail(FailureKind::writeFailure, "output write");
}

void Console::flush()
{
    writeOut();
    out_.flush();
    if (!out_)
        fail(FailureKind::writeFailure, "output write");
}

void Console::fail(FailureKind kind, std::string_view what) const
{
    throw ConsoleFailure{kind, place_ + ", " + std::string(what)};
}

int Console::nextOrEnd()
{
    try {
        if (in_->in_avail() <= 0)
            flush();
        return in_->sbumpc();
    } catch (const std::ios_base::failure &) {
        fail(FailureKind::readFailure, reading_);
    }
}

int Console::next()
{
    const int c = nextOrEnd();
    if (c == endOfFile)
        throw EndOfInput{};
    return static_cast<unsigned char>(c);
}

void Console::discardRestOfLine()
{
    for (int c = nextOrEnd(); c != endOfFile && c != '\n'; c = nextOrEnd()) {
    }
}

std::string_view Console::readRun(std::span<char> run, bool &lineEnded)
{
    int c = next();
    while (isBlank(c))
        c = next();
    std::size_t length = 0;
    run[length++] = static_cast<char>(c);
    lineEnded = false;
    while (length < run.size()) {
        c = nextOrEnd();
        if (c == endOfFile || isBlank(c)) {
            lineEnded = c == endOfFile || c == '\n';
            break;
        }
        run[length++] = static_cast<char>(c);
    }
    return {run.data(), length};
}

std::int32_t Console::readWhole()
{
    reading_ = "whole-number read";
    bool lineEnded = false;
    char room[32];
    const std::string_view run = readRun(room, lineEnded);
    const char *first = run.data();
    const char *last = run.data() + run.size();
    if (*first == '+' && last - first > 1 && first[1] != '-')
        ++first;
    std::int32_t value = 0;
    const auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc{} || result.ptr != last)
        fail(FailureKind::invalidNumber, reading_);
    if (!lineEnded)
        discardRestOfLine();
    return value;
}

double Console::readReal()
{
    reading_ = "real-number read";
    bool lineEnded = false;
    char room[64];
    const std::string_view run = readRun(room, lineEnded);
    if (!isRealSyntax(run))
        fail(FailureKind::invalidNumber, reading_);
    const char *first = run.data() + (run.front() == '+' ? 1 : 0);
    const char *last = run.data() + run.size();
    double value = 0;
    const auto result = std::from_chars(first, last, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small to represent reads as zero; too large is not a number the program can hold.
        if (magnitude(run) > 0)
            fail(FailureKind::invalidNumber, reading_);
        value = run.front() == '-' ? -0.0 : 0.0;
    } else if (result.ec != std::errc{} || result.ptr != last) {
        fail(FailureKind::invalidNumber, reading_);
    }
    if (!lineEnded)
        discardRestOfLine();
    return value;
}

int Console::readLetter()
{
    reading_ = "letter read";
    const int c = next();
    if (c != '\n')
        discardRestOfLine();
    return c;
}

int Console::readChar()
{
    reading_ = "character read";
    return next();
}

void Console::waitForEnter()
{
    reading_ = "line read";
    if (next() != '\n')
        discardRestOfLine();
}

} // namespace tirvalona
