// The starter a terminal runs to start a program folder file, run for real
// from the build's program folder: it becomes the file at the path it is
// given, by that path alone, and when the system cannot run the file it says
// why and ends with 127, running nothing else. Each run has a current folder
// of its own, where a shell that read the path or the file would leave marks.
#include "platform/program_layout.h"
#include "support/file_bytes.h"
#include "support/qt_print.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::bytesOf;
using testing_support::entriesOf;
using testing_support::writeBytes;

struct Ended {
    int exitCode = -1;
    qint64 pid = 0;
    QByteArray output, errors;
};

// The build's program folder is a portable one.
QString buildStarter()
{
    return platform::ProgramLayout::portable(qEnvironmentVariable("TIRVALONA_BIN_DIR")).starter;
}

// Runs the starter in folder, with the system's texts in English.
Ended runStarter(const QStringList &arguments, const QString &folder)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(buildStarter(), arguments);
    Ended ended;
    if (!process.waitForStarted())
        return ended;
    process.closeWriteChannel(); // a shell reading its commands from here ends at once
    ended.pid = process.processId();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return ended;
    }
    ended.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    ended.output = process.readAllStandardOutput();
    ended.errors = process.readAllStandardError();
    return ended;
}

void makeFile(const QString &path, const QByteArray &bytes, bool executable = true)
{
    writeBytes(path, bytes);
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
}

class Starter : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(programs.isValid());
        ASSERT_TRUE(current.isValid());
    }
    // The program folder's name carries commands for a shell, each leaving a mark in the current folder.
    QString program(const QString &name) const { return programs.filePath(name); }
    QStringList marks() const { return entriesOf(current.path()); }

    QTemporaryDir programs{QDir::tempPath() + "/a b=c $(:>dollar)`:>backquote`;:>semicolon;x-XXXXXX"};
    QTemporaryDir current;
};

TEST_F(Starter, BecomesTheFileItsPathNamesWithNoArguments)
{
    ASSERT_TRUE(programs.path().contains("a b=c $(:>dollar)`:>backquote`;:>semicolon;x-"));
    const QString path = program("Spustak.sh");
    // The script's own process number is the starter's: the starter became it.
    makeFile(path, "#!/bin/sh\nprintf '%s\\n%s\\n%s\\n' \"$0\" \"$#\" \"$$\" > \"$PWD/ran\"\nexit 7\n");
    const Ended ended = runStarter({path}, current.path());
    EXPECT_EQ(ended.exitCode, 7) << ended.errors.toStdString();
    EXPECT_EQ(bytesOf(current.filePath("ran")),
              QFile::encodeName(path) + "\n0\n" + QByteArray::number(ended.pid) + "\n");
    EXPECT_EQ(marks(), QStringList{"ran"}) << "a shell read the path as a command";
    EXPECT_EQ(ended.errors, "");
}

TEST_F(Starter, AFileTheSystemCannotRunSaysWhyEndsWith127AndRunsNothing)
{
    const struct {
        const char *name;
        QString path;
        QByteArray content; // empty: no such file
        bool executable;
        const char *error;
    } rows[] = {
        {"missing", program("Tirvalona"), {}, true, "No such file or directory"},
        {"a script from Windows, CR LF after its interpreter", program("Spustak.sh"), "#!/bin/sh\r\n: > ran\r\n", true,
         "No such file or directory"},
        {"a missing interpreter", program("Spustak2"), "#!/nonexistent/interpreter\n", true,
         "No such file or directory"},
        {"no interpreter line, which a shell would run itself", program("Spustak2"), ": > ran\n", true,
         "Exec format error"},
        {"no run permission", program("Tirvalona"), "#!/bin/sh\n: > ran\n", false, "Permission denied"},
        {"a bare name, never looked up on PATH", "sh", {}, true, "No such file or directory"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::emptyFolder(programs.path());
        testing_support::emptyFolder(current.path());
        if (!row.content.isEmpty())
            makeFile(row.path, row.content, row.executable);
        const Ended ended = runStarter({row.path}, current.path());
        EXPECT_EQ(ended.exitCode, 127);
        EXPECT_EQ(ended.errors, QFile::encodeName(row.path) + ": " + row.error + "\n");
        EXPECT_EQ(ended.output, "");
        EXPECT_EQ(marks(), QStringList{});
    }
}

TEST_F(Starter, AnythingButOnePathRunsNothing)
{
    const QString path = program("Tirvalona");
    makeFile(path, "#!/bin/sh\n: > \"$PWD/ran\"\n");
    for (const QStringList &arguments : {QStringList{}, QStringList{path, path}}) {
        SCOPED_TRACE(arguments.size());
        const Ended ended = runStarter(arguments, current.path());
        EXPECT_EQ(ended.exitCode, 2);
        EXPECT_EQ(ended.errors, "usage: tirvalona-start PROGRAM\n");
        EXPECT_EQ(marks(), QStringList{});
    }
}

} // namespace
