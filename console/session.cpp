/*
 * Runs the menu-driven session: it shows the menu, reads a number, runs the chosen exercise, then
 * asks whether to quit or go back to the menu. One Dialogue, holding the console and the random
 * source, is passed to whichever exercise runs. The end of input unwinds to runSession and counts
 * as a normal finish, while a ConsoleFailure becomes a two-line report and a non-zero exit code.
 */
#include "session.h"

#include "dialogue.h"

#include <array>
#include <string>

namespace tirvalona {

namespace {

struct MenuEntry {
    std::string_view line;
    void (*run)(Dialogue &);
};

// An entry's position is its number less one, so choice 4 runs menu[3], hypotenuse. The number
// inside each line is only text: moving an entry without changing it would show one exercise and
// run another.
constexpr std::array<MenuEntry, 17> menu{{
    {"Hra RUL  (1)", guessingGame},
    {"Objem a obsah kruhu  (2)", circle},
    {"Zakladni matematicke operace  (3)", twoNumbers},
    {"Prepona v 3-uhelniku  (4)", hypotenuse},
    {"Ohmuv zakon  (5)", ohmsLaw},
    {"Random  (6)", randomThree},
    {"Zakladni matematicke operace II  (7)", nNumbers},
    {"Maximalni hodnota  (8)", maximum},
    {"Prumerna hodnota  (9)", average},
    {"Program celych delitelu  (10)", divisors},
    {"Licha / Suda Cisla  (11)", oddEven},
    {"Pocet znaku ve vete  (12)", sentence},
    {"ASCII  (13)", asciiTable},
    {"ARRAY  (14)", reverseList},
    {"FOR  (15)", countingSeries},
    {"Funkce faktorial  (16)", factorialExercise},
    {"Mocniny  (17)", powers},
}};

// Must stay outside the table's numbers, because menuLoop tests it before indexing. The menu text
// spells it out separately.
constexpr int quitChoice = 99;

struct FailureReport {
    int code;
    std::string_view message;
    int exitCode;
};

FailureReport reportOf(FailureKind kind)
{
    switch (kind) {
    case FailureKind::invalidNumber: return {106, "Invalid numeric input.", 1};
    case FailureKind::readFailure: return {100, "Disk read error.", 2};
    case FailureKind::writeFailure: return {101, "Disk write error.", 2};
    }
    // Reached only if kind holds none of the three enumerators; every path then still returns a
    // value.
    return {0, "", 2};
}

// The output so far is written out first (unless the output is what failed).
int report(Console &console, std::ostream &errors, const ConsoleFailure &failure)
{
    if (failure.kind != FailureKind::writeFailure) {
        try {
            console.flush();
        } catch (const ConsoleFailure &) {
            // The first failure is the one reported.
        }
    }
    const FailureReport report = reportOf(failure.kind);
    errors << "Runtime error " << report.code << " (EInOutError) in Tirvalona, " << failure.place << '\n'
           << report.message << '\n';
    errors.flush();
    return report.exitCode;
}

// The menu screen from its first blank line on, composed once.
const std::string &menuScreenText()
{
    static const std::string text = [] {
        std::string screen = "\n                  Programy Tirvalonu:\n\n\n";
        for (const MenuEntry &entry : menu)
            screen.append(entry.line).append("\n");
        return screen + "\nKonec  (99)\nRychly Konec  (Ctrl+C)\n\n";
    }();
    return text;
}

void menuScreen(Console &console)
{
    console.text(menuScreenText());
}

// A menu number from 1 to 17, or 99.
int chooseProgram(Console &console)
{
    for (;;) {
        console.setPlace("menu choice");
        console.prompt("Ktery program chcete spustit? ");
        const int choice = console.readWhole();
        console.blank();
        // This check keeps the index choice - 1 in menuLoop within the table: 0 and 18 are both
        // refused and asked again.
        if ((choice >= 1 && choice <= static_cast<int>(menu.size())) || choice == quitChoice)
            return choice;
        console.line(wrongLetterMenu);
        console.blank();
    }
}

void programEnd(Console &console)
{
    console.setPlace("program end");
    console.blank();
    console.blank();
    console.prompt("Nashledanou!");
    console.waitForEnter();
}

void menuLoop(Dialogue &dialogue)
{
    Console &console = dialogue.console;
    console.line("Tirvalona, sbirka malych programatorskych cviceni");
    console.blank();
    console.blank();
    console.blank();
    console.line("      * V i t e j t e   v   T i r v a l o n a ! *");
    menuScreen(console);
    for (;;) {
        const int choice = chooseProgram(console);
        if (choice == quitChoice) {
            programEnd(console);
            return;
        }
        console.setPlace("exercise " + std::to_string(choice));
        menu[static_cast<std::size_t>(choice - 1)].run(dialogue);
        // Only this question repeats after a wrong letter, not the exercise. J leaves the inner
        // loop with the menu printed again, so the outer loop goes on to the next choice; Q
        // returns from the session.
        for (;;) {
            console.line("Chcete skoncit nebo vybrat jiny program?");
            console.prompt("Quit (Q), Jiny program (J). ");
            const int c = console.readLetter();
            console.blank();
            if (isLetter(c, 'J')) {
                menuScreen(console);
                break;
            }
            if (isLetter(c, 'Q')) {
                programEnd(console);
                return;
            }
            console.line(wrongLetterMenu);
        }
    }
}

} // namespace

int runSession(std::istream &in, std::ostream &out, std::ostream &errors, RandomSource &random)
{
    Console console(in, out);
    Dialogue dialogue{console, random};
    try {
        // The inner try lets the end of input fall through to the flush. That flush sits inside
        // the outer try, so output that fails only at the very end is still reported with code 2
        // instead of returning 0.
        try {
            menuLoop(dialogue);
        } catch (const EndOfInput &) {
        }
        console.flush();
        return 0;
    } catch (const ConsoleFailure &failure) {
        return report(console, errors, failure);
    }
}

} // namespace tirvalona
