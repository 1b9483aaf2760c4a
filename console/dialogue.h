#pragma once

// The console program: a session reads answers through Console (console_io.h) and
// writes prompts and results back through it; the menu (session.cpp) hands the
// Dialogue to one exercise function at a time, each of which runs its own repeat loop
// and returns when the user answers "N", after which the menu asks whether to quit.
// A read at the end of input or of an invalid number throws, which ends the session.

#include "console_io.h"
#include "random_source.h"

#include <initializer_list>
#include <string_view>

namespace tirvalona {

inline constexpr std::string_view wrongLetter = "Neumis abecedu!?";
inline constexpr std::string_view wrongLetterMenu = "Nauc se abecedu!";
inline constexpr std::string_view numberTooBig = "Zvolene cislo je moc velike, zvol jine.";
inline constexpr std::string_view numberTooSmall = "Zvolene cislo je moc male, zvol jine.";

// Both bounds are exclusive unless upperAccepted says a value equal to upper passes.
struct Limits {
    double upper;
    double lower;
    std::string_view tooBig = numberTooBig;
    std::string_view tooSmall = numberTooSmall;
    bool upperAccepted = false;
};

struct Dialogue {
    Console &console;
    RandomSource &random;

    void heading(std::string_view literal);
    // The upper bound is tested on every value before the lower bound on any.
    bool inRange(std::initializer_list<double> values, const Limits &limits);
    // The index in `letters` of the version chosen.
    int versionQuestion(std::string_view prompt, std::string_view letters);
    // True for "A" (go round again), false for "N".
    bool continueAgain();
    // An A/N question: true for "A", false for "N", asked again after any other letter.
    bool yesNoQuestion(const char *question);
};

void guessingGame(Dialogue &d);      // 1
void circle(Dialogue &d);            // 2
void twoNumbers(Dialogue &d);        // 3
void hypotenuse(Dialogue &d);        // 4
void ohmsLaw(Dialogue &d);           // 5
void randomThree(Dialogue &d);       // 6
void nNumbers(Dialogue &d);          // 7
void maximum(Dialogue &d);           // 8
void average(Dialogue &d);           // 9
void divisors(Dialogue &d);          // 10
void oddEven(Dialogue &d);           // 11
void sentence(Dialogue &d);          // 12
void asciiTable(Dialogue &d);        // 13
void reverseList(Dialogue &d);       // 14
void countingSeries(Dialogue &d);    // 15
void factorialExercise(Dialogue &d); // 16
void powers(Dialogue &d);            // 17

// The verdict line on three drawn numbers.
std::string_view randomVerdict(std::int32_t a, std::int32_t b, std::int32_t c);

} // namespace tirvalona
