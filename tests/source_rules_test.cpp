// Rules the compiler does not hold for us, checked on the sources themselves:
//
// - Every connect names a context object, so no slot outlives its receiver.
//   Qt 6.4 has no switch that rejects connect(sender, signal, functor), so a
//   connect of three arguments is found here.
// - A room includes only itself and the platform; the shell alone composes
//   the rooms (gui/shell/wiring.cpp and the page table).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Without the variable the path is empty, and the callers look for "gui" in the current folder;
// their first assertion then stops the test unless it is there.
fs::path sourceDir()
{
    const char *dir = std::getenv("TIRVALONA_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::path();
}

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The code with comments and the insides of string and character literals
// blanked out (line breaks kept), so brackets and commas in them do not count.
std::string codeOnly(const std::string &text)
{
    // Characters are overwritten and not removed, so a position in the result is the same position
    // in the text and line numbers can be counted from it.
    std::string code = text;
    // Each branch runs to the end of its comment or literal before the next character is looked
    // at, so a "//" inside a string starts no comment and a quote inside a comment starts no
    // string.
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code.compare(i, 2, "//") == 0) {
            for (; i < code.size() && code[i] != '\n'; ++i)
                code[i] = ' ';
        } else if (code.compare(i, 2, "/*") == 0) {
            const std::size_t end = std::min(code.find("*/", i + 2), code.size() - 2) + 2;
            for (; i < end; ++i)
                if (code[i] != '\n')
                    code[i] = ' ';
            // The loop above stops one past the comment, and the outer loop steps on once more;
            // without this the character after the comment would be missed.
            --i;
        } else if (code[i] == '"' || code[i] == '\'') {
            const char quote = code[i];
            // The quotes themselves stay. A line break ends the literal too, so a lone apostrophe
            // cannot swallow the lines that follow.
            for (++i; i < code.size() && code[i] != quote && code[i] != '\n'; ++i) {
                // Blanks the backslash here and the character after it in the next statement, so
                // an escaped quote does not end the literal.
                if (code[i] == '\\' && i + 1 < code.size())
                    code[i++] = ' ';
                code[i] = ' ';
            }
        }
    }
    return code;
}

bool isNamePart(char c)
{
    // The cast is needed because isalnum() is undefined for negative values, which bytes outside
    // ASCII have where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The lines (from 1) of every call connect(...) with three arguments.
std::vector<int> contextlessConnects(const std::string &text)
{
    const std::string code = codeOnly(text);
    const std::string name = "connect";
    std::vector<int> lines;
    for (std::size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
        std::size_t i = at + name.size();
        // Takes the name as a whole word: "disconnect" is dropped for the letter before it,
        // "connectButtons" for the letter after it.
        if ((at > 0 && isNamePart(code[at - 1])) || (i < code.size() && isNamePart(code[i])))
            continue;
        while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i])))
            ++i;
        // The name without a call, as in a using declaration.
        if (i == code.size() || code[i] != '(')
            continue;
        // Depth 0 is the inside of the call's own parentheses, and the closing one brings it to -1
        // and ends the loop. Commas count at depth 0 only: in connect(&timer, &QTimer::timeout,
        // [&] { a(b, c); }) the comma between b and c is at depth 2, so 2 are counted.
        int depth = 0;
        int commas = 0;
        for (++i; i < code.size() && depth >= 0; ++i) {
            const char c = code[i];
            if (c == '(' || c == '[' || c == '{')
                ++depth;
            else if (c == ')' || c == ']' || c == '}')
                --depth;
            else if (c == ',' && depth == 0)
                ++commas;
        }
        // Two commas are three arguments, the form without a context. The line is the number of
        // line breaks before the name plus one.
        if (commas == 2)
            lines.push_back(1 + int(std::count(code.begin(), code.begin() + std::ptrdiff_t(at), '\n')));
    }
    return lines;
}

// The paths a file includes, in quotes or angle brackets
// ("records/list_box.h" for #include "records/list_box.h").
std::vector<std::string> includedPaths(const std::string &text)
{
    std::vector<std::string> paths;
    // Works on the raw text, since codeOnly() would blank the quoted path itself.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Spaces may stand before and after the "#". In "  #  include" the "#" is found at 2 and
        // the word at 5.
        std::size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] != '#')
            continue;
        i = line.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || line.compare(i, 7, "include") != 0)
            continue;
        // An include through a macro has neither a quote nor an angle bracket and is passed over.
        const std::size_t open = line.find_first_of("\"<", i + 7);
        if (open == std::string::npos)
            continue;
        const std::size_t close = line.find(line[open] == '"' ? '"' : '>', open + 1);
        if (close != std::string::npos)
            paths.push_back(line.substr(open + 1, close - open - 1));
    }
    return paths;
}

// Whether an include path reaches out of `room`: it names another room (or
// the shell) in any of its parts, or starts by leaving the include root.
bool reachesOut(const std::string &path, const std::string &room, const std::vector<std::string> &rooms)
{
    std::istringstream parts(path);
    bool first = true;
    for (std::string part; std::getline(parts, part, '/'); first = false) {
        // Only a leading ".." counts by itself. Further in, the parts after it decide:
        // "platform/../filetools/text_index.h" is caught at "filetools".
        if (first && part == "..")
            return true;
        // "platform" is let through by name because it is a folder beside the rooms and so stands
        // in the list as well.
        if (part != room && part != "platform" && std::find(rooms.begin(), rooms.end(), part) != rooms.end())
            return true;
    }
    return false;
}

std::vector<fs::path> sourcesUnder(const fs::path &dir)
{
    std::vector<fs::path> files;
    // Throws if the folder does not exist, so a renamed folder fails the test instead of passing
    // with nothing scanned.
    for (const auto &entry : fs::recursive_directory_iterator(dir)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".cc"))
            files.push_back(entry.path());
    }
    // The iterator's order is unspecified; sorting keeps the reported list the same from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(SourceRules, TheScannerFindsAContextlessConnectAndOnlyThat)
{
    struct Case {
        const char *code;
        std::vector<int> lines;
    };
    // Each row gives a piece of code and the lines to be reported; an empty list means no finding.
    // In the second row the call follows a line break, hence 2, and its nested commas must not add
    // to the count.
    const Case cases[] = {
        {"QObject::connect(&timer, &QTimer::timeout, [&] { a(b, c); });", {1}},
        {"x;\nconnect(button, &QPushButton::clicked, handler(s, [this] { f(); }));", {2}},
        {"connect(&timer, &QTimer::timeout, this, [&, n] { a(b, c); });", {}},
        {"QObject::connect(a, &A::s, b, &B::m, Qt::QueuedConnection);", {}},
        {"connectButtons(page, services, {{a, &P::A}, {b, &P::B}});", {}},
        {"disconnect(a, &A::s, b);", {}},
        {"// connect(a, &A::s, f);\nconst char *t = \"connect(a, b, c)\";", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(contextlessConnects(c.code), c.lines) << c.code;
}

TEST(SourceRules, EveryConnectNamesItsContext)
{
    const fs::path root = sourceDir();
    ASSERT_TRUE(fs::is_directory(root / "gui")) << "TIRVALONA_SOURCE_DIR: " << root;
    // Findings are collected as "path:line" and compared once at the end, so one run shows them
    // all.
    std::vector<std::string> found;
    for (const char *dir : {"gui", "tests", "bench", "fuzz"})
        for (const auto &file : sourcesUnder(root / dir))
            if (file.filename() != "source_rules_test.cpp")
                for (int line : contextlessConnects(readFile(file)))
                    found.push_back(fs::relative(file, root).string() + ":" + std::to_string(line));
    EXPECT_EQ(found, std::vector<std::string>{}) << "connect without a context object";
}

TEST(SourceRules, TheScannerFindsAnIncludeOfAnotherRoomInEitherForm)
{
    // Includes "platform", as the real list does, to test that it stays allowed although it is a
    // known folder. The rows are judged as if they stood in "records".
    const std::vector<std::string> rooms = {"platform", "records", "filetools", "shell"};
    const struct {
        const char *code;
        bool out;
    } cases[] = {
        {"#include \"records/list_box.h\"", false},
        {"#include \"platform/handler.h\"", false},
        {"#include \"ui_database_page.h\"", false},
        {"#include <QtCore/QString>", false},
        {"#include <filesystem>", false},
        {"#include \"filetools/file_page.h\"", true},
        {"#include <shell/pages.h>", true},
        {"  #  include \"shell/pages.h\"", true},
        {"#include \"platform/../filetools/text_index.h\"", true},
        {"#include \"../shell/wiring.h\"", true},
    };
    for (const auto &c : cases) {
        bool out = false;
        for (const std::string &path : includedPaths(c.code))
            out = out || reachesOut(path, "records", rooms);
        EXPECT_EQ(out, c.out) << c.code;
    }
}

TEST(SourceRules, ARoomIncludesOnlyItselfAndThePlatform)
{
    const fs::path root = sourceDir();
    ASSERT_TRUE(fs::is_directory(root / "gui")) << "TIRVALONA_SOURCE_DIR: " << root;
    // Read from the folders themselves, so a new room falls under the rule without a change here.
    std::vector<std::string> rooms;
    for (const auto &entry : fs::directory_iterator(root / "gui"))
        if (entry.is_directory())
            rooms.push_back(entry.path().filename().string());
    std::vector<std::string> found;
    for (const std::string &room : rooms) {
        // The shell may include any room. "platform" is not left out: it is checked like a room,
        // so it may not include one either.
        if (room == "shell")
            continue;
        for (const auto &file : sourcesUnder(root / "gui" / room))
            for (const auto &path : includedPaths(readFile(file)))
                if (reachesOut(path, room, rooms))
                    found.push_back(fs::relative(file, root).string() + " includes " + path);
    }
    EXPECT_EQ(found, std::vector<std::string>{});
}

} // namespace
