// The menu, the end-of-exercise dialogue, the program end and the three kinds of read,
// on whole sessions run in-process.

#include "session.h"
#include "session_runner.h"

#include <gtest/gtest.h>
#include <sstream>
#include <streambuf>

namespace {

using namespace console_testing;

// Everything a session prints up to its first read. The opening screen belongs here alone: a
// return to the menu through the dialogue prints only menuScreen and choicePrompt.
const std::string start = openingScreen + menuScreen + choicePrompt;
// Exercise 15 prints its series with no read before its continuation question.
const std::string forExercise = heading("                         FOR") +
                                "Rada cisel serazenych pomoci cyklu for.\n"
                                "1\n2\n3\n4\n5\n\n5\n4\n3\n2\n1\n\n"
                                "1 2 3 4 5 6 7 8 9 \n"
                                "9 8 7 6 5 4 3 2 1 \n"
                                "\n" +
                                continuation;

TEST(ConsoleMenu, NinetyNineAtFirstPromptEnds)
{
    // The first line answers the menu, the empty second line answers the wait for Enter at the
    // program end.
    const SessionResult result = runSession("99\n\n");
    EXPECT_EQ(result.out, start + programEnd);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.err, "");
}

class WrongMenuNumber : public testing::TestWithParam<const char *> {};

TEST_P(WrongMenuNumber, AsksAgainWithoutTheMenu)
{
    // The wrong number is refused and 99 answers the second prompt, so the expected text has
    // choicePrompt twice but menuScreen once, inside start.
    const SessionResult result = runSession(std::string(GetParam()) + "\n99\n\n");
    EXPECT_EQ(result.out, start + "\nNauc se abecedu!\n\n" + choicePrompt + programEnd);
    EXPECT_EQ(result.code, 0);
}

// 98 and 100 are the neighbours of 99, which ends the program. 2147483647 is the largest number
// that still gets this mild answer; one more is the AboveInt32 case of invalidCases and ends the
// session with code 1.
INSTANTIATE_TEST_SUITE_P(Numbers, WrongMenuNumber, testing::Values("0", "18", "98", "100", "-1", "2147483647"));

// The name becomes the last part of the test's name, so it must be unique in its table and made of
// letters and digits.
struct ChoiceCase {
    const char *name;
    const char *typed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ChoiceCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const ChoiceCase &c, std::ostream *os)
{
    *os << c.name;
}

// Each choice runs exercise 15; the answer after it must be read from the next line.
const ChoiceCase choiceCases[] = {
    {"Plain", "15\n"},
    {"LeadingBlanks", "  15\n"},
    {"LeadingTabAndPlus", "\t+15\n"},
    {"RestOfLineDiscarded", "15 7\n"},
    {"GarbageAfterBlankDiscarded", "15\tabc\n"},
    {"EmptyLinesAwaitNumber", "\n\n\n15\n"},
    {"ControlCharactersSkipped", "\r\x01\x1f"
                                 "15\r\n"},
    {"LeadingZeros", "0015\n"},
    {"LeadingZerosToTheLongestRun", "000000000000000000000000000000"
                                    "15\n"},
};

class MenuChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(MenuChoice, RunsExercise)
{
    // After the typed choice, n leaves the exercise, q leaves the dialogue and the empty line ends
    // the wait. If the 7 of "15 7" were left in the input, the letter read would get it and the
    // output would gain a complaint.
    const SessionResult result = runSession(std::string(GetParam().typed) + "n\nq\n\n");
    EXPECT_EQ(result.out, start + "\n" + forExercise + dialogue + programEnd);
}

INSTANTIATE_TEST_SUITE_P(Typed, MenuChoice, testing::ValuesIn(choiceCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ConsoleMenu, RunLongerThan32CharactersIsCutThere)
{
    // 32 zeros make the run; the 15 after them is discarded with the rest of the line.
    const SessionResult result = runSession(std::string(32, '0') + "15\n99\n\n");
    // The run of zeros reads as 0, which the menu refuses, so 99 has to come from the next line.
    // In LeadingZerosToTheLongestRun, by contrast, 30 zeros and the 15 fill the 32 characters
    // exactly and exercise 15 runs.
    EXPECT_EQ(result.out, start + "\nNauc se abecedu!\n\n" + choicePrompt + programEnd);
}

TEST(ConsoleDialogue, QuitInEitherCase)
{
    // The "qx" case shows that the first character of the line decides and the rest is dropped.
    for (const char *answer : {"q\n", "Q\n", "qx\n"}) {
        const SessionResult result = runSession(std::string("15\nn\n") + answer + "\n");
        EXPECT_EQ(result.out, start + "\n" + forExercise + dialogue + programEnd) << answer;
        EXPECT_EQ(result.code, 0);
    }
}

TEST(ConsoleDialogue, OtherProgramInEitherCaseShowsMenuWithoutWelcome)
{
    // No extra line break follows the answer here, unlike in the quit test: the next line must be
    // the menu's 99.
    for (const char *answer : {"j\n", "J\n"}) {
        const SessionResult result = runSession(std::string("15\nn\n") + answer + "99\n\n");
        EXPECT_EQ(result.out, start + "\n" + forExercise + dialogue + "\n" + menuScreen + choicePrompt + programEnd)
            << answer;
    }
}

TEST(ConsoleDialogue, WrongLettersAskAgainWithNoBlankLine)
{
    // A blank before the Q, an empty line and another letter are all wrong.
    const SessionResult result = runSession("15\nn\n Q\n\nx\nq\n\n");
    // Each wrong answer prints the message and then the whole dialogue again. The message ends
    // with one line break here, whereas the menu's and the continuation's are followed by a blank
    // line.
    const std::string wrong = dialogue + "\nNauc se abecedu!\n";
    EXPECT_EQ(result.out, start + "\n" + forExercise + wrong + wrong + wrong + dialogue + programEnd);
}

TEST(ConsoleDialogue, ContinuationAgainAndWrongLetters)
{
    // In turn: a repeats the exercise, the blank is refused, the capital N leaves the exercise and
    // q quits.
    const SessionResult result = runSession("15\na\n \nN\nq\n\n");
    // A repeated exercise starts at its first number, without heading and introduction. The cut
    // runs to the end of forExercise, so series already contains the continuation question that
    // the blank then answers wrongly.
    const std::string series = forExercise.substr(forExercise.find("1\n2\n"));
    EXPECT_EQ(result.out,
              start + "\n" + forExercise + series + "Neumis abecedu!?\n\n" + continuation + dialogue + programEnd);
}

TEST(ConsoleProgramEnd, EnterIsReadAndDiscarded)
{
    // The line after "Nashledanou!" is consumed by the wait and nothing more is read.
    const SessionResult result = runSession("99\nanything at all\nabc\n");
    // Had either later line reached the menu, another prompt would be here, and as a number "abc"
    // would have given code 1 and a report.
    EXPECT_EQ(result.out, start + programEnd);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.err, "");
}

// The input ends with the refused line, and any lines before it lead the session to that read. The
// place is the part of the report that names the read, and lastOutput is the prompt the session
// stopped at.
struct InvalidCase {
    const char *name;
    const char *input;
    const char *place;
    const char *lastOutput;
};

void PrintTo(const InvalidCase &c, std::ostream *os)
{
    *os << c.name;
}

// In SecondRealOfTwo, for example, 4 picks the exercise, 3 is accepted as its first number and
// "four" is refused. WholeInExercise types the digit one followed by a capital letter O.
const InvalidCase invalidCases[] = {
    {"Letters", "abc\n", "menu choice, whole-number read", "Ktery program chcete spustit? "},
    {"LettersJoined", "12abc\n", "menu choice, whole-number read", "Ktery program chcete spustit? "},
    {"DecimalPointInWhole", "5.0\n", "menu choice, whole-number read", "Ktery program chcete spustit? "},
    {"HexadecimalPrefix", "0x10\n", "menu choice, whole-number read", "Ktery program chcete spustit? "},
    {"HexadecimalDollar", "$10\n", "menu choice, whole-number read", "Ktery program chcete spustit? "},
    {"AboveInt32", "2147483648\n", "menu choice, whole-number read", "Ktery program chcete spustit? "},
    {"BelowInt32", "-2147483649\n", "menu choice, whole-number read", "Ktery program chcete spustit? "},
    // 2^32 + 15 and 2^64 + 15 would wrap round to 15 in 32 or 64 bits.
    {"WrapsPast32Bits", "4294967311\n", "menu choice, whole-number read", "Ktery program chcete spustit? "},
    {"WrapsPast64Bits", "18446744073709551631\n", "menu choice, whole-number read", "Ktery program chcete spustit? "},
    {"TwoSigns", "+-5\n", "menu choice, whole-number read", "Ktery program chcete spustit? "},
    {"SignAlone", "-\n", "menu choice, whole-number read", "Ktery program chcete spustit? "},
    {"DecimalComma", "2\n1,5\n", "exercise 2, real-number read", "polomer: "},
    {"TwoPoints", "2\n1.2.3\n", "exercise 2, real-number read", "polomer: "},
    {"PointAlone", "2\n.\n", "exercise 2, real-number read", "polomer: "},
    {"ExponentWithoutDigits", "2\n1e+\n", "exercise 2, real-number read", "polomer: "},
    {"ExponentWithoutMantissa", "2\ne5\n", "exercise 2, real-number read", "polomer: "},
    {"Infinity", "2\ninf\n", "exercise 2, real-number read", "polomer: "},
    {"BeyondDoubleRange", "2\n1e999\n", "exercise 2, real-number read", "polomer: "},
    {"WholeInExercise", "16\n1O\n", "exercise 16, whole-number read", "Zadej cislo n (1-16): "},
    {"SecondRealOfTwo", "4\n3\nfour\n", "exercise 4, real-number read", "druha odvesna (b): "},
    {"GuessInGame", "1\nl\nthree\n", "exercise 1, whole-number read", "Tvuj prvni pokus: "},
};

class InvalidNumber : public testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidNumber, EndsWithReportAndCodeOne)
{
    const InvalidCase &c = GetParam();
    // GuessInGame reaches exercise 1, which draws a secret number, so the session is given a
    // scripted source instead of a random one.
    ScriptedRandom random({0});
    // The added lines would let the session end normally with code 0 if the number were accepted
    // or asked for again, so code 1 shows that it stopped at the bad input.
    const SessionResult result = runSession(std::string(c.input) + "99\n\n", random);
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.err,
              "Runtime error 106 (EInOutError) in Tirvalona, " + std::string(c.place) + "\nInvalid numeric input.\n");
    // The prompt must have been written although the session failed, and nothing may follow it:
    // the report goes to the error stream only.
    EXPECT_TRUE(result.out.ends_with(c.lastOutput)) << result.out;
}

INSTANTIATE_TEST_SUITE_P(Runs, InvalidNumber, testing::ValuesIn(invalidCases),
                         [](const auto &info) { return std::string(info.param.name); });

// For a typed 1.5 the circumference 2 * pi * 1.5 is shown as 9.4248 and the area 2.25 * pi as
// 7.0686, right-aligned with four decimals. "+.5e1" and "5." both mean 5 and so share their
// results.
struct RealCase {
    const char *name;
    const char *typed;
    const char *shown;
};

void PrintTo(const RealCase &c, std::ostream *os)
{
    *os << c.name;
}

// The radius read of exercise 2: what is accepted, and how it is printed.
const RealCase realCases[] = {
    {"Whole", "1\n", "obvod:     6.2832 cm\nobsah:     3.1416 cm2\n"},
    {"PointOneAndAHalf", "1.5\n", "obvod:     9.4248 cm\nobsah:     7.0686 cm2\n"},
    {"PlusSignAndExponent", "+.5e1\n", "obvod:    31.4159 cm\nobsah:    78.5398 cm2\n"},
    {"TrailingPoint", "5.\n", "obvod:    31.4159 cm\nobsah:    78.5398 cm2\n"},
    {"CapitalExponentSigned", "1E+0\n", "obvod:     6.2832 cm\nobsah:     3.1416 cm2\n"},
    {"RestOfLineDiscarded", "1 2 3\n", "obvod:     6.2832 cm\nobsah:     3.1416 cm2\n"},
    {"AfterEmptyLines", "\n \n1\n", "obvod:     6.2832 cm\nobsah:     3.1416 cm2\n"},
};

class RealRead : public testing::TestWithParam<RealCase> {};

TEST_P(RealRead, Accepts)
{
    const std::string shown = exerciseOutput(2, std::string(GetParam().typed) + "n\n");
    // Only the end is compared, which leaves the heading out. The prompt must occur right before
    // the results, so a line that was refused and asked for again would not match.
    EXPECT_TRUE(shown.ends_with("polomer: \n" + std::string(GetParam().shown) + "\n" + continuation)) << shown;
}

INSTANTIATE_TEST_SUITE_P(Typed, RealRead, testing::ValuesIn(realCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RealReadUnderflow, TooSmallToHoldReadsAsZero)
{
    // Underflow is not an error as overflow is: 1e-999 becomes 0 and the exercise itself rejects
    // that radius, while 1e999 in invalidCases ends the session. The 1 answers the repeated
    // prompt.
    const std::string shown = exerciseOutput(2, "1e-999\n1\nn\n");
    EXPECT_NE(shown.find("polomer: \nzvoleny polomer je moc maly, zvol jiny polomer.\npolomer: \n"), std::string::npos)
        << shown;
}

// Two suites share these cases. AtEndOfInput lets the input simply end, AtReadFailure makes the
// read after its last character fail, and only the latter uses the place and lastOutputAtFailure.
struct EndCase {
    const char *name;
    const char *input;
    const char *lastOutput;
    // Reported when the input fails there with a read error rather than ending.
    const char *place;
    // The last output then, where it differs from lastOutput.
    const char *lastOutputAtFailure = nullptr;
};

void PrintTo(const EndCase &c, std::ostream *os)
{
    *os << c.name;
}

// Wherever the input runs out, the output so far is written and the program ends with 0.
const EndCase endCases[] = {
    {"AtMenuChoice", "", "Ktery program chcete spustit? ", "menu choice, whole-number read"},
    {"InsideBlanksOfChoice", "  \n\n", "Ktery program chcete spustit? ", "menu choice, whole-number read"},
    {"AtRealRead", "2\n", "polomer: ", "exercise 2, real-number read"},
    {"AtContinuationLetter", "2\n1\n", "Chcete pokracovat znovu? A/N > ", "exercise 2, letter read"},
    {"AtDialogueLetter", "15\nn\n", "Quit (Q), Jiny program (J). ", "exercise 15, letter read"},
    {"InsideSentence", "12\nAhoj", "Veta: ", "exercise 12, character read"},
    {"AtWaitForEnter", "3\nb\n1\n2\n+\n", "1 + 2 = 3.0\n", "exercise 3, line read"},
    {"AtProgramEnd", "99\n", "Nashledanou!", "program end, line read"},
    {"NumberWithoutLineBreak", "2\n1", "Chcete pokracovat znovu? A/N > ", "exercise 2, real-number read", "polomer: "},
};

// The two endings differ for NumberWithoutLineBreak: at the end of input the 1 counts as a
// complete number and the exercise goes on to its question, while after a read error the session
// stops at the radius prompt.
class AtEndOfInput : public testing::TestWithParam<EndCase> {};

TEST_P(AtEndOfInput, EndsWithCodeZero)
{
    const SessionResult result = runSession(GetParam().input);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(result.out.ends_with(GetParam().lastOutput)) << result.out;
}

INSTANTIATE_TEST_SUITE_P(Reads, AtEndOfInput, testing::ValuesIn(endCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Serves `text`, then fails the way standard input's buffer does on a read error.
class FailingInput : public std::streambuf {
public:
    explicit FailingInput(std::string text) : text_(std::move(text))
    {
        // The whole text is the get area from the start, so underflow is reached only when it is
        // used up. The pointers lead into text_, which must not change while it is being read.
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    // Returning eof here would make this an ordinary end of input with code 0; the exception is
    // what tells the two apart.
    int_type underflow() override { throw std::ios_base::failure("read error"); }

private:
    std::string text_;
};

class AtReadFailure : public testing::TestWithParam<EndCase> {};

TEST_P(AtReadFailure, WritesTheOutputAndReportsThePlace)
{
    FailingInput input(GetParam().input);
    std::istream in(&input);
    std::ostringstream out, err;
    ScriptedRandom random;
    // The qualified name is the session working on the streams it is given. The helper of the same
    // name takes its input as text and could not be handed a failing buffer.
    EXPECT_EQ(tirvalona::runSession(in, out, err, random), 2);
    EXPECT_EQ(err.str(), "Runtime error 100 (EInOutError) in Tirvalona, " + std::string(GetParam().place) +
                             "\nDisk read error.\n");
    const char *last = GetParam().lastOutputAtFailure ? GetParam().lastOutputAtFailure : GetParam().lastOutput;
    EXPECT_TRUE(out.str().ends_with(last)) << out.str();
    // Whatever was written before the failure must be the beginning of what the same input
    // produces when it merely ends.
    EXPECT_TRUE(runSession(GetParam().input).out.starts_with(out.str()));
}

INSTANTIATE_TEST_SUITE_P(Reads, AtReadFailure, testing::ValuesIn(endCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ConsoleReads, SentenceEndingAtEndOfInputIsStillCounted)
{
    // A is the capital, b the small letter and the full stop both ends the sentence and counts as
    // the other character. The question is then printed, and since the last character of
    // continuation comes only after an answer, it is left out of the expected text.
    const SessionResult result = runSession("12\nAb.");
    EXPECT_TRUE(result.out.ends_with("Pocet velkych pismen: 1\nPocet malych pismen: 1\nPocet cisel: 0\n"
                                     "Pocet ostatnich blbosti: 1\n\n" +
                                     continuation.substr(0, continuation.size() - 1)))
        << result.out;
    EXPECT_EQ(result.code, 0);
}

} // namespace

// Hands out its text a few bytes at a time, as a pipe or a terminal may, and has
// nothing ready beyond the piece it last gave.
class TrickleInput : public std::streambuf {
public:
    // The piece must be at least 1, because with 0 the get area would stay empty and given_ would
    // never advance.
    TrickleInput(std::string text, std::size_t piece) : text_(std::move(text)), piece_(piece) {}

protected:
    int_type underflow() override
    {
        if (given_ == text_.size())
            return traits_type::eof();
        // The last piece may be shorter: 10 characters in pieces of 4 are handed out as 4, 4 and
        // 2.
        const std::size_t size = std::min(piece_, text_.size() - given_);
        setg(text_.data() + given_, text_.data() + given_, text_.data() + given_ + size);
        given_ += size;
        // The character is returned but not consumed, as underflow requires. The conversion keeps
        // a byte 0xFF apart from the end of input.
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string text_;
    std::size_t piece_;
    std::size_t given_ = 0;
};

TEST(ConsoleReads, InputInSmallPiecesReadsAsWhole)
{
    // Numbers, runs cut at 32 characters, discarded rests of lines, letters, a sentence
    // over two lines and the wait for Enter, split at every point by some piece size.
    const std::string input = "  +0014\n4\n-2147483648 7\n" + std::string(40, '0') + "12\n2147483647\n\t-0\n" +
                              "n\nj\n3\nb\n  -12.5e1 x\n0.25\n*\nrest\nn\nj\n12\nAb 9\ncd.tail\nn\nj\n99\n\n";
    const SessionResult whole = runSession(input);
    ASSERT_EQ(whole.code, 0);
    // The list comes out in reverse: "\t-0" gives 0, the 40 zeros are cut to 32 and also give 0,
    // and -2147483648 was typed first. Checking the reference run matters, since the comparison
    // below would also pass if both runs were wrong in the same way.
    ASSERT_NE(whole.out.find("Cisla pozpatku: \n0\n2147483647\n0\n-2147483648\n"), std::string::npos) << whole.out;
    for (std::size_t piece = 1; piece <= 9; ++piece) {
        TrickleInput trickle(input, piece);
        std::istream in(&trickle);
        std::ostringstream out, err;
        ScriptedRandom random;
        EXPECT_EQ(tirvalona::runSession(in, out, err, random), 0);
        EXPECT_EQ(out.str(), whole.out) << "in pieces of " << piece;
    }
}
