// Starting a program of the program folder, named by its Windows file name,
// in the desktop's terminal emulator.
//
// The pages name the files as they ship on Windows ("Tirvalona.exe",
// "Spustak.bat"); here the native file stands in where that name is absent
// ("Tirvalona", "Spustak.sh"). The program runs in a terminal window because
// the files started this way are console programs and scripts. The terminal
// runs our own starter, tirvalona-start (the layout says where it is), with
// the path as one argument of its own; the starter puts the file in its own
// place with no shell and no search of PATH, so no terminal and no shell can
// read the path as a command. The terminal is started detached, so it never
// becomes a zombie of the caller and inherits the caller's current folder.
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

// Starts the native file of a program folder file in a terminal window
// through the starter and returns at once; false when there is no such file,
// it or the starter cannot be run or no terminal emulator is found. Nothing
// is reported: the caller decides.
bool startInTerminal(const QString &path, const QString &starter);

} // namespace platform
