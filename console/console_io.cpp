/*
 * Moves a dialogue's text between two buffers and a pair of streams, and turns runs of input into
 * numbers. Output gathers until the buffer is full, a flush is asked for, or fill() finds no input
 * ready and flushes before it waits. Reads share one input buffer; the number reads pass a run
 * from readRun() to the parsers at the top. Failures leave as ConsoleFailure, the end of input as
 * EndOfInput.
 */
#include "console_io.h"

#include "fixed_format.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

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
    // Places the value as 0.d... times ten to `position`: 123.4 gives 3 and 0.05 gives -1, so the
    // sign of the result tells large from small.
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
        // Capped after each digit, so a long exponent cannot overflow `long`.
        for (; i < run.size(); ++i)
            exponent = std::min(exponent * 10 + (run[i] - '0'), 1'000'000L);
        if (negative)
            exponent = -exponent;
    }
    return position + exponent;
}

// An optional sign and decimal digits within the 32-bit range, or no value.
std::optional<std::int32_t> wholeNumber(std::string_view run)
{
    const bool negative = run.front() == '-';
    const std::size_t first = negative || run.front() == '+' ? 1 : 0;
    if (first == run.size())
        return std::nullopt;
    // More than ten digits after the leading zeros are beyond 32 bits whatever they are.
    std::size_t i = first;
    while (i + 1 < run.size() && run[i] == '0')
        ++i;
    if (run.size() - i > 10)
        return std::nullopt;
    // No branch per character but the loop's own: a run's length and digits vary
    // unforeseeably from number to number.
    std::uint64_t value = 0;
    bool digitsOnly = true;
    for (; i < run.size(); ++i) {
        // A character below '0' wraps round to a huge unsigned value, so one comparison refuses it
        // as well as those above '9'.
        const unsigned digit = static_cast<unsigned char>(run[i]) - unsigned{'0'};
        digitsOnly &= digit <= 9;
        value = value * 10 + digit;
    }
    // The negative side reaches one further: 2147483648 is accepted after a minus sign, 2147483647
    // is the most without one.
    const std::uint64_t most = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
    if (!digitsOnly || value > most)
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? 0 - value : value);
}

// Accepts 5., .5 and +1.5e-3; refuses a lone point, 1.2.3 and 1e. It also keeps out words such as
// inf and nan, which std::from_chars would take.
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

// Reads go straight to the stream's buffer, past the istream's own state flags. The input pointers
// start equal, which means empty, so the first read calls fill().
Console::Console(std::istream &in, std::ostream &out)
    : in_(in.rdbuf()), out_(out), buffer_(new char[bufferSize]), next_(buffer_.get()), end_(buffer_.get() + bufferSize),
      input_(new char[inputSize]), inNext_(input_.get()), inEnd_(input_.get())
{
}

// Expects a text longer than the free room. With 10 bytes free, a 30-byte text puts 10 in the
// buffer, which is written out, and the other 20 start the next block. A rest of bufferSize or
// more goes to the stream directly, still in order because the buffer has just been emptied.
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
    // Reset before the write, so text whose write failed is not sent again by a later flush;
    // `pending` still views the bytes.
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

// Callers come here only once the buffer is used up, since the new block overwrites the old one
// and any view into it.
bool Console::fill()
{
    try {
        std::streamsize ready = in_->in_avail();
        if (ready <= 0) {
            // The read may wait for the user: what is printed so far shows first.
            flush();
            // sgetc waits for a character without taking it, so sgetn still finds it below.
            if (in_->sgetc() == endOfFile)
                return false;
            ready = in_->in_avail();
        }
        // No more than the stream holds ready, so that taking it never waits.
        const std::streamsize got = in_->sgetn(input_.get(), std::min(ready, static_cast<std::streamsize>(inputSize)));
        inNext_ = input_.get();
        inEnd_ = inNext_ + std::max<std::streamsize>(got, 0);
        return got > 0;
    } catch (const std::ios_base::failure &) {
        fail(FailureKind::readFailure, reading_);
    }
}

int Console::next()
{
    const int c = nextOrEnd();
    if (c == endOfFile)
        throw EndOfInput{};
    return c;
}

void Console::discardRestOfLine()
{
    while (inNext_ != inEnd_ || fill()) {
        const void *lineEnd = std::memchr(inNext_, '\n', static_cast<std::size_t>(inEnd_ - inNext_));
        if (lineEnd != nullptr) {
            inNext_ = static_cast<const char *>(lineEnd) + 1;
            return;
        }
        inNext_ = inEnd_;
    }
}

// Skips leading blanks, line breaks among them, so empty lines before a number are passed over.
// The blank that ends the run is taken with it, so a caller may discard the rest of the line only
// when `lineEnded` is false; otherwise it would lose the next line.
std::string_view Console::readRun(std::span<char> room, bool &lineEnded)
{
    for (;;) {
        while (inNext_ != inEnd_ && isBlank(static_cast<unsigned char>(*inNext_)))
            ++inNext_;
        if (inNext_ != inEnd_)
            break;
        if (!fill())
            throw EndOfInput{};
    }
    // Mostly the run and the blank after it are in the buffer, and the run is read there.
    const char *const first = inNext_;
    const char *const stop = first + std::min(room.size(), static_cast<std::size_t>(inEnd_ - first));
    const char *last = first;
    while (last != stop && !isBlank(static_cast<unsigned char>(*last)))
        ++last;
    const auto length = static_cast<std::size_t>(last - first);
    if (length == room.size()) {
        inNext_ = last;
        lineEnded = false;
        return {first, length};
    }
    if (last != inEnd_) {
        inNext_ = last + 1;
        lineEnded = *last == '\n';
        return {first, length};
    }
    // The run goes on past the end of the buffer: it is gathered in `room`.
    std::memcpy(room.data(), first, length);
    // The buffer is now used up, so nextOrEnd() refills it; the copy had to come first because
    // that overwrites the start of the run.
    inNext_ = last;
    std::size_t gathered = length;
    lineEnded = false;
    while (gathered < room.size()) {
        const int c = nextOrEnd();
        if (c == endOfFile || isBlank(c)) {
            // The end of input counts as a line end, which leaves nothing to discard.
            lineEnded = c == endOfFile || c == '\n';
            break;
        }
        room[gathered++] = static_cast<char>(c);
    }
    return {room.data(), gathered};
}

std::int32_t Console::readWhole()
{
    reading_ = "whole-number read";
    bool lineEnded = false;
    char room[32];
    const std::optional<std::int32_t> value = wholeNumber(readRun(room, lineEnded));
    if (!value)
        fail(FailureKind::invalidNumber, reading_);
    // The number is already converted here, as discarding may refill the buffer that the run lies
    // in.
    if (!lineEnded)
        discardRestOfLine();
    return *value;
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
    // from_chars leaves `value` alone in this case, so the text decides: 1e400 has magnitude 401
    // and fails, 1e-400 has -399 and gives zero with its sign.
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

// Blanks are not skipped, so Enter alone returns the line break. Nothing is discarded then, since
// what follows is already the next line.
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
