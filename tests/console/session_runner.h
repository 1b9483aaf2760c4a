#pragma once

#include "random_source.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace console_testing {

struct SessionResult {
    std::string out;
    std::string err;
    int code = -1;
};

// Answers draws from a list and records every seeding and draw, in order.
class ScriptedRandom : public tirvalona::RandomSource {
public:
    explicit ScriptedRandom(std::deque<std::int32_t> draws = {}) : draws_(std::move(draws)) {}

    void seedFromClock() override { events.push_back("seed"); }
    std::int32_t draw(std::int32_t n) override;

    std::vector<std::string> events;

private:
    std::deque<std::int32_t> draws_;
};

// The core on string streams.
SessionResult runSession(const std::string &input, tirvalona::RandomSource &random);
SessionResult runSession(const std::string &input);

// Chooses menu `number`, feeds `input` (which must leave the exercise with "N"), then
// quits through the dialogue; returns what was written between the choice and the
// dialogue, after checking that everything around it is the menu and the program end.
std::string exerciseOutput(int number, const std::string &input, tirvalona::RandomSource &random);
std::string exerciseOutput(int number, const std::string &input);

// Screen pieces, written out here independently of the program. Inline, so tables
// of expected output in other files may use them at start-up.
// The credit line to the welcome line.
inline const std::string openingScreen = "Tirvalona, sbirka malych programatorskych cviceni\n"
                                         "\n"
                                         "\n"
                                         "\n"
                                         "      * V i t e j t e   v   T i r v a l o n a ! *\n";

// The blank line before the title to the blank line after Ctrl+C.
inline const std::string menuScreen = "\n"
                                      "                  Programy Tirvalonu:\n"
                                      "\n"
                                      "\n"
                                      "Hra RUL  (1)\n"
                                      "Objem a obsah kruhu  (2)\n"
                                      "Zakladni matematicke operace  (3)\n"
                                      "Prepona v 3-uhelniku  (4)\n"
                                      "Ohmuv zakon  (5)\n"
                                      "Random  (6)\n"
                                      "Zakladni matematicke operace II  (7)\n"
                                      "Maximalni hodnota  (8)\n"
                                      "Prumerna hodnota  (9)\n"
                                      "Program celych delitelu  (10)\n"
                                      "Licha / Suda Cisla  (11)\n"
                                      "Pocet znaku ve vete  (12)\n"
                                      "ASCII  (13)\n"
                                      "ARRAY  (14)\n"
                                      "FOR  (15)\n"
                                      "Funkce faktorial  (16)\n"
                                      "Mocniny  (17)\n"
                                      "\n"
                                      "Konec  (99)\n"
                                      "Rychly Konec  (Ctrl+C)\n"
                                      "\n";

inline const std::string choicePrompt = "Ktery program chcete spustit? ";
// The end-of-exercise question up to its prompt.
inline const std::string dialogue = "Chcete skoncit nebo vybrat jiny program?\n"
                                    "Quit (Q), Jiny program (J). ";
// The blank line after "Q" or 99, two more, "Nashledanou!".
inline const std::string programEnd = "\n\n\nNashledanou!";
// "Chcete pokracovat znovu? A/N > " with the blank line after its answer.
inline const std::string continuation = "Chcete pokracovat znovu? A/N > \n";

std::string heading(const std::string &literal);

} // namespace console_testing
