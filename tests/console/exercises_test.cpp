// Exercises 2 to 5 and 7 to 17 on whole dialogues: what each prints between the menu
// choice and the end-of-exercise dialogue for the answers typed.

#include "session_runner.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using namespace console_testing;

// One dialogue: the lines typed and the exact text expected back. Typed text is not echoed, so
// shown holds only what the program prints. The name ends up in the test's name, so it must be
// unique in the table and keep to letters, digits and underscores, as GoogleTest requires.
struct ExerciseCase {
    const char *name;
    int number;
    std::string input;
    std::string shown;
};

// Found by argument-dependent lookup, so it must stay in the namespace of ExerciseCase; without it
// a failure would print the struct as raw bytes.
void PrintTo(const ExerciseCase &c, std::ostream *os)
{
    *os << c.name;
}

const std::string wrongVersion = "Neumis abecedu!?\n\n";
// The prompts before this and tooSmall end without a line break, so the cases put one in front of
// either message.
const std::string tooBig = "Zvolene cislo je moc velike, zvol jine.\n";
const std::string tooSmall = "Zvolene cislo je moc male, zvol jine.\n";

// 2: circle
const std::string circleStart = heading("                  Objem a obsah kruhu") +
                                "Napis polomer pro vypocet obvodu a obsahu kruhu,\n"
                                "max. 1 000 000, v centimetrech.\n";
// 2 * pi and pi to four decimals, padded to ten characters; longer values are not cut. The limits
// pinned by CircleBounds: radius 1000000.5 is still accepted, 1000001 is too large, 0 and -2 are
// too small.
const std::string radiusOne = "polomer: \nobvod:     6.2832 cm\nobsah:     3.1416 cm2\n\n";

// 4: hypotenuse
const std::string legsStart = heading("                 Prepona v 3-uhelniku") +
                              "napis ovesny pravouhleho trojuhelniku\n"
                              "(max. 10 000 000) v centimetrech\n";
// A refused pair is typed again as a whole: after 5 and -1 both prompts return. Here 10000000.5 is
// already too large, while 10000000 twice is accepted and gives 10000000 * sqrt(2) = 14142135.624.
const std::string legs = "prvni odvesna (a): druha odvesna (b): ";

// 5: Ohm's law
const std::string ohmStart = heading("                     Ohmuv Zakon") + "Celociselne hodnoty max. 1.000.000.\n";
// The letter picks the quantity to compute from the other two: 10 and 4 give 10 / 4 = 2.50 for A
// and R, 10 * 4 = 40.00 for U. The letter x or an empty line goes straight to the continuation
// question.
const std::string ohmChoice = "Chcete vypocitat Odpor (R), Napeti (U), Proud (A).";

// 3: two numbers
const std::string twoStart = heading("             Zakladni matematicke operace");
// Kept apart from twoStart because it returns after a wrong letter and on a repeat of the
// exercise, where the heading does not.
const std::string twoVersion = "Verze: 1 (A), 2 (B).\n";
const std::string twoLine = "Napis 2 cisla. max. velikost 1 000 000.\n";
const std::string twoReads = "Prvni cislo: Druhe cislo: ";
// A wrong operator asks for both numbers again, not for the operator alone. Only the echoed
// operands are rounded: 2.5 and 1 show as 3 + 1 = 3.5, and -0.4 is echoed as 0 without a sign
// while the result stays -0.4.
const std::string operatorReads = twoReads + "zadej operator [+,-,*,/] ";
// Asked in exercise 3 in place of the shared continuation. Version B consumes one more line
// between the operator and this answer, whatever that line holds, so its inputs need a filler line
// there; without it the answer itself would be swallowed. Version A reads no such line.
const std::string repeat = "Znovu? (A/N) \n";

// 7: n numbers
const std::string nStart = heading("            Zakladni matematicke operace II") + "Verze: 1 (A), 2 (B).\n";
// Version A reads the count first. Subtraction starts from the first number: 10, 3 and 2 give 10 -
// 3 - 2 = 5. The sum is kept in 32 bits, so 2147483647 + 1 is expected as -2147483648.
const std::string nGiven = "Program vypise vysledek zakladni matematike operace pro n cisel.\n\n";
// Version B stops at a zero, but not at one typed first: 0, 5, 7, 0 brings four prompts and the
// result 12.
const std::string nZero = "Program vypise vysledek zakladni matematike operace pro n cisel ukoncenych nulou.\n\n";
const std::string nPrompt = "zadejte cislo n (2-50): ";
// A letter that is no operator brings back this prompt alone, with no message, unlike in exercise
// 3.
const std::string plusMinus = "zadej operator [+,-] ";

// 8: maximum
const std::string maxStart = heading("                   Maximalni hodnota") + "Verze: pomoci While (A), Repeat (B).\n";
// The least count depends on the version: While accepts 1, Repeat needs 2. The input -5, -2, -9
// with the result -2 would expose a maximum that starts from 0.
const std::string maxCount = "pocet cisel: ";

// 9, 10, 11
const std::string averageStart = heading("                   Prumerna hodnota");
// The closing zero gets a prompt but is not counted: 4, 6, 0 gives 10 / 2 = 5.00. The sum wraps
// before the division, so 2147483647 and 1 give -2147483648 / 2 = -1073741824.00. A zero typed
// first leaves no count to divide by, and a message takes the place of the average.
const std::string averageLine = "Zadej cisla, ukoncis nulou...\n\n";
// A negative number lists its positive divisors and then itself: -6 gives 1, 2, 3, 6, -6. The
// prime 2147483647 is the largest signed 32-bit value, so a counter of that type stepping past it
// would overflow.
const std::string divisorStart = heading("                Program celych delitelu") + "Zadej cislo: \n";
// The closing zero counts as neither odd nor even. Negative input matters because -3 % 2 is -1 in
// C++, so a test for remainder 1 would miss it.
const std::string oddEvenStart = heading("                  Licha / Suda Cisla") + "Zadej cisla, ukoncis nulou...\n";

// 12: sentence
const std::string sentenceStart =
    heading("                 Pocet znaku ve vete") + "Zadej vetu, ukoncis teckou...\n\nVeta: ";
// Everything up to and including the full stop is counted: "Ahoj 123 svete." has 1 capital, 3 + 5
// small letters, 3 digits and 3 others, namely two spaces and the full stop. Line breaks, carriage
// returns and bytes such as E9 are others too. Text after the full stop on the same line is
// dropped, so the next line answers the continuation question.
std::string counts(int capitals, int smalls, int digits, int others)
{
    return "Pocet velkych pismen: " + std::to_string(capitals) + "\nPocet malych pismen: " + std::to_string(smalls) +
           "\nPocet cisel: " + std::to_string(digits) + "\nPocet ostatnich blbosti: " + std::to_string(others) + "\n\n";
}

// 14: reverse list
const std::string arrayStart =
    heading("                        ARRAY") + "Nacte posloupnost n cisel a pote ji vytiskne pozpatku\n";
// One number is taken from each line and the rest of the line is dropped: with a count of 2, the
// lines "4 5" and "6" store 4 and 6, printed as 6 and 4.
const std::string arrayPrompt = "Zadje pocet cisel (1-50): ";

// 16, 17
const std::string factorialPrompt = "Zadej cislo n (1-16): ";
const std::string powersStart =
    heading("                        Mocniny") + "Verze: pomoci Repeat (A), While (B), For (C).\n";
// Results wrap to 32 bits: 10 to the 10th is 10000000000 - 2 * 4294967296 = 1410065408. Negative
// exponents tell the versions apart: Repeat turns 3 and -1 into -1431655765, which times 3 wraps
// to 1, while While answers 1 for 3 and -2.
const std::string powersReads = "zadj cislo a mocninu\ncislo: mocnina: ";

// The strings above must stay defined before this table: objects built at run time in one source
// file are initialised in order of definition, so a later string would be read before it exists.
// Each input ends with n or N to leave the exercise. Factorial needs more than 32 bits from 13! =
// 6227020800 on.
const ExerciseCase exerciseCases[] = {
    {"CircleRadiusOne", 2, "1\nn\n", circleStart + radiusOne + continuation},
    {"CircleBounds", 2, "1000001\n0\n-2\n1000000.5\nn\n",
     circleStart + "polomer: \nzvoleny polomer je moc veliky, zvol jiny polomer.\n" +
         "polomer: \nzvoleny polomer je moc maly, zvol jiny polomer.\n" +
         "polomer: \nzvoleny polomer je moc maly, zvol jiny polomer.\n" +
         "polomer: \nobvod: 6283188.4488 cm\nobsah: 3141595795183.2324 cm2\n\n" + continuation},
    {"CircleAgainWithoutHeading", 2, "1\na\n2\nn\n",
     circleStart + radiusOne + continuation + "polomer: \nobvod:    12.5664 cm\nobsah:    12.5664 cm2\n\n" +
         continuation},
    {"CircleWrongContinuationLetter", 2, "1\nx\nn\n",
     circleStart + radiusOne + continuation + "Neumis abecedu!?\n\n" + continuation},

    {"HypotenuseThreeFour", 4, "3\n4\nn\n", legsStart + legs + "\nprepona (c):  5.000 cm\n\n" + continuation},
    {"HypotenuseBounds", 4, "0\n20000000\n10000000.5\n1\n5\n-1\n10000000\n10000000\nn\n",
     legsStart + legs + "\njeden (nebo oba) ze zvolenych odvesen je moc veliky, zvol jiny (jine).\n" + legs +
         "\njeden (nebo oba) ze zvolenych odvesen je moc veliky, zvol jiny (jine).\n" + legs +
         "\njeden (nebo oba) ze zvolenych odvesen je moc maly, zvol jiny (jine).\n" + legs +
         "\nprepona (c): 14142135.624 cm\n\n" + continuation},

    {"OhmCurrent", 5, "a\n10\n4\nn\n", ohmStart + ohmChoice + "Napeti = Odpor  = \nProud  =   2.50\n" + continuation},
    {"OhmResistance", 5, "R\n10\n4\nn\n",
     ohmStart + ohmChoice + "Napeti = Proud  = \nOdpor  =   2.50\n" + continuation},
    {"OhmVoltage", 5, "u\n10\n4\nn\n", ohmStart + ohmChoice + "Odpor  = Proud  = \nNapeti  =  40.00\n" + continuation},
    {"OhmOtherLetterComputesNothing", 5, "x\nn\n", ohmStart + ohmChoice + continuation},
    {"OhmBoundsAndAgain", 5, "A\n0\n2000000\n10\n0\n10\n4\na\n\nn\n",
     ohmStart + ohmChoice + "Napeti = Odpor  = \nZvolene hodnoty jsou moc velike, zvole jine.\n" +
         "Napeti = Odpor  = \nZvolene hodnoty jsou moc male, zvole jine.\n" + "Napeti = Odpor  = \nProud  =   2.50\n" +
         continuation + ohmChoice + continuation},

    {"TwoNumbersAllFour", 3, "a\n10\n4\nn\n",
     twoStart + twoVersion + twoLine + twoReads +
         "soucet:       14.000\nrozdil:        6.000\nsoucin:       40.000\npodil :        2.500\n\n" + repeat},
    {"TwoNumbersBounds", 3, "A\n0\n2000000\n1000001\n1\n-1\n1\n1000000\n0.5\nN\n",
     twoStart + twoVersion + twoLine + twoReads + "\n" + tooBig + twoReads + "\n" + tooBig + twoReads + "\n" +
         tooSmall + twoReads +
         "soucet:  1000000.500\nrozdil:   999999.500\nsoucin:   500000.000\npodil :  2000000.000\n\n" + repeat},
    {"TwoNumbersOneOperation", 3, "b\n12\n3\n*\n\nn\n",
     twoStart + twoVersion + twoLine + operatorReads + "12 * 3 = 36.0\n" + repeat},
    {"TwoNumbersWrongOperatorRoundedEchoWaitAndAgain", 3,
     "b\n1\n2\nx\n2.5\n1\n+\nthis line is the Enter\na\nB\n5\n0\n/\n\nn\n",
     twoStart + twoVersion + twoLine + operatorReads + "Neumis abecedu!?\n" + operatorReads + "3 + 1 = 3.5\n" + repeat +
         twoVersion + twoLine + operatorReads + "Nulou delit nelze!\n" + repeat},
    {"TwoNumbersZeroByZero", 3, "b\n0\n0\n/\n\nn\n",
     twoStart + twoVersion + twoLine + operatorReads + "Nulou delit nelze!\n" + repeat},
    {"TwoNumbersNegativeRoundsToZeroWithoutSign", 3, "b\n-0.4\n0\n-\n\nn\n",
     twoStart + twoVersion + twoLine + operatorReads + "0 - 0 = -0.4\n" + repeat},
    {"TwoNumbersWrongLetters", 3, "c\na\n10\n4\nx\nn\n",
     twoStart + twoVersion + wrongVersion + twoVersion + twoLine + twoReads +
         "soucet:       14.000\nrozdil:        6.000\nsoucin:       40.000\npodil :        2.500\n\n" + repeat +
         "Neumis abecedu!?\n\n" + repeat},

    {"NNumbersGivenCount", 7, "a\n1\n51\n3\nx\n-\n10\n3\n2\nn\n",
     nStart + nGiven + nPrompt + "\n" + tooSmall + nPrompt + "\n" + tooBig + nPrompt + plusMinus + plusMinus +
         "cislo 1: cislo 2: cislo 3: vysledek: 5\n\n" + continuation},
    {"NNumbersSumWraps", 7, "a\n2\n+\n2147483647\n1\nn\n",
     nStart + nGiven + nPrompt + plusMinus + "cislo 1: cislo 2: vysledek: -2147483648\n\n" + continuation},
    {"NNumbersEndedByZeroFirstZeroGoesOn", 7, "b\n+\n0\n5\n7\n0\nn\n",
     nStart + nZero + plusMinus + "Zadej cisla, k ukonceni zadavani zadej 0.\n" +
         "cislo 1: cislo 2: cislo 3: cislo 4: vysledek: 12\n\n" + continuation},
    {"NNumbersAgainReturnsToVersion", 7, "b\n-\n10\n3\n0\na\nb\n+\n1\n0\nn\n",
     nStart + nZero + plusMinus +
         "Zadej cisla, k ukonceni zadavani zadej 0.\ncislo 1: cislo 2: cislo 3: vysledek: 7\n\n" + continuation +
         "Verze: 1 (A), 2 (B).\n" + nZero + plusMinus +
         "Zadej cisla, k ukonceni zadavani zadej 0.\ncislo 1: cislo 2: vysledek: 1\n\n" + continuation},

    {"MaximumWhile", 8, "a\n3\n-5\n-2\n-9\nn\n",
     maxStart + maxCount + "\nZadej cisla\ncislo 1: cislo 2: cislo 3: max: -2\n\n" + continuation},
    {"MaximumRepeat", 8, "B\n3\n-5\n-2\n-9\nn\n",
     maxStart + maxCount + "\nZadej cisla\ncislo 1: cislo 2: cislo 3: max: -2\n\n" + continuation},
    {"MaximumWhileCountOne", 8, "a\n1\n42\nn\n",
     maxStart + maxCount + "\nZadej cisla\ncislo 1: max: 42\n\n" + continuation},
    {"MaximumWhileCountBelowOne", 8, "a\n0\n-5\n1\n7\nn\n",
     maxStart + maxCount + "\nPocet cisel musi byt aspon 1.\n" + maxCount + "\nPocet cisel musi byt aspon 1.\n" +
         maxCount + "\nZadej cisla\ncislo 1: max: 7\n\n" + continuation},
    {"MaximumRepeatCountBelowTwo", 8, "b\n1\n2\n3\n4\nn\n",
     maxStart + maxCount + "\nPocet cisel musi byt aspon 2.\n" + maxCount +
         "\nZadej cisla\ncislo 1: cislo 2: max: 4\n\n" + continuation},

    {"AverageWhole", 9, "4\n6\n0\nn\n",
     averageStart + averageLine + "cislo 1: cislo 2: cislo 3: prumer: 5.00\n\n" + continuation},
    {"AverageFractionAndAgain", 9, "4\n6\n0\na\n1\n2\n0\nn\n",
     averageStart + averageLine + "cislo 1: cislo 2: cislo 3: prumer: 5.00\n\n" + continuation + averageLine +
         "cislo 1: cislo 2: cislo 3: prumer: 1.50\n\n" + continuation},
    {"AverageNegative", 9, "-1\n-2\n0\nn\n",
     averageStart + averageLine + "cislo 1: cislo 2: cislo 3: prumer: -1.50\n\n" + continuation},
    {"AverageSumWraps", 9, "2147483647\n1\n0\nn\n",
     averageStart + averageLine + "cislo 1: cislo 2: cislo 3: prumer: -1073741824.00\n\n" + continuation},
    {"AverageOfNothing", 9, "0\nn\n",
     averageStart + averageLine + "cislo 1: Zadne cislo, neni z ceho pocitat prumer.\n\n" + continuation},

    {"DivisorsOfSix", 10, "6\nn\n",
     divisorStart + "K cislu 6 je:\n- 1 delitel : 1\n- 2 delitel : 2\n- 3 delitel : 3\n- 4 delitel : 6\n\n" +
         continuation},
    {"DivisorsOfOne", 10, "1\nn\n", divisorStart + "K cislu 1 je:\n- 1 delitel : 1\n\n" + continuation},
    {"DivisorsOfPrime", 10, "7\nn\n",
     divisorStart + "K cislu 7 je:\n- 1 delitel : 1\n- 2 delitel : 7\n\n" + continuation},
    {"DivisorsOfNegative", 10, "-6\nn\n",
     divisorStart + "K cislu -6 je:\n- 1 delitel : 1\n- 2 delitel : 2\n- 3 delitel : 3\n- 4 delitel : 6\n" +
         "- 5 delitel : -6\n\n" + continuation},
    {"DivisorsOfZero", 10, "0\nn\n", divisorStart + "K cislu 0 je:\n- kazde cislo krome nuly\n\n" + continuation},
    {"DivisorsOfLargestPrime", 10, "2147483647\nn\n",
     divisorStart + "K cislu 2147483647 je:\n- 1 delitel : 1\n- 2 delitel : 2147483647\n\n" + continuation},

    {"OddEven", 11, "1\n2\n3\n0\nn\n",
     oddEvenStart + "cislo 1: cislo 2: cislo 3: cislo 4: Licha: 2\nSuda: 1\n\n" + continuation},
    {"OddEvenOnlyZero", 11, "0\nn\n", oddEvenStart + "cislo 1: Licha: 0\nSuda: 0\n\n" + continuation},
    {"OddEvenNegatives", 11, "-3\n-4\n0\na\n5\n0\nn\n",
     oddEvenStart + "cislo 1: cislo 2: cislo 3: Licha: 1\nSuda: 1\n\n" + continuation +
         "Zadej cisla, ukoncis nulou...\ncislo 1: cislo 2: Licha: 1\nSuda: 0\n\n" + continuation},

    {"SentenceClasses", 12, "Ahoj 123 svete.\nn\n", sentenceStart + counts(1, 8, 3, 3) + continuation},
    {"SentenceOverTwoLines", 12, "Ab\ncd.\nn\n", sentenceStart + counts(1, 3, 0, 2) + continuation},
    {"SentenceRestOfLineIgnored", 12, "X. Yz 9\nn\n", sentenceStart + counts(1, 0, 0, 1) + continuation},
    {"SentenceBytesAboveAsciiAndCarriageReturn", 12, "\xE9\r\n\x7f.\nn\n",
     sentenceStart + counts(0, 0, 0, 5) + continuation},
    {"SentenceAgain", 12, "Z9.\na\n.\nn\n",
     sentenceStart + counts(1, 0, 1, 1) + continuation +
         "Zadej vetu, ukoncis teckou...\n\nVeta: " + counts(0, 0, 0, 1) + continuation},

    {"ReverseList", 14, "3\n4\n8\n15\nn\n",
     arrayStart + arrayPrompt + "\nZadje cisla: \n\nCisla pozpatku: \n15\n8\n4\n" + continuation},
    {"ReverseListBounds", 14, "0\n51\n1\n-7\nn\n",
     arrayStart + arrayPrompt + "\n" + tooSmall + arrayPrompt + "\n" + tooBig + arrayPrompt +
         "\nZadje cisla: \n\nCisla pozpatku: \n-7\n" + continuation},
    {"ReverseListOneNumberPerLine", 14, "2\n4 5\n6\na\n1\n9\nn\n",
     arrayStart + arrayPrompt + "\nZadje cisla: \n\nCisla pozpatku: \n6\n4\n" + continuation + arrayPrompt +
         "\nZadje cisla: \n\nCisla pozpatku: \n9\n" + continuation},

    {"Factorial", 16, "0\n17\n12\na\n13\na\n16\na\n1\nn\n",
     heading("                   Funkce faktorial") + factorialPrompt + "\n" + tooSmall + factorialPrompt + "\n" +
         tooBig + factorialPrompt + "Faktorial = 479001600\n\n" + continuation + factorialPrompt +
         "Faktorial = 6227020800\n\n" + continuation + factorialPrompt + "Faktorial = 20922789888000\n\n" +
         continuation + factorialPrompt + "Faktorial = 1\n\n" + continuation},

    {"PowersRepeat", 17, "a\n2\n10\nn\n", powersStart + powersReads + "vysledek: 1024\n\n" + continuation},
    {"PowersWhile", 17, "b\n2\n10\nn\n", powersStart + powersReads + "vysledek: 1024\n\n" + continuation},
    {"PowersFor", 17, "C\n2\n10\nn\n", powersStart + powersReads + "vysledek: 1024\n\n" + continuation},
    {"PowersTwoTo31Wraps", 17, "A\n2\n31\nn\n", powersStart + powersReads + "vysledek: -2147483648\n\n" + continuation},
    {"PowersTenToTenWraps", 17, "c\n10\n10\nn\n",
     powersStart + powersReads + "vysledek: 1410065408\n\n" + continuation},
    {"PowersZeroAndFirstThenAgain", 17, "b\n5\n0\na\na\n5\n1\nn\n",
     powersStart + powersReads + "vysledek: 1\n\n" + continuation + "Verze: pomoci Repeat (A), While (B), For (C).\n" +
         powersReads + "vysledek: 5\n\n" + continuation},
    {"PowersRepeatNegativeExponentWraps", 17, "a\n3\n-1\nn\n",
     powersStart + powersReads + "vysledek: -1431655765\n\n" + continuation},
    {"PowersWhileNegativeExponent", 17, "b\n3\n-2\nn\n", powersStart + powersReads + "vysledek: 1\n\n" + continuation},
    {"PowersWhileLargestExponent", 17, "b\n2\n2147483647\nn\n",
     powersStart + powersReads + "Tento cyklus by nikdy neskoncil, zvol mensi mocninu.\n\n" + continuation},
    {"PowersWrongVersion", 17, "d\nc\n3\n3\nn\n",
     powersStart + wrongVersion + "Verze: pomoci Repeat (A), While (B), For (C).\n" + powersReads + "vysledek: 27\n\n" +
         continuation},
};

class Exercise : public testing::TestWithParam<ExerciseCase> {};

// The whole output is compared at once, so a single missing space, prompt or line break fails the
// case.
TEST_P(Exercise, Shows)
{
    EXPECT_EQ(exerciseOutput(GetParam().number, GetParam().input), GetParam().shown);
}

// Names in place of the default indexes let one dialogue be run by filter, such as
// Dialogues/Exercise.Shows/OddEven.
INSTANTIATE_TEST_SUITE_P(Dialogues, Exercise, testing::ValuesIn(exerciseCases),
                         [](const auto &info) { return std::string(info.param.name); });

// 13: the table of codes 1 to 255 without 7 to 13, as raw bytes.
std::string entry(int code)
{
    // Three digits and the terminating null; this suffices because the codes passed in stop at
    // 255.
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03d", code);
    // The code goes in as one raw byte, also above 127, where the cast may give a negative char.
    // entry(65) is "065 A    ", nine bytes.
    return std::string(digits) + " " + std::string(1, static_cast<char>(code)) + "    ";
}

std::string table(int columns)
{
    std::string text;
    int inRow = 0;
    for (int code = 1; code <= 255; ++code) {
        // Skipped codes take no place in a row, so the first row of eight holds 1 to 6, then 14
        // and 15. That leaves 255 - 7 = 248 entries.
        if (code >= 7 && code <= 13)
            continue;
        text += entry(code);
        // The entry is counted before the comparison, so inRow is at least 1 here and a count of 0
        // or less never matches. Nor does 249 or more, with only 248 entries to count.
        if (++inRow == columns) {
            text += '\n';
            inRow = 0;
        }
    }
    // Added whether or not the last row is full. If columns divides 248, that row has already
    // ended and this break leaves a blank line; for 200 it ends the remaining row of 48.
    return text + "\n";
}

const std::string asciiStart = heading("                        ASCII") + "Pocet sloupcu: \n";

TEST(AsciiTable, EightColumnsFirstRow)
{
    const std::string shown = exerciseOutput(13, "8\nn\n");
    // Written out by hand, so that an error common to table() and the exercise still shows. The
    // space after each raw byte also ends its hex escape, which would otherwise take in any hex
    // digits that follow.
    const std::string firstRow = "001 \x01    002 \x02    003 \x03    004 \x04    005 \x05    006 \x06    "
                                 "014 \x0e    015 \x0f    \n";
    EXPECT_TRUE(shown.starts_with(asciiStart + firstRow));
    EXPECT_EQ(shown, asciiStart + table(8) + continuation);
    // 31 full rows, then the line break that makes a blank line.
    EXPECT_TRUE(shown.ends_with("255 \xff    \n\n" + continuation));
}

TEST(AsciiTable, ColumnCounts)
{
    EXPECT_EQ(exerciseOutput(13, "1\nn\n"), asciiStart + table(1) + continuation);
    const std::string oneColumn = table(1);
    // Checks the helper itself: 248 rows of one entry plus the final break make 249.
    EXPECT_EQ(std::count(oneColumn.begin(), oneColumn.end(), '\n'), 249);
    EXPECT_EQ(exerciseOutput(13, "248\nn\n"), asciiStart + table(248) + continuation);
    // No count that is never reached ends a row: all 248 entries on one line.
    for (const char *columns : {"0", "-3", "249", "2147483647"})
        EXPECT_EQ(exerciseOutput(13, std::string(columns) + "\nn\n"), asciiStart + table(0) + continuation) << columns;
}

// A repeat asks for the count afresh, without the heading. 124 fills two rows and ends in a blank
// line, 200 does not.
TEST(AsciiTable, AgainReadsColumnsAgain)
{
    EXPECT_EQ(exerciseOutput(13, "124\na\n200\nn\n"),
              asciiStart + table(124) + continuation + "Pocet sloupcu: \n" + table(200) + continuation);
}

} // namespace
