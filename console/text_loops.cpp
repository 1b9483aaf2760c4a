#include "arithmetic.h"
#include "dialogue.h"

#include <string>
#include <vector>

namespace tirvalona {

namespace {

void labelledCount(Console &console, std::string_view label, std::int64_t value)
{
    console.text(label);
    console.number(value);
    console.line("");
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
            std::int32_t &counter = c >= 'A' && c <= 'Z'   ? capitals
                                    : c >= '0' && c <= '9' ? digits
                                    : c >= 'a' && c <= 'z' ? smalls
                                                           : others;
            counter = wrapAdd(counter, 1);
        } while (c != '.');
        console.discardRestOfLine();
        labelledCount(console, "Pocet velkych pismen: ", capitals);
        labelledCount(console, "Pocet malych pismen: ", smalls);
        labelledCount(console, "Pocet cisel: ", digits);
        labelledCount(console, "Pocet ostatnich blbosti: ", others);
        console.blank();
    } while (d.continueAgain());
}

void asciiTable(Dialogue &d)
{
    Console &console = d.console;
    d.heading("                        ASCII");
    do {
        console.prompt("Pocet sloupcu: ");
        const std::int32_t columns = console.readWhole();
        console.blank();
        std::string table;
        table.reserve(248 * 9 + 256);
        std::int32_t column = 1;
        for (int code = 1; code <= 255; ++code) {
            if (code >= 7 && code <= 13)
                continue;
            table += static_cast<char>('0' + code / 100);
            table += static_cast<char>('0' + code / 10 % 10);
            table += static_cast<char>('0' + code % 10);
            table += ' ';
            table += static_cast<char>(static_cast<unsigned char>(code));
            table += "    ";
            if (column == columns) {
                table += '\n';
                column = 0;
            }
            ++column;
        }
        table += '\n';
        console.text(table);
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
        for (std::int32_t i = 0; i < n; ++i)
            numbers.push_back(console.readWhole());
        console.blank();
        console.line("Cisla pozpatku: ");
        for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) {
            console.number(*it);
            console.line("");
        }
    } while (d.continueAgain());
}

void countingSeries(Dialogue &d)
{
    Console &console = d.console;
    d.heading("                         FOR");
    console.line("Rada cisel serazenych pomoci cyklu for.");
    do {
        console.text("1\n2\n3\n4\n5\n");
        console.blank();
        console.text("5\n4\n3\n2\n1\n");
        console.blank();
        std::string up;
        std::string down;
        for (int i = 1; i <= 9; ++i) {
            up += std::to_string(i) + ' ';
            down += std::to_string(10 - i) + ' ';
        }
        console.line(up);
        console.line(down);
        console.blank();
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
        if (power)
            labelledCount(console, "vysledek: ", *power);
        else
            console.line("Tento cyklus by nikdy neskoncil, zvol mensi mocninu.");
        console.blank();
    } while (d.continueAgain());
}

} // namespace tirvalona
