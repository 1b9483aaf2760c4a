/*
 * Runs a number-guessing game with three tries at a chosen difficulty. The table supplies the
 * letter, the upper end of the range and the line announcing it; the chosen row is carried from
 * game to game until the player picks another. Each game seeds the random source and draws a new
 * secret.
 */
#include "dialogue.h"

#include <array>

namespace tirvalona {

namespace {

struct Difficulty {
    char letter;
    std::int32_t top;
    std::string_view rangeLine;
};

constexpr std::array<Difficulty, 3> difficulties{{
    {'L', 5, "Ciselny Rozsah 1-5. Pocitac si nyni ulozil cislo, uhodni jake!"},
    {'S', 10, "Ciselny Rozsah 1-10. Pocitac si nyni ulozil cislo, uhodni jake!."},
    {'T', 20, "Ciselny Rozsah 1-20. Pocitac si nyni ulozil cislo, uhodni jake!"},
}};

// The reference points into the constant table, so the caller may keep its address for later
// games.
const Difficulty &chooseDifficulty(Console &console)
{
    for (;;) {
        console.prompt("Obtiznost: Lehke (L), Stredni (S), Tezke (T). > ");
        const int c = console.readLetter();
        for (const Difficulty &difficulty : difficulties)
            if (isLetter(c, difficulty.letter))
                return difficulty;
        console.line(wrongLetterMenu);
        console.blank();
    }
}

void playGame(Dialogue &d, const Difficulty &difficulty)
{
    Console &console = d.console;
    console.blank();
    console.line(difficulty.rangeLine);
    d.random.seedFromClock();
    // The one added shifts the draw to ranges that start at 1.
    const std::int32_t secret = d.random.draw(difficulty.top) + 1;
    for (std::string_view tryPrompt : {"Tvuj prvni pokus: ", "Tvuj druhy pokus: ", "Tvuj treti pokus: "}) {
        console.prompt(tryPrompt);
        // A wrong number uses up a try even outside the range; input that is not a number throws
        // and ends the session.
        if (console.readWhole() == secret) {
            console.line("VYHRAL JSI! Opravdu to bylo ", secret, ".");
            return;
        }
    }
    console.line("Prohral jsi. Bylo to ", secret, ".");
}

} // namespace

void guessingGame(Dialogue &d)
{
    Console &console = d.console;
    d.heading("                       * R U L *");
    console.line("Uhadni cislo, mas 3 pokusy.");
    const Difficulty *difficulty = &chooseDifficulty(console);
    // Each pass is one game. In the inner loop A leaves with the difficulty unchanged, J after
    // choosing a new one, and a wrong letter repeats only the question.
    for (;;) {
        playGame(d, *difficulty);
        for (;;) {
            console.prompt("Znovu? Ano (A), Ne (N), Jina obtiznost (J).");
            const int c = console.readLetter();
            if (isLetter(c, 'A'))
                break;
            if (isLetter(c, 'N'))
                return;
            if (isLetter(c, 'J')) {
                difficulty = &chooseDifficulty(console);
                break;
            }
            console.line(wrongLetterMenu);
            console.blank();
        }
    }
}

} // namespace tirvalona
