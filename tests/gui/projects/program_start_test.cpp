// Starting the program folder's files through the real program starter, with
// stand-in terminal emulators on PATH: small scripts that write down their
// arguments and the folder they run in, one record file per start.
#include "gui/projects/projects_fixture.h"
#include "platform/program_layout.h"
#include "platform/program_starter.h"
#include "platform/qt_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/wait.h>

using testing_support::Event;

namespace {

// What one start of a stand-in terminal saw.
struct Start {
    QString terminal;
    QString folder;
    QStringList arguments;
};

// A folder of stand-in terminal emulators that is the whole PATH while it lives.
class StandInTerminals {
public:
    StandInTerminals() : oldPath_(qgetenv("PATH")) { qputenv("PATH", bin_.path().toLocal8Bit()); }
    ~StandInTerminals() { qputenv("PATH", oldPath_); }
    StandInTerminals(const StandInTerminals &) = delete;
    StandInTerminals &operator=(const StandInTerminals &) = delete;

    // A stand-in that, given a real terminal, also runs it with the same
    // arguments and waits for it.
    void add(const QString &name, const QString &realTerminal = {}) const
    {
        // Builtins only: PATH holds nothing but the stand-ins. The done mark
        // comes last, so a record is complete once it is there.
        const QString script =
            QStringLiteral("#!/bin/sh\n"
                           "record='%1/'%2.$$\n"
                           "{ pwd -P; for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done; }"
                           " > \"$record\"\n"
                           "%3"
                           ": > \"$record.done\"\n")
                .arg(records_.path(), name,
                     realTerminal.isEmpty() ? QString() : QStringLiteral("'%1' \"$@\"\n").arg(realTerminal));
        const QString path = bin_.filePath(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script.toLocal8Bit());
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QString path(const QString &name) const { return bin_.filePath(name); }

    std::vector<Start> starts() const
    {
        std::vector<Start> out;
        const QDir records(records_.path());
        for (const QString &done : records.entryList({QStringLiteral("*.done")}, QDir::Files, QDir::Name)) {
            QFile file(records.filePath(done.chopped(5)));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            QStringList lines = QString::fromLocal8Bit(file.readAll()).split(u'\n');
            lines.removeLast(); // after the last line break
            const QString folder = lines.takeFirst();
            out.push_back({done.section(u'.', 0, 0), folder, lines});
        }
        return out;
    }
    // Waits for the count of finished starts, or a while longer for one that should not come.
    std::vector<Start> waitForStarts(std::size_t count, int timeout = 10000) const
    {
        static_cast<void>(QTest::qWaitFor([&] { return starts().size() >= count; }, timeout));
        return starts();
    }

private:
    QTemporaryDir bin_, records_;
    QByteArray oldPath_;
};

// The starter of the build's program folder, a portable one.
QString buildStarter()
{
    return platform::ProgramLayout::portable(qEnvironmentVariable("TIRVALONA_BIN_DIR")).starter;
}

// The test services, but the start goes to the real program starter.
class StartingServices : public testing_support::RecordingServices {
public:
    bool startProgram(const QString &path) override
    {
        RecordingServices::startProgram(path);
        results.push_back(platform::startInTerminal(path, starter));
        return results.back();
    }
    std::vector<bool> results;
    QString starter = buildStarter();
};

// The terminal's arguments for a program: its option, then the starter and
// the path as an argument of its own, never the lone program.
QStringList through(const QString &option, const QString &program)
{
    return {option, buildStarter(), program};
}

void makeProgram(const QString &path, bool executable = true)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("#!/bin/sh\n");
    file.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner;
    ASSERT_TRUE(file.setPermissions(permissions));
}

// The terminal must not be our child, running or ended (a zombie).
void expectNoChildProcess()
{
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

class ProgramStart : public ProjectsTest {
protected:
    using ProjectsTest::ProjectsTest;

    void SetUp() override
    {
        ASSERT_TRUE(elsewhere.isValid());
        oldCurrent = QDir::currentPath();
        // The program folder is not the current folder, which the terminal inherits.
        ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
        terminals.add(QStringLiteral("x-terminal-emulator"));
        start(starting);
    }
    void TearDown() override
    {
        ProjectsTest::TearDown();
        QDir::setCurrent(oldCurrent);
    }
    QString current() const { return QFileInfo(elsewhere.path()).canonicalFilePath(); }

    StartingServices starting;
    StandInTerminals terminals;
    QTemporaryDir elsewhere;
    QString oldCurrent;
};

} // namespace

TEST_F(ProgramStart, TirvalonaRunsTheConsoleProgramInATerminalInTheCurrentFolder)
{
    makeProgram(folder() + "Tirvalona");
    press("BitBtn1i");
    const std::vector<Start> starts = terminals.waitForStarts(1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].terminal, "x-terminal-emulator");
    EXPECT_EQ(starts[0].arguments, through("-e", folder() + "Tirvalona"));
    EXPECT_EQ(starts[0].folder, current());
    EXPECT_EQ(starting.results, std::vector<bool>{true});
    EXPECT_TRUE(starting.messages().isEmpty());
    EXPECT_TRUE(starting.errors().isEmpty());
}

TEST_F(ProgramStart, TwoPressesStartTwoInstancesAndNeitherStaysOurChild)
{
    makeProgram(folder() + "Tirvalona");
    press("BitBtn1i");
    press("BitBtn1i");
    const std::vector<Start> starts = terminals.waitForStarts(2);
    ASSERT_EQ(starts.size(), 2u);
    for (const Start &s : starts)
        EXPECT_EQ(s.arguments, through("-e", folder() + "Tirvalona"));
    expectNoChildProcess();
}

TEST_F(ProgramStart, TheNativeFileStandsInWhereTheWindowsNameIsAbsent)
{
    const struct {
        const char *button;
        QStringList present;
        const char *started;
    } rows[] = {
        {"BitBtn3i", {"Spustak.sh"}, "Spustak.sh"},
        {"BitBtn6i", {"Spustak2"}, "Spustak2"},
        {"BitBtn1i", {"Tirvalona", "Tirvalona.exe"}, "Tirvalona.exe"},
    };
    std::size_t count = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.button);
        for (const QString &name : row.present)
            makeProgram(folder() + name);
        press(row.button);
        const std::vector<Start> starts = terminals.waitForStarts(++count);
        ASSERT_EQ(starts.size(), count);
        bool found = false;
        for (const Start &s : starts)
            found |= s.arguments == through("-e", folder() + row.started);
        EXPECT_TRUE(found);
    }
    EXPECT_EQ(starting.results, std::vector<bool>(std::size(rows), true));
}

TEST_F(ProgramStart, AMissingOrUnrunnableFileStartsNothingAndSaysNothing)
{
    makeProgram(folder() + "Spustak.sh", false); // a script without its run permission
    press("BitBtn6i");                           // no Spustak2.exe nor Spustak2
    press("BitBtn3i");
    EXPECT_EQ(starting.results, (std::vector<bool>{false, false}));
    // A start that does happen afterwards is the only one.
    makeProgram(folder() + "Tirvalona");
    press("BitBtn1i");
    const std::vector<Start> starts = terminals.waitForStarts(2, 1500);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].arguments, through("-e", folder() + "Tirvalona"));
    EXPECT_TRUE(starting.messages().isEmpty());
    EXPECT_TRUE(starting.errors().isEmpty());
    EXPECT_TRUE(starting.sounds().empty());
}

TEST_F(ProgramStart, TheRealServicesStartThroughTheTerminalToo)
{
    makeProgram(folder() + "Spustak2");
    platform::QtServices real(buildStarter());
    EXPECT_TRUE(real.startProgram(folder() + "Spustak2.exe"));
    const std::vector<Start> starts = terminals.waitForStarts(1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].arguments, through("-e", folder() + "Spustak2"));
    EXPECT_FALSE(real.startProgram(folder() + "Spustak.bat"));
}

namespace {

class QuotedFolder : public ProgramStart {
protected:
    QuotedFolder() : ProgramStart(QDir::tempPath() + QStringLiteral("/it's a \"quoted\" $(folder) with spaces-XXXXXX"))
    {
    }
};

} // namespace

TEST_F(QuotedFolder, ThePathReachesTheTerminalAsOneArgument)
{
    ASSERT_TRUE(folder().contains(" \"quoted\" $(folder) "));
    makeProgram(folder() + "Tirvalona");
    press("BitBtn1i");
    const std::vector<Start> starts = terminals.waitForStarts(1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].arguments, through("-e", folder() + "Tirvalona"));
}

TEST(FindTerminal, DebiansAlternativeFirstThenACommonOneOnPath)
{
    const struct {
        const char *name;
        QStringList onPath;
        const char *chosen; // nullptr: none
        QStringList options;
    } rows[] = {
        {"alternative before the others",
         {"xterm", "gnome-terminal", "x-terminal-emulator"},
         "x-terminal-emulator",
         {"-e"}},
        {"a desktop's own before the plain X one", {"xterm", "gnome-terminal"}, "gnome-terminal", {"--"}},
        {"xfce", {"xfce4-terminal"}, "xfce4-terminal", {"-x"}},
        {"one that takes the program as it is", {"kitty"}, "kitty", {}},
        {"the plain X one", {"xterm"}, "xterm", {"-e"}},
        {"none", {}, nullptr, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        StandInTerminals terminals;
        for (const QString &name : row.onPath)
            terminals.add(name);
        const std::optional<platform::TerminalCommand> found = platform::findTerminal();
        ASSERT_EQ(found.has_value(), row.chosen != nullptr);
        if (found) {
            EXPECT_EQ(found->program, terminals.path(QString::fromLatin1(row.chosen)));
            EXPECT_EQ(found->options, row.options);
        }
    }
}

TEST_F(ProgramStart, WithoutTheAlternativeACommonTerminalRunsTheProgram)
{
    QFile::remove(terminals.path("x-terminal-emulator"));
    terminals.add("gnome-terminal");
    makeProgram(folder() + "Tirvalona");
    press("BitBtn1i");
    const std::vector<Start> starts = terminals.waitForStarts(1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].terminal, "gnome-terminal");
    EXPECT_EQ(starts[0].arguments, through("--", folder() + "Tirvalona"));
}

TEST_F(ProgramStart, WithoutATerminalOrTheStarterNothingStartsAndNothingIsSaid)
{
    makeProgram(folder() + "Tirvalona");
    makeProgram(folder() + "Spustak2");
    // No starter: the program folder has none, and one without its run permission is none either.
    starting.starter = folder() + "tirvalona-start";
    press("BitBtn1i");
    makeProgram(starting.starter, false);
    press("BitBtn6i");
    EXPECT_EQ(terminals.waitForStarts(1, 1500).size(), 0u);
    QFile::remove(terminals.path("x-terminal-emulator"));
    starting.starter = buildStarter();
    press("BitBtn1i");
    EXPECT_EQ(starting.results, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(starting.messages().isEmpty());
    EXPECT_TRUE(starting.errors().isEmpty());
}

namespace {

// The real xterm on an X server of its own, behind a stand-in
// x-terminal-emulator that waits for it; the program folder's name carries
// commands that a shell reading the path would run. Each makes a file in the
// current folder with the shell's own redirection, so no PATH is needed.
class RealXterm : public ProgramStart {
protected:
    RealXterm() : ProgramStart(QDir::tempPath() + QStringLiteral("/prog$(:>dollar)`:>backquote`;:>semicolon;x-XXXXXX"))
    {
    }

    void SetUp() override
    {
        const QStringList system{"/usr/bin", "/bin", "/usr/local/bin"};
        xterm = QStandardPaths::findExecutable("xterm", system);
        const QString xvfb = QStandardPaths::findExecutable("Xvfb", system);
        if (xterm.isEmpty() || xvfb.isEmpty())
            GTEST_SKIP() << "needs xterm and Xvfb";
        // -displayfd 1: the server picks a free display and says which on its standard output.
        server.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x480x24"});
        ASSERT_TRUE(server.waitForStarted());
        QByteArray display;
        while (!display.contains('\n') && server.waitForReadyRead(10000))
            display += server.readAllStandardOutput();
        ASSERT_TRUE(display.contains('\n')) << "Xvfb named no display";
        oldDisplay = qgetenv("DISPLAY");
        oldShell = qgetenv("SHELL");
        qputenv("DISPLAY", ":" + display.trimmed());
        qputenv("SHELL", "/bin/sh"); // the shell xterm hands a lone program it cannot run to
        ProgramStart::SetUp();
        QFile::remove(terminals.path("x-terminal-emulator"));
        terminals.add("x-terminal-emulator", xterm);
    }
    void TearDown() override
    {
        if (xterm.isEmpty())
            return;
        ProgramStart::TearDown();
        qputenv("DISPLAY", oldDisplay);
        qputenv("SHELL", oldShell);
        server.terminate();
        server.waitForFinished();
    }
    QStringList planted() const
    {
        return QDir(elsewhere.path()).entryList({"dollar", "backquote", "semicolon"}, QDir::Files);
    }

    QString xterm;
    QProcess server;
    QByteArray oldDisplay, oldShell;
};

} // namespace

TEST_F(RealXterm, AFileThatCannotRunRunsNothingElseAndAGoodOneGetsItsPathIntact)
{
    ASSERT_TRUE(folder().contains("$(:>dollar)`:>backquote`;:>semicolon;"));
    const struct {
        const char *name;
        const char *button;
        const char *file;
        QByteArray script;
        bool runs;
    } rows[] = {
        {"a script from Windows, CR LF after its interpreter", "BitBtn3i", "Spustak.sh",
         "#!/bin/sh\r\nprintf '%s' \"$0\" > ran\r\n", false},
        {"a missing interpreter", "BitBtn6i", "Spustak2", "#!/nonexistent/interpreter\n", false},
        {"a good script", "BitBtn1i", "Tirvalona", "#!/bin/sh\nprintf '%s' \"$0\" > ran\n", true},
    };
    std::size_t count = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString program = folder() + row.file;
        makeProgram(program);
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.script);
        file.close();
        press(row.button);
        ASSERT_EQ(terminals.waitForStarts(++count, 20000).size(), count) << "xterm did not end";
        EXPECT_EQ(planted(), QStringList{}) << "a shell read the path as a command";
        for (const QString &name : planted())
            QFile::remove(QDir(elsewhere.path()).filePath(name)); // each row on its own
        QFile ran(QDir(elsewhere.path()).filePath("ran"));
        EXPECT_EQ(ran.exists(), row.runs);
        if (row.runs && ran.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(QString::fromLocal8Bit(ran.readAll()), program);
        }
    }
    EXPECT_EQ(starting.results, std::vector<bool>(std::size(rows), true));
    EXPECT_TRUE(starting.messages().isEmpty());
}
