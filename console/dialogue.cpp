/*
 * Holds the questions and checks that the exercises share, all spoken through one Console. The
 * questions repeat until a listed letter comes, and only an exception from the console, such as
 * EndOfInput, breaks them off earlier. The range check prints its own message, so a caller just
 * asks for the values again.
 */
#include "dialogue.h"

namespace tirvalona {

void Dialogue::heading(std::string_view literal)
{
    console.blank();
    console.blank();
    console.line(literal);
    console.blank();
}

bool Dialogue::inRange(std::initializer_list<double> values, const Limits &limits)
{
    // With limits 0 and 100, the values 0 and 200 give only the "too big" message.
    for (double v : values) {
        if (limits.upperAccepted ? v > limits.upper : v >= limits.upper) {
            console.blank();
            console.line(limits.tooBig);
            return false;
        }
    }
    for (double v : values) {
        if (v <= limits.lower) {
            console.blank();
            console.line(limits.tooSmall);
            return false;
        }
    }
    return true;
}

// Give `letters` in upper case, as isLetter() derives the lower case from it. With "AB", the
// answer b returns 1.
int Dialogue::versionQuestion(std::string_view prompt, std::string_view letters)
{
    for (;;) {
        console.prompt(prompt);
        const int c = console.readLetter();
        console.blank();
        for (std::size_t i = 0; i < letters.size(); ++i)
            if (isLetter(c, letters[i]))
                return static_cast<int>(i);
        console.line(wrongLetter);
        console.blank();
    }
}

bool Dialogue::continueAgain()
{
    return yesNoQuestion("Chcete pokracovat znovu? A/N > ");
}

bool Dialogue::yesNoQuestion(const char *question)
{
    for (;;) {
        console.prompt(question);
        const int c = console.readLetter();
        console.blank();
        if (isLetter(c, 'A'))
            return true;
        if (isLetter(c, 'N'))
            return false;
        console.line(wrongLetter);
        console.blank();
    }
}

} // namespace tirvalona
