// The guessing game and the three random numbers with a scripted generator, and the
// clock-seeded generator's draws.

#include "session_runner.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using namespace console_testing;

const std::string gameStart = heading("                       * R U L *") + "Uhadni cislo, mas 3 pokusy.\n";
const std::string difficulty = "Obtiznost: Lehke (L), Stredni (S), Tezke (T). > ";
const std::string replay = "Znovu? Ano (A), Ne (N), Jina obtiznost (J).";
const std::string easy = "\nCiselny Rozsah 1-5. Pocitac si nyni ulozil cislo, uhodni jake!\n";
// The full stop after the exclamation mark belongs to this range alone; the comparison is exact,
// so it has to stay.
const std::string medium = "\nCiselny Rozsah 1-10. Pocitac si nyni ulozil cislo, uhodni jake!.\n";
const std::string hard = "\nCiselny Rozsah 1-20. Pocitac si nyni ulozil cislo, uhodni jake!\n";
const std::string tries = "Tvuj prvni pokus: Tvuj druhy pokus: Tvuj treti pokus: ";

TEST(GuessingGame, DifficultyLettersInEitherCase)
{
    const struct {
        const char *letter;
        const std::string &rangeLine;
        const char *draw;
    } cases[] = {{"l", easy, "draw 5"},    {"L", easy, "draw 5"},  {"s", medium, "draw 10"},
                 {"S", medium, "draw 10"}, {"t", hard, "draw 20"}, {"T", hard, "draw 20"}};
    for (const auto &c : cases) {
        // The game adds 1 to the draw, so a scripted 0 makes the number 1 and the guess 1 wins at
        // every difficulty.
        ScriptedRandom random({0});
        EXPECT_EQ(exerciseOutput(1, std::string(c.letter) + "\n1\nn\n", random),
                  gameStart + difficulty + c.rangeLine + "Tvuj prvni pokus: VYHRAL JSI! Opravdu to bylo 1.\n" + replay)
            << c.letter;
        // The draw's argument is the size of the range, and the seeding has to come before it.
        EXPECT_EQ(random.events, (std::vector<std::string>{"seed", c.draw})) << c.letter;
    }
}

TEST(GuessingGame, WinAtEachTry)
{
    // Draw 2 makes the number 3 in all three games. The answer a keeps the difficulty, so the
    // range line returns without the question, and each game seeds and draws anew.
    ScriptedRandom random({2, 2, 2});
    EXPECT_EQ(exerciseOutput(1, "l\n3\na\n1\n3\na\n5\n4\n3\nn\n", random),
              gameStart + difficulty + easy + "Tvuj prvni pokus: VYHRAL JSI! Opravdu to bylo 3.\n" + replay + easy +
                  "Tvuj prvni pokus: Tvuj druhy pokus: VYHRAL JSI! Opravdu to bylo 3.\n" + replay + easy + tries +
                  "VYHRAL JSI! Opravdu to bylo 3.\n" + replay);
    EXPECT_EQ(random.events, (std::vector<std::string>{"seed", "draw 5", "seed", "draw 5", "seed", "draw 5"}));
}

TEST(GuessingGame, MissesOutsideTheRangeThenLoss)
{
    // 19 is the highest draw for a range of 20 and gives 20. The guesses 0, -3 and 21 lie outside
    // the range, yet each uses up a try and brings no message.
    ScriptedRandom random({19});
    EXPECT_EQ(exerciseOutput(1, "t\n0\n-3\n21\nn\n", random),
              gameStart + difficulty + hard + tries + "Prohral jsi. Bylo to 20.\n" + replay);
}

TEST(GuessingGame, WrongLettersAndOtherDifficulty)
{
    // A wrong difficulty, an empty line and a wrong letter at the replay question, then
    // another difficulty without the heading.
    ScriptedRandom random({4, 9});
    EXPECT_EQ(exerciseOutput(1, "x\nL\n1\n2\n3\n\nq\nj\ns\n10\nN\n", random),
              gameStart + difficulty + "Nauc se abecedu!\n\n" + difficulty + easy + tries +
                  "Prohral jsi. Bylo to 5.\n" + replay + "Nauc se abecedu!\n\n" + replay + "Nauc se abecedu!\n\n" +
                  replay + difficulty + medium + "Tvuj prvni pokus: VYHRAL JSI! Opravdu to bylo 10.\n" + replay);
    // Wrong letters cause no seeding and no draw: two games leave two pairs of events.
    EXPECT_EQ(random.events, (std::vector<std::string>{"seed", "draw 5", "seed", "draw 10"}));
}

const std::string randomStart = heading("                        Random");
const std::string rangePrompt = "Zadej rozsah nahodnych cisel (10-1000): ";

// The numbers are those shown on screen, so they must lie between 1 and 10, the range the test
// types in.
struct VerdictCase {
    const char *name;
    std::int32_t a, b, c;
    const char *verdict;
};

void PrintTo(const VerdictCase &c, std::ostream *os)
{
    *os << c.name;
}

// Covers each number as sole winner, each pair tied at the top, and all three equal. An equal pair
// below the winner, as in 9, 4, 4, must not be reported as a tie.
const VerdictCase verdictCases[] = {
    {"BLargest", 1, 5, 2, "B je nejvetsi."},
    {"ALargest", 5, 1, 2, "A je nejvetsi."},
    {"CLargest", 1, 1, 5, "C je nejvetsi."},
    {"ALargestOverEqualPair", 9, 4, 4, "A je nejvetsi."},
    {"BLargestOverEqualPair", 4, 9, 4, "B je nejvetsi."},
    {"AllEqual", 3, 3, 3, "Vsechny jsou stejn\xE9."},
    {"AAndCEqualLarger", 5, 1, 5, "A,C jsou stejne a vetsi nez B."},
    {"BAndCEqualLarger", 1, 5, 5, "B,C jsou stejne a vetsi nez A."},
    {"AAndBEqualLarger", 3, 3, 1, "A,B jsou stejne a vetsi nez C."},
};

class RandomVerdict : public testing::TestWithParam<VerdictCase> {};

TEST_P(RandomVerdict, Shows)
{
    const VerdictCase &v = GetParam();
    // Draws start at 0 and the exercise shows them plus 1, so 5 is scripted as 4. They are used in
    // the order A, B, C.
    ScriptedRandom random({v.a - 1, v.b - 1, v.c - 1});
    EXPECT_EQ(exerciseOutput(6, "10\nn\n", random),
              randomStart + rangePrompt + "Cislo A je " + std::to_string(v.a) + ".\nCislo B je " + std::to_string(v.b) +
                  ".\nCislo C je " + std::to_string(v.c) + ".\n" + v.verdict + "\n\n" + continuation);
}

INSTANTIATE_TEST_SUITE_P(Draws, RandomVerdict, testing::ValuesIn(verdictCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RandomThree, BoundsAndSeedBeforeEachDraw)
{
    // The first three draws belong to range 1000 and show as 1000, 1 and 501; the other three
    // belong to the repeat with the lowest accepted range, 10.
    ScriptedRandom random({999, 0, 500, 9, 9, 9});
    EXPECT_EQ(exerciseOutput(6, "9\n1001\n1000\na\n10\nn\n", random),
              randomStart + rangePrompt + "\nZvolene cislo je moc male, zvol jine.\n" + rangePrompt +
                  "\nZvolene cislo je moc velike, zvol jine.\n" + rangePrompt +
                  "Cislo A je 1000.\nCislo B je 1.\nCislo C je 501.\nA je nejvetsi.\n\n" + continuation + rangePrompt +
                  "Cislo A je 10.\nCislo B je 10.\nCislo C je 10.\nVsechny jsou stejn\xE9.\n\n" + continuation);
    // One seeding precedes each set of three draws, and the refused ranges 9 and 1001 cause
    // neither seeding nor draw.
    EXPECT_EQ(random.events, (std::vector<std::string>{"seed", "draw 1000", "draw 1000", "draw 1000", "seed", "draw 10",
                                                       "draw 10", "draw 10"}));
}

// The generator is taken by reference, so each call moves its sequence on; to compare two calls,
// seed before each.
std::vector<std::int32_t> draws(tirvalona::RandomSource &random, std::int32_t n, int count)
{
    std::vector<std::int32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(random.draw(n));
    return values;
}

TEST(ClockRandom, DrawsUniformlyOverTheRange)
{
    for (std::int32_t n : {5, 10, 20, 1000}) {
        // A fixed clock gives the same draws on every run, so the result does not vary by chance.
        tirvalona::ClockRandom random([] { return std::uint64_t{1766380000123456789}; });
        random.seedFromClock();
        const int count = 2000 * n;
        std::map<std::int32_t, int> seen;
        for (std::int32_t value : draws(random, n, count))
            ++seen[value];
        // The sum below covers only values that were seen, so a missing one would add nothing to
        // it; this check stops the test first. With n distinct values, a smallest of 0 and a
        // largest of n - 1 prove the exact range.
        ASSERT_EQ(seen.size(), static_cast<std::size_t>(n)) << n;
        EXPECT_EQ(seen.begin()->first, 0);
        EXPECT_EQ(seen.rbegin()->first, n - 1);
        // Each value is expected 2000 times; one with 2100 hits adds 100 * 100 / 2000 = 5. The
        // limit is 45 for n = 5 and 3030 for n = 1000.
        double chiSquare = 0;
        for (const auto &[value, hits] : seen)
            chiSquare += (hits - 2000.0) * (hits - 2000.0) / 2000.0;
        // Far beyond the 99.9th percentile for n - 1 degrees of freedom: only a skewed draw fails.
        EXPECT_LT(chiSquare, 3.0 * n + 30) << n;
    }
}

TEST(ClockRandom, EachSeedingReadsTheClock)
{
    std::uint64_t now = 1766380000000000000;
    // The clock captures now by reference, so changing the variable changes the time read at the
    // next seeding.
    tirvalona::ClockRandom random([&now] { return now; });
    random.seedFromClock();
    const auto first = draws(random, 1000, 8);
    random.seedFromClock();
    EXPECT_EQ(draws(random, 1000, 8), first) << "the same instant gives the same game";
    // The set drops duplicates, so 21 entries mean that the 20 later instants gave games different
    // from the first and from each other.
    std::set<std::vector<std::int32_t>> games{first};
    for (int i = 0; i < 20; ++i) {
        ++now; // one nanosecond later
        random.seedFromClock();
        games.insert(draws(random, 1000, 8));
    }
    EXPECT_EQ(games.size(), 21u);
}

} // namespace
