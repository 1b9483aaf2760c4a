/*
 * Runs the number exercises of a Czech console program: arithmetic on two or more numbers,
 * comparing random draws, maximum, average, divisors and odd/even counts. Each exercise that takes
 * a Dialogue prints its heading once and then plays rounds until the closing question ends the
 * loop. Within a round, input is read through the dialogue's console, computed in local variables
 * and printed to the same console, so no numbers carry over to the next round. Whole-number sums
 * and the counters of open-ended input go through the wrapping helpers, so a large total wraps
 * modulo 2^32 instead of being undefined behaviour.
 */
#include "arithmetic.h"
#include "dialogue.h"

namespace tirvalona {

namespace {

void numberedPrompt(Console &console, std::int64_t position)
{
    console.write("cislo ", position, ": ");
}

void labelled(Console &console, std::string_view label, double value)
{
    console.text(label);
    console.fixed(value, 12, 3);
    console.line("");
}

void allFourOperations(Dialogue &d)
{
    Console &console = d.console;
    console.line("Napis 2 cisla. max. velikost 1 000 000.");
    double x = 0;
    double y = 0;
    // Both numbers are asked for again when the range check rejects the pair, even if only one of
    // them was at fault.
    do {
        console.prompt("Prvni cislo: ");
        x = console.readReal();
        console.prompt("Druhe cislo: ");
        y = console.readReal();
    } while (!d.inRange({x, y}, Limits{1000001, 0}));
    labelled(console, "soucet: ", x + y);
    labelled(console, "rozdil: ", x - y);
    labelled(console, "soucin: ", x * y);
    labelled(console, "podil : ", x / y);
    console.blank();
}

// One calculation per call: the loop exists for retries only. An unknown operator hits the
// continue, which applies to the for loop and not the switch, so the user starts over from the
// first number.
void oneOperation(Dialogue &d)
{
    Console &console = d.console;
    console.line("Napis 2 cisla. max. velikost 1 000 000.");
    for (;;) {
        console.prompt("Prvni cislo: ");
        const double x = console.readReal();
        console.prompt("Druhe cislo: ");
        const double y = console.readReal();
        console.prompt("zadej operator [+,-,*,/] ");
        const int op = console.readLetter();
        double result = 0;
        switch (op) {
        case '+': result = x + y; break;
        case '-': result = x - y; break;
        case '*': result = x * y; break;
        case '/': result = x / y; break;
        default: console.line(wrongLetter); continue;
        }
        // The quotient has already been computed by now. With IEEE doubles a zero divisor gives an
        // infinity or NaN rather than a trap, and this branch keeps that value from being printed.
        if (op == '/' && y == 0) {
            console.line("Nulou delit nelze!");
        } else {
            console.fixed(x, 1, 0);
            console.text(" ");
            console.text(std::string(1, static_cast<char>(op)));
            console.text(" ");
            console.fixed(y, 1, 0);
            console.text(" = ");
            console.fixed(result, 1, 1);
            console.line("");
        }
        console.waitForEnter();
        return;
    }
}

int readOperator(Console &console)
{
    for (;;) {
        console.prompt("zadej operator [+,-] ");
        const int op = console.readLetter();
        if (op == '+' || op == '-')
            return op;
    }
}

// Every operator other than '+' subtracts, so callers must pass what readOperator returned.
// Results wrap: 2147483647 + 1 becomes -2147483648.
std::int32_t apply(int op, std::int32_t result, std::int32_t v)
{
    return op == '+' ? wrapAdd(result, v) : wrapSubtract(result, v);
}

void result(Console &console, std::int32_t value)
{
    console.line("vysledek: ", value);
    console.blank();
}

// The first number is the starting value and is not itself put through the operator, so 10, 3, 2
// with '-' gives 10 - 3 - 2 = 5. The limits 51 and 1 lie one outside the 2-50 of the prompt.
void givenCount(Dialogue &d)
{
    Console &console = d.console;
    console.line("Program vypise vysledek zakladni matematike operace pro n cisel.");
    console.blank();
    std::int32_t n = 0;
    do {
        console.prompt("zadejte cislo n (2-50): ");
        n = console.readWhole();
    } while (!d.inRange({static_cast<double>(n)}, Limits{51, 1}));
    const int op = readOperator(console);
    console.prompt("cislo 1: ");
    std::int32_t value = console.readWhole();
    for (std::int32_t position = 2; position <= n; ++position) {
        numberedPrompt(console, position);
        value = apply(op, value, console.readWhole());
    }
    result(console, value);
}

// The first number is read before the loop, so a zero there does not end the input and a second
// number is still asked for. The closing zero is applied like any other value, which changes
// nothing: 5, 3, 0 with '+' gives 8.
void endedByZero(Dialogue &d)
{
    Console &console = d.console;
    console.line("Program vypise vysledek zakladni matematike operace pro n cisel ukoncenych nulou.");
    console.blank();
    const int op = readOperator(console);
    console.line("Zadej cisla, k ukonceni zadavani zadej 0.");
    console.prompt("cislo 1: ");
    std::int32_t value = console.readWhole();
    std::int32_t v = 0;
    std::int32_t position = 2;
    do {
        numberedPrompt(console, position);
        position = wrapAdd(position, 1);
        v = console.readWhole();
        value = apply(op, value, v);
    } while (v != 0);
    result(console, value);
}

} // namespace

void twoNumbers(Dialogue &d)
{
    d.heading("             Zakladni matematicke operace");
    do {
        if (d.versionQuestion("Verze: 1 (A), 2 (B).", "AB") == 0)
            allFourOperations(d);
        else
            oneOperation(d);
    } while (d.yesNoQuestion("Znovu? (A/N) ")); // this exercise's own continuation question
}

// The order of the tests matters. The first three find a single largest value; past them at least
// two numbers share the top, so equality tests are enough and the last line needs none. For 4, 7,
// 7 the strict tests all fail and b == c with c > a decides; 5, 5, 3 falls through to the end.
std::string_view randomVerdict(std::int32_t a, std::int32_t b, std::int32_t c)
{
    if (a < b && b > c)
        return "B je nejvetsi.";
    if (a > b && a > c)
        return "A je nejvetsi.";
    if (c > b && c > a)
        return "C je nejvetsi.";
    if (a == b && a == c)
        return "Vsechny jsou stejn\xE9.";
    if (a == c && a > b)
        return "A,C jsou stejne a vetsi nez B.";
    if (b == c && c > a)
        return "B,C jsou stejne a vetsi nez A.";
    return "A,B jsou stejne a vetsi nez C.";
}

void randomThree(Dialogue &d)
{
    Console &console = d.console;
    d.heading("                        Random");
    do {
        std::int32_t n = 0;
        do {
            console.prompt("Zadej rozsah nahodnych cisel (10-1000): ");
            n = console.readWhole();
        } while (!d.inRange({static_cast<double>(n)}, Limits{1001, 9}));
        // Seeded anew in each round, once the range is accepted and before the three draws.
        d.random.seedFromClock();
        std::int32_t drawn[3];
        for (std::int32_t &value : drawn)
            value = d.random.draw(n) + 1;
        const std::string_view names[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i)
            console.line("Cislo ", names[i], " je ", drawn[i], ".");
        console.line(randomVerdict(drawn[0], drawn[1], drawn[2]));
        console.blank();
    } while (d.continueAgain());
}

void nNumbers(Dialogue &d)
{
    d.heading("            Zakladni matematicke operace II");
    do {
        if (d.versionQuestion("Verze: 1 (A), 2 (B).", "AB") == 0)
            givenCount(d);
        else
            endedByZero(d);
    } while (d.continueAgain());
}

void maximum(Dialogue &d)
{
    Console &console = d.console;
    d.heading("                   Maximalni hodnota");
    do {
        const bool testFirst = d.versionQuestion("Verze: pomoci While (A), Repeat (B).", "AB") == 0;
        // Below these counts the loop's end test is never met.
        const std::int32_t fewest = testFirst ? 1 : 2;
        std::int32_t count = 0;
        for (;;) {
            console.prompt("pocet cisel: ");
            count = console.readWhole();
            if (count >= fewest)
                break;
            console.blank();
            console.line(testFirst ? "Pocet cisel musi byt aspon 1." : "Pocet cisel musi byt aspon 2.");
        }
        console.blank();
        console.line("Zadej cisla");
        console.prompt("cislo 1: ");
        std::int32_t max = console.readWhole();
        std::int32_t position = 2;
        // One past the last position, compared with != because it can wrap. A count of 2147483647
        // makes it -2147483648, which the wrapping position also reaches. For a count of 3 it is
        // 4, so positions 2 and 3 are read.
        const std::int32_t end = wrapAdd(count, 1);
        auto step = [&] {
            numberedPrompt(console, position);
            const std::int32_t v = console.readWhole();
            position = wrapAdd(position, 1);
            // The maximum starts as the first number rather than zero, so input of only negative
            // numbers works: -5, -3 gives -3.
            if (v > max)
                max = v;
        };
        if (testFirst) {
            while (position != end)
                step();
        } else {
            // Reads before testing, hence the minimum of two: with a count of 1 the end would be
            // 2, but the first step already moves the position to 3.
            do
                step();
            while (position != end);
        }
        console.line("max: ", max);
        console.blank();
    } while (d.continueAgain());
}

void average(Dialogue &d)
{
    Console &console = d.console;
    d.heading("                   Prumerna hodnota");
    do {
        console.line("Zadej cisla, ukoncis nulou...");
        console.blank();
        std::int32_t sum = 0;
        std::int32_t position = 1;
        std::int32_t v = 0;
        do {
            numberedPrompt(console, position);
            v = console.readWhole();
            sum = wrapAdd(sum, v);
            position = wrapAdd(position, 1);
        } while (v != 0);
        // The position starts at 1 and also advances for the closing zero, so two is taken off: 4,
        // 8, 0 leaves it at 4, which means 2 numbers. A zero entered first gives a count of 0,
        // caught below before the division.
        const std::int32_t count = wrapSubtract(position, 2);
        if (count == 0) {
            console.line("Zadne cislo, neni z ceho pocitat prumer.");
        } else {
            console.prompt("prumer: ");
            // The cast makes this a real division; as integers, 3 / 2 would lose its half.
            console.fixed(static_cast<double>(sum) / count, 2, 2);
            console.line("");
        }
        console.blank();
    } while (d.continueAgain());
}

void divisors(Dialogue &d)
{
    Console &console = d.console;
    d.heading("                Program celych delitelu");
    do {
        console.prompt("Zadej cislo: ");
        const std::int32_t n = console.readWhole();
        console.blank();
        console.line("K cislu ", n, " je:");
        // Zero is answered here because loopDivisors must not be called with it.
        if (n == 0) {
            console.line("- kazde cislo krome nuly");
        } else {
            std::int64_t k = 1;
            // A negative number lists its positive divisors and then itself: -6 gives 1, 2, 3, 6,
            // -6.
            for (std::int32_t divisor : loopDivisors(n)) {
                console.line("- ", k++, " delitel : ", divisor);
            }
        }
        console.blank();
    } while (d.continueAgain());
}

void oddEven(Dialogue &d)
{
    Console &console = d.console;
    d.heading("                  Licha / Suda Cisla");
    do {
        console.line("Zadej cisla, ukoncis nulou...");
        std::int32_t odd = 0;
        std::int32_t even = 0;
        std::int32_t position = 1;
        std::int32_t v = 0;
        do {
            numberedPrompt(console, position);
            v = console.readWhole();
            // Keeps the closing zero, which is even, out of the count.
            if (v != 0) {
                // Comparing with 0 also sorts negative numbers correctly: -3 % 2 is -1, which a
                // test for 1 would miss.
                if (v % 2 == 0)
                    even = wrapAdd(even, 1);
                else
                    odd = wrapAdd(odd, 1);
            }
            position = wrapAdd(position, 1);
        } while (v != 0);
        console.line("Licha: ", odd);
        console.line("Suda: ", even);
        console.blank();
    } while (d.continueAgain());
}

} // namespace tirvalona
