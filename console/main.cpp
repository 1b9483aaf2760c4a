#include "random_source.h"
#include "session.h"

#include <cerrno>
#include <iostream>
#include <streambuf>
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

} // namespace

int main()
{
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
    StdoutWriter writer;
    std::ostream out(&writer);
    tirvalona::ClockRandom random;
    return tirvalona::runSession(std::cin, out, std::cerr, random);
}
