/*
 * Holds six exercises built around text and loops, from counting the characters of a sentence to
 * raising a number to a power. Each prints its heading once, then repeats its body until
 * continueAgain returns false, doing its input and output through the Dialogue's console. Answers
 * and counters are local to a round, so nothing typed carries over; only the ASCII table's text is
 * built once and kept.
 */
#include "arithmetic.h"
#include "dialogue.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tirvalona {

namespace {

// Widens the value to 64 bits, so 32-bit counters and the larger results go through the same
// overload of line.
void labelledCount(Console &console, std::string_view label, std::int64_t value)
{
    console.line(label, value);
}

} // namespace

void sentence(Dialogue &d)
{
    Console &console = d.console;
    d.heading("                 Pocet znaku ve vete");
    do {
        console.line("Zadej vetu, ukoncis teckou...");
        console.blank();
        console.prompt("Veta: ");
        std::int32_t capitals = 0;
        std::int32_t smalls = 0;
        std::int32_t digits = 0;
        std::int32_t others = 0;
        int c = 0;
        do {
            c = console.readChar();
            // The reference picks one counter, so a single increment below serves all four. The
            // full stop is counted before the loop ends, and blanks count as others too: "Ab 1."
            // gives one capital, one small letter, one digit and two others.
            std::int32_t &counter = c >= 'A' && c <= 'Z'   ? capitals
                                    : c >= '0' && c <= '9' ? digits
                                    : c >= 'a' && c <= 'z' ? smalls
                                                           : others;
            counter = wrapAdd(counter, 1);
        } while (c != '.');
        // Reading stopped at the full stop, so whatever follows it on the line is still unread and
        // could otherwise be taken as the answer to the next question.
        console.discardRestOfLine();
        labelledCount(console, "Pocet velkych pismen: ", capitals);
        labelledCount(console, "Pocet malych pismen: ", smalls);
        labelledCount(console, "Pocet cisel: ", digits);
        labelledCount(console, "Pocet ostatnich blbosti: ", others);
        console.blank();
    } while (d.continueAgain());
}

namespace {

// The table's entries, each "ddd c    " (the code, a blank, the byte itself, four
// blanks), for every code from 1 to 255 but the control codes 7 to 13.
constexpr std::size_t asciiEntrySize = 9;
const std::string &asciiEntries()
{
    static const std::string entries = [] {
        std::string text;
        for (int code = 1; code <= 255; ++code) {
            if (code >= 7 && code <= 13)
                continue;
            // Leading zeros keep the code at three digits, so 65 becomes "065". Each entry must
            // come to exactly asciiEntrySize bytes, because asciiTable finds entries by
            // multiplying, not by searching.
            text += static_cast<char>('0' + code / 100);
            text += static_cast<char>('0' + code / 10 % 10);
            text += static_cast<char>('0' + code % 10);
            text += ' ';
            text += static_cast<char>(static_cast<unsigned char>(code));
            text += "    ";
        }
        return text;
    }();
    return entries;
}

} // namespace

void asciiTable(Dialogue &d)
{
    Console &console = d.console;
    d.heading("                        ASCII");
    const std::string_view entries = asciiEntries();
    // 255 codes less the 7 skipped leave 248 entries.
    const std::size_t count = entries.size() / asciiEntrySize;
    do {
        console.prompt("Pocet sloupcu: ");
        const std::int32_t columns = console.readWhole();
        console.blank();
        // A line break after every `columns` entries; none for a count below 1 or above the table.
        const std::size_t perLine = columns >= 1 ? static_cast<std::size_t>(columns) : count + 1;
        for (std::size_t first = 0; first < count; first += perLine) {
            const std::size_t taken = std::min(perLine, count - first);
            console.text(entries.substr(first * asciiEntrySize, taken * asciiEntrySize));
            // Only a full row ends its own line. With 100 columns the rows hold 100, 100 and 48
            // entries, and the blank after the loop ends the last one. With 0 columns perLine is
            // 249, so all 248 entries form one unfinished row.
            if (taken == perLine)
                console.blank();
        }
        console.blank();
    } while (d.continueAgain());
}

void reverseList(Dialogue &d)
{
    Console &console = d.console;
    d.heading("                        ARRAY");
    console.line("Nacte posloupnost n cisel a pote ji vytiskne pozpatku");
    do {
        std::int32_t n = 0;
        do {
            console.prompt("Zadje pocet cisel (1-50): ");
            n = console.readWhole();
        } while (!d.inRange({static_cast<double>(n)}, Limits{51, 0}));
        console.blank();
        console.line("Zadje cisla: ");
        std::vector<std::int32_t> numbers;
        // Needs n not to be negative, which the range question above has to ensure: the cast would
        // turn -1 into a huge size and reserve would throw.
        numbers.reserve(static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i)
            numbers.push_back(console.readWhole());
        console.blank();
        console.line("Cisla pozpatku: ");
        // Walks from the last number read to the first: 3, 7, 9 prints as 9, 7, 3.
        for (auto it = numbers.rbegin(); it != numbers.rend(); ++it)
            console.line(*it);
    } while (d.continueAgain());
}

void countingSeries(Dialogue &d)
{
    Console &console = d.console;
    d.heading("                         FOR");
    console.line("Rada cisel serazenych pomoci cyklu for.");
    do {
        // The series are one fixed text, so changing their length means editing the literal.
        console.text("1\n2\n3\n4\n5\n"
                     "\n"
                     "5\n4\n3\n2\n1\n"
                     "\n"
                     "1 2 3 4 5 6 7 8 9 \n"
                     "9 8 7 6 5 4 3 2 1 \n"
                     "\n");
    } while (d.continueAgain());
}

void factorialExercise(Dialogue &d)
{
    Console &console = d.console;
    d.heading("                   Funkce faktorial");
    do {
        std::int32_t n = 0;
        do {
            console.prompt("Zadej cislo n (1-16): ");
            n = console.readWhole();
        } while (!d.inRange({static_cast<double>(n)}, Limits{17, 0}));
        labelledCount(console, "Faktorial = ", factorial(n));
        console.blank();
    } while (d.continueAgain());
}

void powers(Dialogue &d)
{
    // The order must match the letters "ABC" in the question, since the answer is used directly as
    // an index: A is TestAfter, B TestFirst, C Counted.
    static constexpr PowerLoop loops[] = {PowerLoop::TestAfter, PowerLoop::TestFirst, PowerLoop::Counted};
    Console &console = d.console;
    d.heading("                        Mocniny");
    do {
        const int version = d.versionQuestion("Verze: pomoci Repeat (A), While (B), For (C).", "ABC");
        console.line("zadj cislo a mocninu");
        console.prompt("cislo: ");
        const std::int32_t base = console.readWhole();
        console.prompt("mocnina: ");
        const std::int32_t exponent = console.readWhole();
        const auto power = loopPower(loops[version], base, exponent);
        // An empty result stands for a loop that would not end, so it must be tested before the
        // value is read.
        if (power)
            labelledCount(console, "vysledek: ", *power);
        else
            console.line("Tento cyklus by nikdy neskoncil, zvol mensi mocninu.");
        console.blank();
    } while (d.continueAgain());
}

} // namespace tirvalona
