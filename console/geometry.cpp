/*
 * Computes circles, right triangles and Ohm's law from numbers the user types. Each exercise
 * prints its heading, reads values, has Dialogue check them against its limits and asks for them
 * again if they fail. Results are worked out in long double, narrowed to double and printed with
 * fixed decimals, after which the user may go round again.
 */
#include "dialogue.h"

#include <cmath>
#include <numbers>

namespace tirvalona {

namespace {

// Formulas run in extended precision and are stored as a double before printing.
constexpr long double pi = std::numbers::pi_v<long double>;

// One quantity to solve for. The prompts stand in the order of the formula's arguments, so
// swapping them would swap the operands.
struct OhmRow {
    char letter;
    std::string_view firstPrompt;
    std::string_view secondPrompt;
    std::string_view resultLabel;
    double (*formula)(double first, double second);
};

} // namespace

void circle(Dialogue &d)
{
    Console &console = d.console;
    d.heading("                  Objem a obsah kruhu");
    console.line("Napis polomer pro vypocet obvodu a obsahu kruhu,");
    console.line("max. 1 000 000, v centimetrech.");
    // The upper bound is exclusive here, so 1 000 001 lets the announced maximum of 1 000 000
    // through, while a radius of 0 is refused.
    const Limits limits{1000001, 0, "zvoleny polomer je moc veliky, zvol jiny polomer.",
                        "zvoleny polomer je moc maly, zvol jiny polomer."};
    for (;;) {
        console.prompt("polomer: ");
        const double r = console.readReal();
        if (!d.inRange({r}, limits))
            continue;
        // `pi` makes each product long double from the first step. A radius of 1 prints 6.2832 and
        // an area of 3.1416, each padded to ten characters.
        const double perimeter = static_cast<double>(2 * pi * r);
        const double area = static_cast<double>(pi * r * r);
        console.blank();
        console.text("obvod: ");
        console.fixed(perimeter, 10, 4);
        console.line(" cm");
        console.text("obsah: ");
        console.fixed(area, 10, 4);
        console.line(" cm2");
        console.blank();
        if (!d.continueAgain())
            return;
    }
}

void hypotenuse(Dialogue &d)
{
    Console &console = d.console;
    d.heading("                 Prepona v 3-uhelniku");
    console.line("napis ovesny pravouhleho trojuhelniku");
    console.line("(max. 10 000 000) v centimetrech");
    // The last argument makes the upper bound inclusive, so 10 000 000 itself passes.
    const Limits limits{10000000, 0, "jeden (nebo oba) ze zvolenych odvesen je moc veliky, zvol jiny (jine).",
                        "jeden (nebo oba) ze zvolenych odvesen je moc maly, zvol jiny (jine).", true};
    for (;;) {
        console.prompt("prvni odvesna (a): ");
        const double a = console.readReal();
        console.prompt("druha odvesna (b): ");
        const double b = console.readReal();
        // One bad side sends the user back to enter both; inRange() has already printed why.
        if (!d.inRange({a, b}, limits))
            continue;
        const long double la = a;
        const long double lb = b;
        // The limits keep each square at or below 1e14, far from overflow. Sides 3 and 4 print as
        // 5.000.
        const double c = static_cast<double>(std::sqrt(la * la + lb * lb));
        console.blank();
        console.text("prepona (c): ");
        console.fixed(c, 6, 3);
        console.line(" cm");
        console.blank();
        if (!d.continueAgain())
            return;
    }
}

void ohmsLaw(Dialogue &d)
{
    static constexpr OhmRow rows[] = {
        {'A', "Napeti = ", "Odpor  = ", "Proud  = ",
         [](double u, double r) { return static_cast<double>(static_cast<long double>(u) / r); }},
        {'R', "Napeti = ", "Proud  = ", "Odpor  = ",
         [](double u, double i) { return static_cast<double>(static_cast<long double>(u) / i); }},
        {'U', "Odpor  = ", "Proud  = ", "Napeti  = ",
         [](double r, double i) { return static_cast<double>(static_cast<long double>(r) * i); }},
    };
    Console &console = d.console;
    d.heading("                     Ohmuv Zakon");
    console.line("Celociselne hodnoty max. 1.000.000.");
    // The lower bound of 0 is exclusive, which also keeps zero out of the divisions in `rows`.
    const Limits limits{1000001, 0, "Zvolene hodnoty jsou moc velike, zvole jine.",
                        "Zvolene hodnoty jsou moc male, zvole jine."};
    do {
        console.prompt("Chcete vypocitat Odpor (R), Napeti (U), Proud (A).");
        const int c = console.readLetter();
        // The letters differ, so at most one row runs. A letter that fits none prints no result
        // and goes on to the question whether to continue.
        for (const OhmRow &row : rows) {
            if (!isLetter(c, row.letter))
                continue;
            double first = 0;
            double second = 0;
            // Both values are read again if either is out of range. For A, 10 and then 4 give
            // 2.50.
            do {
                console.prompt(row.firstPrompt);
                first = console.readReal();
                console.prompt(row.secondPrompt);
                second = console.readReal();
            } while (!d.inRange({first, second}, limits));
            console.blank();
            console.text(row.resultLabel);
            console.fixed(row.formula(first, second), 6, 2);
            console.line("");
        }
    } while (d.continueAgain());
}

} // namespace tirvalona
