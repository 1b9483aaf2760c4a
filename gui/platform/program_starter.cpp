#include "platform/program_starter.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

namespace {

struct WindowsName {
    QLatin1String suffix;
    QLatin1String nativeSuffix;
};

// A program is "X.exe" on Windows and "X" here, a batch file "X.bat" and a
// shell script "X.sh".
constexpr WindowsName windowsNames[] = {
    {QLatin1String(".exe"), QLatin1String("")},
    {QLatin1String(".bat"), QLatin1String(".sh")},
};

struct Terminal {
    const char *name;
    const char *option; // takes the rest of the command line as the program and its arguments
};

// Debian's alternative first, then the common desktops' own terminals, the
// plain X one last. Only terminals whose option takes the program as an
// argument of its own are here: some others take one string that they split
// the way a shell would.
constexpr Terminal terminals[] = {
    {"x-terminal-emulator", "-e"},
    {"gnome-terminal", "--"},
    {"konsole", "-e"},
    {"xfce4-terminal", "-x"},
    {"mate-terminal", "-x"},
    {"terminator", "-x"},
    {"alacritty", "-e"},
    {"kitty", nullptr},
    {"foot", nullptr},
    {"urxvt", "-e"},
    {"xterm", "-e"},
};

bool isRunnableFile(const QFileInfo &info)
{
    return info.isFile() && info.isExecutable();
}

// What the terminal runs: the starter, with the program as an argument of its
// own. Always two arguments after the terminal's option, never one: a
// terminal given a lone program may read it as a command line and hand it to
// a shell (xterm runs `$SHELL -c <path>` when it cannot run the file, where
// a folder named "$(...)" runs its command); given several, every terminal
// here runs the first with the others as its arguments. The starter, an
// absolute path like the program, is never looked up on PATH either.
QStringList starterFor(const QFileInfo &starter, const QFileInfo &program)
{
    return {starter.absoluteFilePath(), program.absoluteFilePath()};
}

} // namespace

std::optional<QString> nativeProgramFile(const QString &path)
{
    if (QFileInfo::exists(path))
        return path;
    for (const WindowsName &name : windowsNames) {
        if (!path.endsWith(name.suffix, Qt::CaseInsensitive))
            continue;
        const QString native = path.chopped(name.suffix.size()) + name.nativeSuffix;
        if (QFileInfo::exists(native))
            return native;
    }
    return std::nullopt;
}

std::optional<TerminalCommand> findTerminal()
{
    for (const Terminal &candidate : terminals) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(candidate.name));
        if (program.isEmpty())
            continue;
        QStringList options;
        if (candidate.option)
            options << QString::fromLatin1(candidate.option);
        return TerminalCommand{program, options};
    }
    return std::nullopt;
}

bool startInTerminal(const QString &path, const QString &starter)
{
    const std::optional<QString> file = nativeProgramFile(path);
    if (!file)
        return false;
    const QFileInfo program(*file), starterInfo(starter);
    if (!isRunnableFile(program) || !isRunnableFile(starterInfo))
        return false;
    const std::optional<TerminalCommand> terminal = findTerminal();
    if (!terminal)
        return false;
    // No working folder, so that the terminal and the program inherit ours.
    // startDetached forks twice: the terminal is never our child.
    return QProcess::startDetached(terminal->program, terminal->options + starterFor(starterInfo, program));
}

} // namespace platform
