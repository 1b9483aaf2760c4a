#include "random_source.h"
#include "session.h"

#include <cstdio>
#include <iostream>
#include <streambuf>

namespace {

// Standard output through one large buffer, written out only when the session flushes
// (before it waits for input) or the buffer is full.
class StdoutBuffer : public std::streambuf {
public:
    StdoutBuffer() { setp(buffer_, buffer_ + sizeof buffer_); }
    ~StdoutBuffer() override { sync(); }

protected:
    int_type overflow(int_type c) override
    {
        if (writeOut() != 0)
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char *text, std::streamsize count) override
    {
        if (count > epptr() - pptr()) {
            if (writeOut() != 0)
                return 0;
            if (count >= epptr() - pptr())
                return static_cast<std::streamsize>(std::fwrite(text, 1, static_cast<std::size_t>(count), stdout));
        }
        traits_type::copy(pptr(), text, static_cast<std::size_t>(count));
        pbump(static_cast<int>(count));
        return count;
    }

    int sync() override { return writeOut(); }

private:
    int writeOut()
    {
        const auto pending = static_cast<std::size_t>(pptr() - pbase());
        if (pending == 0)
            return 0;
        const std::size_t written = std::fwrite(pbase(), 1, pending, stdout);
        setp(buffer_, buffer_ + sizeof buffer_);
        return written == pending ? 0 : -1;
    }

    char buffer_[1 << 16];
};

} // namespace

int main()
{
    // stdout itself is unbuffered: StdoutBuffer decides when a write happens.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
    StdoutBuffer buffer;
    std::ostream out(&buffer);
    tirvalona::ClockRandom random;
    const int code = tirvalona::runSession(std::cin, out, std::cerr, random);
    out.flush();
    return code;
}
