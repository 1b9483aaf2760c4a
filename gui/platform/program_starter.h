// Starting a program of the program folder, named by its Windows file name,
// in the desktop's terminal emulator.
//
// The pages name the files as they ship on Windows ("Tirvalona.exe",
// "Spustak.bat"); here the native file stands in where that name is absent
// ("Tirvalona", "Spustak.sh"). The program runs in a terminal window because
// the files started this way are console programs and scripts. The terminal
// runs a fixed starter that gets the path as one argument of its own, never
// as part of a shell command line, so no terminal can hand the path to a
// shell; the terminal is started detached, so it never becomes a zombie of
// the caller and inherits the caller's current folder.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// The file that stands for a program folder file named the Windows way: the
// name itself where it exists, otherwise "X" for "X.exe" and "X.sh" for
// "X.bat"; nothing when neither exists.
std::optional<QString> nativeProgramFile(const QString &path);

// A terminal emulator and the options that make it run the program given
// after them with its arguments.
struct TerminalCommand {
    QString program; // full path
    QStringList options;
};

// x-terminal-emulator (Debian's alternative) on PATH, otherwise the first
// common terminal emulator found there.
std::optional<TerminalCommand> findTerminal();

// Starts the native file of a program folder file in a terminal window and
// returns at once; false when there is no such file, it cannot be run or no
// terminal emulator is found. Nothing is reported: the caller decides.
bool startInTerminal(const QString &path);

} // namespace platform
