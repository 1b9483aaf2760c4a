// tirvalona-start PROGRAM: the program a terminal runs to start a file of the
// program folder (program_starter.cpp). It replaces itself with PROGRAM, run
// with no arguments and by exactly that path: no search of PATH and no shell,
// so no character of the path is ever read as a command, and a file without
// an interpreter line is not handed to a shell either. When the system cannot
// run the file, its error for the path goes to standard error and the exit
// code is 127, as a shell's for a command it cannot run; nothing else runs.
//
// Standard library and POSIX only: it links nothing of the program's own.
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: tirvalona-start PROGRAM\n", stderr);
        return 2;
    }
    char *const arguments[] = {argv[1], nullptr};
    execv(argv[1], arguments);
    const int error = errno;
    // The system's text in the user's language; the program that did not
    // start inherits nothing of this.
    std::setlocale(LC_ALL, "");
    std::fprintf(stderr, "%s: %s\n", argv[1], std::strerror(error));
    return 127;
}
