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
// session is not written out line by line.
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
    void line(std::string_view text)
    {
        this->text(text);
        blank();
    }
    void blank()
    {
        if (next_ == end_)
            writeOut();
        *next_++ = '\n';
    }
    void prompt(std::string_view text) { this->text(text); }
    void number(std::int64_t value)
    {
        // Formatted in place: the longest number takes 20 characters.
        if (end_ - next_ < 20)
            writeOut();
        next_ = std::to_chars(next_, end_, value).ptr;
    }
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
    int next();
    int nextOrEnd();
    // The next run of non-blank characters, at most as long as `run`, read into it.
    std::string_view readRun(std::span<char> run, bool &lineEnded);
    void textPastBuffer(std::string_view text);
    void writeOut();
    void writeBlock(std::string_view block);
    [[noreturn]] void fail(FailureKind kind, std::string_view what) const;

    static constexpr std::size_t bufferSize = 1 << 16;

    std::streambuf *in_;
    std::ostream &out_;
    std::unique_ptr<char[]> buffer_;
    char *next_;
    char *end_;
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
