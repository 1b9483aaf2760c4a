/*
 * Runs the console program on string streams, so that a test can script the input and compare the
 * output. runSession collects the exit code and both streams. exerciseOutput wraps one exercise in
 * a full session and cuts away the menu and the ending around it. ScriptedRandom supplies the
 * draws.
 */
#include "session_runner.h"

#include "session.h"

#include <gtest/gtest.h>
#include <sstream>

namespace console_testing {

std::int32_t ScriptedRandom::draw(std::int32_t n)
{
    events.push_back("draw " + std::to_string(n));
    // Calling front() on an empty deque is undefined, so an exhausted script fails the test and
    // yields 0. The draw is already in events by then.
    if (draws_.empty()) {
        ADD_FAILURE() << "more draws than scripted";
        return 0;
    }
    const std::int32_t value = draws_.front();
    draws_.pop_front();
    EXPECT_TRUE(value >= 0 && value < n) << "scripted draw " << value << " outside 0.." << n - 1;
    return value;
}

SessionResult runSession(const std::string &input, tirvalona::RandomSource &random)
{
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    SessionResult result;
    result.code = tirvalona::runSession(in, out, err, random);
    result.out = out.str();
    result.err = err.str();
    return result;
}

SessionResult runSession(const std::string &input)
{
    // An empty script: a draw made during this session fails the test.
    ScriptedRandom random;
    return runSession(input, random);
}

std::string heading(const std::string &literal)
{
    return "\n\n" + literal + "\n\n";
}

std::string exerciseOutput(int number, const std::string &input, tirvalona::RandomSource &random)
{
    const SessionResult result = runSession(std::to_string(number) + "\n" + input + "q\n\n", random);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.err, "");
    const std::string before = openingScreen + menuScreen + choicePrompt + "\n";
    const std::string after = dialogue + programEnd;
    // The size check keeps a short output from matching both ends with the same characters, which
    // would make the length passed to substr wrap around.
    const bool framed = result.out.size() >= before.size() + after.size() && result.out.starts_with(before) &&
                        result.out.ends_with(after);
    if (!framed) {
        ADD_FAILURE() << "the exercise did not run between the menu and the end dialogue:\n" << result.out;
        return result.out;
    }
    return result.out.substr(before.size(), result.out.size() - before.size() - after.size());
}

std::string exerciseOutput(int number, const std::string &input)
{
    ScriptedRandom random;
    return exerciseOutput(number, input, random);
}

} // namespace console_testing
