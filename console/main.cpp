#include "random_source.h"
#include "session.h"

#include <cerrno>
#include <iostream>
#include <optional>
#include <streambuf>
#include <string_view>
#include <unistd.h>

namespace {

// Standard output with no buffer of its own: the console hands it large blocks and
// decides when they go out. A write that fails leaves the stream bad.
class StdoutWriter : public std::streambuf {
protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }

    std::streamsize xsputn(const char *text, std::streamsize count) override
    {
        std::streamsize written = 0;
        while (written < count) {
            const ssize_t n = ::write(STDOUT_FILENO, text + written, static_cast<std::size_t>(count - written));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            written += n;
        }
        return written;
    }
};

// The command line's two options, as GNU programs have them; the session itself takes
// no arguments. The exit code when there are arguments, none when there are not.
std::optional<int> answerOptions(int argc, char *argv[])
{
    if (argc < 2)
        return std::nullopt;
    const std::string_view option = argv[1];
    if (option == "--help") {
        std::cout << "Usage: Tirvalona [OPTION]\n"
                     "A collection of seventeen small programming exercises with a Czech dialogue,\n"
                     "chosen from a numbered menu.\n"
                     "\n"
                     "  --help     display this help and exit\n"
                     "  --version  output version information and exit\n";
    } else if (option == "--version") {
        std::cout << "Tirvalona " TIRVALONA_VERSION "\n";
    } else {
        std::cerr << "Tirvalona: unrecognized option '" << option << "'\n"
                  << "Try 'Tirvalona --help' for more information.\n";
        return 2;
    }
    std::cout.flush();
    if (std::cout)
        return 0;
    std::cerr << "Tirvalona: write error\n";
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (const std::optional<int> code = answerOptions(argc, argv))
        return *code;
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
    StdoutWriter writer;
    std::ostream out(&writer);
    tirvalona::ClockRandom random;
    return tirvalona::runSession(std::cin, out, std::cerr, random);
}
