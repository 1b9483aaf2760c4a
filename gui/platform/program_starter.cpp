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

// What the terminal runs: a fixed line for /bin/sh that replaces the shell
// with the program, which it gets as an argument of its own ("$1", quoted:
// data, never read as a command). A terminal given the path as its lone
// program may hand it to a shell when it cannot run the file (xterm runs
// `$SHELL -c <path>` then, where a folder named "$(...)" runs its command);
// given several arguments, every terminal here runs them as they are. A file
// that cannot run ends with the shell's own message and nothing else runs.
QStringList starterFor(const QString &program)
{
    return {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("exec \"$1\""),
            QStringLiteral("Tirvalonachan"), program};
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

bool startInTerminal(const QString &path)
{
    const std::optional<QString> file = nativeProgramFile(path);
    if (!file)
        return false;
    const QFileInfo info(*file);
    if (!info.isFile() || !info.isExecutable())
        return false;
    const std::optional<TerminalCommand> terminal = findTerminal();
    if (!terminal)
        return false;
    // An absolute path, so that it is never looked up on PATH; no working
    // folder, so that the terminal and the program inherit ours.
    // startDetached forks twice: the terminal is never our child.
    return QProcess::startDetached(terminal->program, terminal->options + starterFor(info.absoluteFilePath()));
}

} // namespace platform
