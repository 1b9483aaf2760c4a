#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <istream>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace tirvalona {

// Thrown by any read that meets the end of standard input: the session ends with code 0.
struct EndOfInput {};

// What ends a session with a runtime-error report on standard error.
enum class FailureKind {
    invalidNumber, // a whole-number or real-number read whose run is not a valid number
    readFailure,   // the input stream's buffer threw std::ios_base::failure (a read error)
    writeFailure,  // the output stream went bad
};

struct ConsoleFailure {
    FailureKind kind;
    // Where the session was: "exercise 2, real-number read", "menu choice, output write".
    std::string place;
};

// The dialogue's writing and reading conventions on a pair of streams.
// Output collects in the console's own buffer and goes to the output stream in
// large blocks: when the buffer is full, when a read is about to wait for input
// and at the end, so a prompt always shows before the program waits but a piped
// session is not written out line by line. Input is taken from the input stream
// in blocks of what it holds ready, into a buffer of the console's own.
class Console {
public:
    Console(std::istream &in, std::ostream &out);

    // Inline: a long session writes millions of small pieces.
    void text(std::string_view text)
    {
        if (text.size() <= static_cast<std::size_t>(end_ - next_)) {
            std::memcpy(next_, text.data(), text.size());
            next_ += text.size();
        } else {
            textPastBuffer(text);
        }
    }
    // Texts and whole numbers one after the other, e.g. write("- ", k, " delitel : ", d).
    // Composed through a local pointer, so that the buffer's ends are not reloaded
    // after every character stored.
    template <class... Parts> void write(const Parts &...parts)
    {
        const std::size_t most = (mostLength(parts) + ...);
        if (most > static_cast<std::size_t>(end_ - next_)) {
            if (most > bufferSize) {
                (writePart(parts), ...);
                return;
            }
            writeOut();
        }
        char *at = next_;
        ((at = put(at, parts)), ...);
        next_ = at;
    }
    // The same, then a line break.
    template <class... Parts> void line(const Parts &...parts) { write(parts..., std::string_view("\n")); }
    void blank()
    {
        if (next_ == end_)
            writeOut();
        *next_++ = '\n';
    }
    void prompt(std::string_view text) { this->text(text); }
    void number(std::int64_t value) { write(value); }
    void fixed(double value, int width, int decimals);
    // Writes out what the buffer holds; throws ConsoleFailure when the output fails.
    void flush();

    // Names the place reported with a failure ("menu choice", "exercise 5").
    void setPlace(std::string place) { place_ = std::move(place); }

    std::int32_t readWhole();
    double readReal();
    // The very next character as a byte value 0-255; the rest of its line is discarded.
    int readLetter();
    // The very next character, nothing discarded (the sentence exercise).
    int readChar();
    // Waits for Enter: one input line is read and discarded.
    void waitForEnter();
    // What is left of the current input line, also when the input ends before its line break.
    void discardRestOfLine();

private:
    // Room a part may take, and the part written at `at`; returns its end.
    static std::size_t mostLength(std::string_view text) { return text.size(); }
    static std::size_t mostLength(std::int64_t) { return longestNumber; }
    static char *put(char *at, std::string_view text)
    {
        std::memcpy(at, text.data(), text.size());
        return at + text.size();
    }
    static char *put(char *at, std::int64_t value)
    {
        // In 32 bits where the value fits: their divisions are the cheaper.
        const auto narrow = static_cast<std::int32_t>(value);
        return narrow == value ? std::to_chars(at, at + longestNumber, narrow).ptr
                               : std::to_chars(at, at + longestNumber, value).ptr;
    }
    void writePart(std::string_view text) { this->text(text); }
    void writePart(std::int64_t value) { write(value); }

    // The next input character as a byte value 0-255, or the end-of-file value.
    int nextOrEnd()
    {
        if (inNext_ == inEnd_ && !fill())
            return std::char_traits<char>::eof();
        return static_cast<unsigned char>(*inNext_++);
    }
    // The same; at the end of input it throws EndOfInput.
    int next();
    // Takes what the input stream holds ready into the console's input buffer (waiting
    // for at least one character, after writing out the output, when it holds none);
    // false at the end of input.
    bool fill();
    // The next run of non-blank characters, at most as long as `room`: in the input
    // buffer, or gathered in `room` where it goes on past the buffer's end. Valid until
    // the next read. `lineEnded` tells whether the blank taken after it ended the line.
    std::string_view readRun(std::span<char> room, bool &lineEnded);
    void textPastBuffer(std::string_view text);
    void writeOut();
    void writeBlock(std::string_view block);
    [[noreturn]] void fail(FailureKind kind, std::string_view what) const;

    static constexpr std::size_t bufferSize = 1 << 16;
    static constexpr std::size_t inputSize = 1 << 16;
    static constexpr std::size_t longestNumber = 20; // -9223372036854775808

    std::streambuf *in_;
    std::ostream &out_;
    std::unique_ptr<char[]> buffer_;
    char *next_;
    char *end_;
    std::unique_ptr<char[]> input_;
    const char *inNext_;
    const char *inEnd_;
    std::string place_ = "opening screen";
    // The kind of read under way, for the place of a read failure.
    std::string_view reading_;
};

// Letters are compared with the upper and the lower case explicitly.
inline bool isLetter(int c, char upper)
{
    return c == static_cast<unsigned char>(upper) || c == static_cast<unsigned char>(upper - 'A' + 'a');
}

} // namespace tirvalona
