// The command line of the real Tirvalonachan: --help and --version answer
// without a display, as GNU programs do; any argument Qt does not take is
// refused with code 2.
#include "support/qt_print.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Compared byte for byte with standard output in two rows, so the spacing and the final newline
// count as much as the words.
const QByteArray help = "Usage: Tirvalonachan [OPTION]\n"
                        "A notebook of eleven small programming exercises with a Czech user interface.\n"
                        "\n"
                        "  --help     display this help and exit\n"
                        "  --version  output version information and exit\n"
                        "\n"
                        "Qt's own options (-platform, -style, ...) are taken as well.\n";

// Each row runs the built program as a separate process with an environment of its own, then
// checks how it ended and what it wrote.
TEST(CommandLine, HelpAndVersionWithoutADisplayAndAnythingElseRefused)
{
    const struct {
        const char *name;
        QStringList arguments;
        bool display; // runs with the offscreen platform, else with none at all
        int exitCode;
        // Standard output must match whole, standard error only at its end, so that warnings
        // printed earlier do not fail a row. An empty errEnd fits whatever was written.
        QByteArray out, errEnd;
    } rows[] = {
        {"help", {"--help"}, false, 0, help, ""},
        {"version", {"--version"}, false, 0, "Tirvalonachan " TIRVALONA_VERSION "\n", ""},
        {"help after Qt's options", {"-style", "fusion", "--help"}, true, 0, help, ""},
        {"version after Qt's options",
         {"-platform", "offscreen", "--version"},
         false,
         0,
         "Tirvalonachan " TIRVALONA_VERSION "\n",
         ""},
        {"an unknown option",
         {"--bogus"},
         true,
         2,
         "",
         "Tirvalonachan: unrecognized option '--bogus'\nTry 'Tirvalonachan --help' for more information.\n"},
        {"an argument left after Qt's options",
         {"-style", "fusion", "notes.txt"},
         true,
         2,
         "",
         "Tirvalonachan: unrecognized option 'notes.txt'\nTry 'Tirvalonachan --help' for more information.\n"},
    };
    QTemporaryDir runtime;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Whatever display or platform the tester's own session names must not reach the program,
        // or the rows without a display would prove nothing.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        if (row.display)
            environment.insert("QT_QPA_PLATFORM", "offscreen");
        // An empty directory of the test's own, shared by the rows, replaces the session's runtime
        // directory.
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(qEnvironmentVariable("TIRVALONA_BIN_DIR") + "/Tirvalonachan", row.arguments);
        // False also when the program could not be started; the assertion then ends the test and
        // the remaining rows are not run.
        ASSERT_TRUE(program.waitForFinished(30000));
        // An exit code means something only after a normal exit, so a crash is told apart first.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), row.exitCode);
        EXPECT_EQ(program.readAllStandardOutput(), row.out);
        EXPECT_TRUE(program.readAllStandardError().endsWith(row.errEnd));
    }
}

} // namespace
