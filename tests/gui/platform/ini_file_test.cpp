#include "platform/failure.h"
#include "platform/ini_file.h"
#include "support/fault_loop.h"
#include "support/file_bytes.h"
#include "support/isolated_run.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using platform::IniFile;
using testing_support::entriesOf;
using testing_support::Isolation;

namespace {

QByteArray bytesOf(const std::string &text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The same text with every "\n" turned into the given line break.
QByteArray withLineBreaks(const std::string &text, const QByteArray &lineBreak)
{
    QByteArray bytes = bytesOf(text);
    bytes.replace('\n', lineBreak);
    return bytes;
}

QString printable(const QByteArray &bytes)
{
    QString out;
    for (char c : bytes)
        out += c == '\r' ? QStringLiteral("\\r") : c == '\n' ? QStringLiteral("\\n") : QString(QChar(uchar(c)));
    return out;
}

class IniFileTest : public ::testing::Test {
protected:
    QString pathOf(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("data.ini"));
};

} // namespace

TEST_F(IniFileTest, ReadsByTheProfileRulesWithAnyLineBreak)
{
    using namespace std::string_literals;
    struct Row {
        const char *name;
        std::string text; // "\n" stands for each kind of line break in turn
        const char *section, *key;
        QString expected;
    } rows[] = {
        {"plain", "[Skin]\ndef=Anime\n", "Skin", "def", "Anime"},
        {"names ignore letter case", "[SKIN]\nDeF=Anime\n", "skin", "dEf", "Anime"},
        {"blanks around names and value", "  [ Skin ]\n \tdef  = \t Anime \t\n", "Skin", "def", "Anime"},
        {"double quotes removed, blanks inside kept", "[Skin]\ndef= \"  Anime \" \n", "Skin", "def", "  Anime "},
        {"single quotes removed", "[Skin]\ndef='Anime'\n", "Skin", "def", "Anime"},
        {"only one pair of quotes removed", "[Skin]\ndef=\"\"Anime\"\"\n", "Skin", "def", "\"Anime\""},
        {"unmatched quotes kept", "[Skin]\ndef=\"Anime'\n", "Skin", "def", "\"Anime'"},
        {"a lone quote kept", "[Skin]\ndef=\"\n", "Skin", "def", "\""},
        {"value holds \"=\"", "[Skin]\ndefi1=a=b==\n", "Skin", "defi1", "a=b=="},
        {"no inline comments", "[Skin]\ndef=Anime ; mine\n", "Skin", "def", "Anime ; mine"},
        {"present but empty is not the default", "[Skin]\ndef=\n", "Skin", "def", ""},
        {"comment line is no key", "[Skin]\n;def=A\ndef=B\n", "Skin", "def", "B"},
        {"line without \"=\" is no key", "[Skin]\ndef\ndef=B\n", "Skin", "def", "B"},
        {"first key wins", "[Skin]\ndef=A\ndef=B\n", "Skin", "def", "A"},
        {"first section wins", "[Skin]\ndef=A\n[Skin]\ndef=B\n", "Skin", "def", "A"},
        {"later section of the same name", "[Skin]\nx=1\n[egg]\ndef=E\n[Skin]\ndef=B\n", "Skin", "def", "B"},
        {"key of another section", "[egg]\ndef=A\n[Skin]\nx=1\n", "Skin", "def", "<default>"},
        {"keys before any section", "def=A\n[Skin]\n", "Skin", "def", "<default>"},
        {"missing section", "[egg]\negg1=1\n", "Skin", "def", "<default>"},
        {"no final line break", "[Skin]\ndef=Anime", "Skin", "def", "Anime"},
        {"header without \"]\"", "[Skin\ndef=Anime\n", "Skin", "def", "Anime"},
        {"empty file", "", "Skin", "def", "<default>"},
        {"binary bytes elsewhere", "\0\xff\x01junk\n[Skin]\ndef=Anime\n"s, "Skin", "def", "Anime"},
        {"NUL inside a value", "[Skin]\ndef=a\0b\n"s, "Skin", "def", QString::fromUtf8("a\0b", 3)},
        {"file system bytes of a path", "[Skin]\ndefi1=/home/\xc5\xbelu\xc5\xa5/main.ico\n", "Skin", "defi1",
         QStringLiteral("/home/žluť/main.ico")},
    };
    for (const QByteArray &lineBreak : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        for (const Row &row : rows) {
            writeBytes(ini, withLineBreaks(row.text, lineBreak));
            EXPECT_EQ(IniFile(ini).readString(row.section, row.key, QStringLiteral("<default>")), row.expected)
                << row.name << " with line break " << printable(lineBreak).toStdString();
        }
    }
}

TEST_F(IniFileTest, ReadsAtMost2047BytesOfAValueEvenFromAMebibyteLine)
{
    const QByteArray huge(1 << 20, 'x');
    writeBytes(ini, "[Skin]\r\nbig=" + huge + "\r\nexact=" + QByteArray(2047, 'y') + "\r\nafter=ok\r\n");
    const IniFile file(ini);
    EXPECT_EQ(file.readString("Skin", "big", "").toLatin1(), QByteArray(2047, 'x'));
    EXPECT_EQ(file.readString("Skin", "exact", "").toLatin1(), QByteArray(2047, 'y'));
    EXPECT_EQ(file.readString("Skin", "after", ""), "ok");
}

TEST_F(IniFileTest, ReadsBooleansAsIntegers)
{
    struct Row {
        const char *value; // nullptr: no such key
        bool withDefaultFalse, withDefaultTrue;
    } rows[] = {
        {"1", true, true},      {"7", true, true},    {"0x1", true, true},         {"$1", true, true},
        {"-1", true, true},     {"0X1a", true, true}, {"0xFFFFFFFF", true, true},  {" 1 ", true, true},
        {"\"1\"", true, true},  {"0", false, false},  {"00", false, false},        {"$0", false, false},
        {"yes", false, true},   {"", false, true},    {"0x", false, true},         {"$", false, true},
        {"1.5", false, true},   {"1 2", false, true}, {"2147483648", false, true}, {"0x100000000", false, true},
        {nullptr, false, true},
    };
    for (const Row &row : rows) {
        writeBytes(ini, row.value ? "[egg]\r\negg2=" + QByteArray(row.value) + "\r\n" : "[egg]\r\n");
        const IniFile file(ini);
        EXPECT_EQ(file.readBool("egg", "egg2", false), row.withDefaultFalse) << (row.value ? row.value : "(absent)");
        EXPECT_EQ(file.readBool("egg", "egg2", true), row.withDefaultTrue) << (row.value ? row.value : "(absent)");
    }
}

TEST_F(IniFileTest, AReadNeverCreatesTheFileOrItsFolder)
{
    const QString inMissingFolder = pathOf("missing/data.ini");
    EXPECT_EQ(IniFile(ini).readString("Skin", "def", "Butterfly"), "Butterfly");
    EXPECT_FALSE(IniFile(inMissingFolder).readBool("egg", "egg1", false));
    EXPECT_FALSE(QFile::exists(ini));
    EXPECT_FALSE(QFile::exists(pathOf("missing")));
}

TEST_F(IniFileTest, WritesChangeOnlyTheirOwnLines)
{
    struct Write {
        const char *section, *key, *value;
    };
    struct Row {
        const char *name;
        std::optional<std::string> before; // nullopt: no file yet
        std::vector<Write> writes;
        std::string after;
    };
    using namespace std::string_literals;
    const std::string mebibyte(1 << 20, 'm');
    const Row rows[] = {
        {"first write creates the file; sections and keys in the order first written",
         std::nullopt,
         {{"Skin", "defi1", "/s/Skins/Anime/main.ico"},
          {"Skin", "defi3", "/s/Skins/Anime/icon.ico"},
          {"Skin", "def", "Anime"},
          {"egg", "egg1", "1"}},
         "[Skin]\r\ndefi1=/s/Skins/Anime/main.ico\r\ndefi3=/s/Skins/Anime/"
         "icon.ico\r\ndef=Anime\r\n[egg]\r\negg1=1\r\n"},
        {"an empty file", "", {{"Skin", "def", "A"}}, "[Skin]\r\ndef=A\r\n"},
        {"replaced on its line, other lines keep their bytes",
         "; mine\n[Skin]\ndef=Anime\nx=1\n",
         {{"Skin", "def", "JGirls"}},
         "; mine\n[Skin]\ndef=JGirls\r\nx=1\n"},
        {"replacement keeps the key as the file spells it",
         "[skin]\n  DEF = a \n",
         {{"Skin", "def", "b"}},
         "[skin]\n  DEF=b\r\n"},
        {"CR-only lines", "[Skin]\rdef=A\rx=1\r", {{"Skin", "def", "B"}}, "[Skin]\rdef=B\r\nx=1\r"},
        {"new key after the last key, before blank and comment lines",
         "[Skin]\r\na=1\r\n;c\r\nb=2\r\n\r\n;note\r\n[egg]\r\n",
         {{"Skin", "c", "3"}},
         "[Skin]\r\na=1\r\n;c\r\nb=2\r\nc=3\r\n\r\n;note\r\n[egg]\r\n"},
        {"new key in a section without keys", "[Skin]\n[egg]\n", {{"Skin", "def", "A"}}, "[Skin]\ndef=A\r\n[egg]\n"},
        {"header with blanks is the section", "[ Skin ]\n", {{"Skin", "def", "A"}}, "[ Skin ]\ndef=A\r\n"},
        {"new section at the end, missing line break added",
         "[egg]\negg1=1",
         {{"Skin", "def", "A"}},
         "[egg]\negg1=1\r\n[Skin]\r\ndef=A\r\n"},
        {"final line break added after a change elsewhere",
         "[Skin]\r\ndef=A\r\n;end",
         {{"Skin", "def", "B"}},
         "[Skin]\r\ndef=B\r\n;end\r\n"},
        {"replacing the last line without a break", "[Skin]\r\ndef=A", {{"Skin", "def", "B"}}, "[Skin]\r\ndef=B\r\n"},
        {"adding after the last line without a break",
         "[Skin]\r\na=1",
         {{"Skin", "b", "2"}},
         "[Skin]\r\na=1\r\nb=2\r\n"},
        {"first of duplicate keys replaced",
         "[Skin]\ndef=A\ndef=A2\n",
         {{"Skin", "def", "B"}},
         "[Skin]\ndef=B\r\ndef=A2\n"},
        {"key found in a later section of the same name",
         "[Skin]\nx=1\n[egg]\n[Skin]\ndef=A\n",
         {{"Skin", "def", "B"}},
         "[Skin]\nx=1\n[egg]\n[Skin]\ndef=B\r\n"},
        {"new key goes to the first of duplicate sections",
         "[Skin]\nx=1\n[Skin]\ny=2\n",
         {{"Skin", "def", "A"}},
         "[Skin]\nx=1\ndef=A\r\n[Skin]\ny=2\n"},
        {"a line without \"=\" is left alone", "[Skin]\ndef\n", {{"Skin", "def", "A"}}, "[Skin]\ndef=A\r\ndef\n"},
        {"values written as they are", "", {{"Skin", "defi1", "a=b \"q\""}}, "[Skin]\r\ndefi1=a=b \"q\"\r\n"},
        {"binary bytes kept", "\0\xff\n[Skin]\ndef=A\n"s, {{"Skin", "def", "B"}}, "\0\xff\n[Skin]\ndef=B\r\n"s},
        {"a mebibyte line kept",
         "[Skin]\nbig=" + mebibyte + "\ndef=A\n",
         {{"Skin", "def", "B"}},
         "[Skin]\nbig=" + mebibyte + "\ndef=B\r\n"},
        {"same value written again", "[Skin]\ndef=A\n", {{"Skin", "def", "A"}}, "[Skin]\ndef=A\r\n"},
    };
    for (const Row &row : rows) {
        QFile::remove(ini);
        if (row.before)
            writeBytes(ini, bytesOf(*row.before));
        IniFile file(ini);
        for (const Write &write : row.writes)
            file.writeString(write.section, write.key, write.value);
        EXPECT_EQ(printable(readBytes(ini)), printable(bytesOf(row.after))) << row.name;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"data.ini"}) << "no temporary file left";
}

TEST_F(IniFileTest, WrittenValuesReadBackAndBooleansAreOneAndZero)
{
    IniFile file(ini);
    const QString path = QStringLiteral("/home/žluť/Skins/Anime/main.ico");
    file.writeString("Skin", "defi1", path);
    file.writeBool("egg", "egg1", true);
    file.writeBool("egg", "egg2", false);
    EXPECT_EQ(readBytes(ini), "[Skin]\r\ndefi1=" + QFile::encodeName(path) + "\r\n[egg]\r\negg1=1\r\negg2=0\r\n");
    EXPECT_EQ(file.readString("Skin", "defi1", ""), path);
    EXPECT_TRUE(file.readBool("egg", "egg1", false));
    EXPECT_FALSE(file.readBool("egg", "egg2", true)) << "a written false reads back false";
}

TEST_F(IniFileTest, ARewriteKeepsTheFilePermissions)
{
    IniFile(ini).writeString("Skin", "def", "A");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat created {};
    ASSERT_EQ(::stat(QFile::encodeName(ini).constData(), &created), 0);
    EXPECT_EQ(created.st_mode & 0777, 0666 & ~mask) << "a new file gets the usual permissions";

    ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), 0640), 0);
    IniFile(ini).writeString("Skin", "def", "B");
    struct stat rewritten {};
    ASSERT_EQ(::stat(QFile::encodeName(ini).constData(), &rewritten), 0);
    EXPECT_EQ(rewritten.st_mode & 0777, 0640u);
}

namespace {

// Expects the write to raise "Unable to write to <path>".
void expectWriteFails(const QString &path, const char *section, const char *key, const QString &value)
{
    try {
        IniFile(path).writeString(section, key, value);
        ADD_FAILURE() << "the write to " << path.toStdString() << " succeeded";
    } catch (const platform::SettingsWriteError &error) {
        EXPECT_EQ(error.text(), "Unable to write to " + path);
    }
}

const QByteArray original = "; hand-made\n[Skin]\ndef=Anime\n";

} // namespace

TEST_F(IniFileTest, FailedWritesRaiseAndLeaveTheFileAsItWas)
{
    const QString inMissingFolder = pathOf("missing/data.ini");
    expectWriteFails(inMissingFolder, "Skin", "def", "A");
    EXPECT_FALSE(QFile::exists(pathOf("missing")));

    // A folder where the file should be.
    ASSERT_TRUE(QDir(dir.path()).mkdir("data.ini"));
    expectWriteFails(ini, "Skin", "def", "A");
    ASSERT_TRUE(QDir(dir.path()).rmdir("data.ini"));

    // A line break would add lines of its own to the file.
    writeBytes(ini, original);
    expectWriteFails(ini, "Skin", "defi1", "/a\nevil=1");
    expectWriteFails(ini, "Skin", "defi1", "/a\revil=1");
    EXPECT_EQ(readBytes(ini), original);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"data.ini"});
}

TEST_F(IniFileTest, ReadOnlyFolderRaisesAndChangesNothing)
{
    if (testing_support::inIsolatedChild()) {
        const QStringList folders = testing_support::readOnlyPaths();
        ASSERT_EQ(folders.size(), 2);
        const QString existing = folders[0] + "/data.ini";
        const QString absent = folders[1] + "/data.ini";
        expectWriteFails(existing, "Skin", "def", "JGirls");
        expectWriteFails(absent, "Skin", "def", "JGirls");
        EXPECT_EQ(IniFile(existing).readString("Skin", "def", ""), "Anime") << "reads still work";
        return;
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("old"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("new"));
    writeBytes(pathOf("old/data.ini"), original);
    const testing_support::IsolatedOutcome run =
        testing_support::runIsolated(Isolation::MountNamespace, {pathOf("old"), pathOf("new")});
    if (!run.ran)
        GTEST_SKIP() << run.skipReason;
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(readBytes(pathOf("old/data.ini")), original);
    EXPECT_EQ(QDir(pathOf("old")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"data.ini"});
    EXPECT_TRUE(QDir(pathOf("new")).isEmpty());
}

TEST_F(IniFileTest, ReadOnlyFileInAWritableFolderRaisesAndLeavesNoTemporaryFile)
{
    if (testing_support::inIsolatedChild()) {
        const QString path = testing_support::readOnlyPaths().at(0);
        expectWriteFails(path, "Skin", "def", "JGirls");
        expectWriteFails(path, "egg", "egg1", "1");
        return;
    }
    writeBytes(ini, original);
    const testing_support::IsolatedOutcome run = testing_support::runIsolated(Isolation::MountNamespace, {ini});
    if (!run.ran)
        GTEST_SKIP() << run.skipReason;
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(readBytes(ini), original);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"data.ini"});
}

namespace {

namespace faults = platform::os::faults;

// Waits until the file's last change lies further back than file time stamps
// are coarse, as for a settings file left from an earlier run. Until then every
// read reads the file again.
void settle()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

int opensOf(const QString &path)
{
    int opens = 0;
    for (const faults::Entry &entry : faults::log())
        opens += entry.call == faults::Call::Open && entry.path == QFile::encodeName(path).toStdString();
    return opens;
}

} // namespace

TEST_F(IniFileTest, APipeDeviceOrFolderReadsAsAbsentAndIsNeverReplaced)
{
    // A pipe would hang the start, /dev/zero would grow it without end.
    const QString pipe = pathOf("pipe.ini"), zero = pathOf("zero.ini"), folder = pathOf("folder.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    for (const QString &path : {pipe, zero, folder}) {
        EXPECT_EQ(IniFile(path).readString("Skin", "def", "Butterfly"), "Butterfly") << path.toStdString();
        EXPECT_FALSE(IniFile(path).readBool("egg", "egg1", false)) << path.toStdString();
        expectWriteFails(path, "Skin", "def", "Anime");
    }
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"folder.ini", "pipe.ini", "zero.ini"}));
    EXPECT_EQ(QFileInfo(zero).symLinkTarget(), "/dev/zero");
    EXPECT_TRUE(QFileInfo(pipe).isFile() == false && QFileInfo(pipe).exists());
}

TEST_F(IniFileTest, AFileIsReadAndParsedOncePerChange)
{
    writeBytes(ini, "[Skin]\r\ndef=Anime\r\n[egg]\r\negg1=1\r\n");
    settle();
    faults::record();
    const IniFile file(ini);
    EXPECT_EQ(file.readString("Skin", "def", ""), "Anime");
    EXPECT_TRUE(file.readBool("egg", "egg1", false));
    EXPECT_FALSE(file.readBool("egg", "egg2", false));
    EXPECT_EQ(IniFile(ini).readString("Skin", "defi1", "none"), "none");
    EXPECT_EQ(opensOf(ini), 1) << "four keys, one read";

    // The same size and modification time: the change time still tells.
    struct stat before {};
    ::stat(QFile::encodeName(ini).constData(), &before);
    writeBytes(ini, "[Skin]\r\ndef=JGirl\r\n[egg]\r\negg1=0\r\n");
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(ini).constData(), times, 0), 0);
    EXPECT_EQ(file.readString("Skin", "def", ""), "JGirl");
    EXPECT_FALSE(file.readBool("egg", "egg1", true));
    // Replaced by a file of its own.
    const QString other = pathOf("other.ini");
    writeBytes(other, "[Skin]\r\ndef=Butterfly\r\n");
    ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(ini).constData()), 0);
    EXPECT_EQ(file.readString("Skin", "def", ""), "Butterfly");
    faults::reset();
}

TEST_F(IniFileTest, TenMegabytesOfBareLineBreaksReadInOnePass)
{
    // The start reads six keys; each used to read and parse the whole file.
    writeBytes(ini, QByteArray(10 << 20, '\r') + "[Skin]\rdef=Anime\r");
    settle();
    faults::record();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(IniFile(ini).readString("Skin", "def", ""), "Anime");
    EXPECT_EQ(opensOf(ini), 1);
    faults::reset();
    IniFile(ini).writeString("Skin", "def", "JGirls");
    EXPECT_EQ(readBytes(ini), QByteArray(10 << 20, '\r') + "[Skin]\rdef=JGirls\r\n");
}

TEST_F(IniFileTest, AFileThatCannotBeReadIsNotReplacedByOneWithTheNewKeyAlone)
{
    RUN_ISOLATED(Isolation::Nobody);
    QTemporaryDir own; // made by the user nobody, who may write it
    const QString path = own.filePath("data.ini");
    writeBytes(path, original);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0200), 0);
    expectWriteFails(path, "egg", "egg1", "1");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(readBytes(path), original);
    EXPECT_EQ(entriesOf(own.path()), QStringList{"data.ini"});
}

TEST_F(IniFileTest, EveryInjectedFaultLeavesTheFileOldAndReportedOrNewAndDone)
{
    const QByteArray fresh = "; hand-made\n[Skin]\ndef=Anime\n[egg]\r\negg1=1\r\n";
    for (const std::optional<QByteArray> &old : {std::optional<QByteArray>(original), std::optional<QByteArray>()}) {
        const QByteArray expected = old ? fresh : QByteArray("[egg]\r\negg1=1\r\n");
        for (const testing_support::FaultMode &mode : testing_support::faultModes()) {
            const std::string what = (old ? "existing file, " : "new file, ") + mode.name;
            const int runs = testing_support::runFaultLoop(
                mode,
                [&] {
                    QFile::remove(ini);
                    if (old)
                        writeBytes(ini, *old);
                },
                [&] { IniFile(ini).writeBool("egg", "egg1", true); },
                [&](const testing_support::FaultRun &run) {
                    const QByteArray now = readBytes(ini);
                    EXPECT_TRUE(now == old.value_or("<missing>") || now == expected) << what << ", " << run.label();
                    EXPECT_EQ(entriesOf(dir.path()), now == "<missing>" ? QStringList{} : QStringList{"data.ini"})
                        << what << ", " << run.label();
                    // A reported failure means the settings were not changed.
                    if (run.failure) {
                        EXPECT_EQ(run.failure->text, "Unable to write to " + ini) << what << ", " << run.label();
                        EXPECT_EQ(now, old.value_or("<missing>")) << what << ", " << run.label() << ": reported";
                    } else {
                        EXPECT_EQ(now, expected) << what << ", " << run.label() << ": reported done";
                    }
                });
            EXPECT_GE(runs, 2) << what;
        }
    }
}

TEST_F(IniFileTest, AWriteIsOnTheDiskBeforeItReturns)
{
    writeBytes(ini, original);
    faults::record();
    IniFile(ini).writeBool("egg", "egg1", true);
    std::vector<std::string> calls;
    for (const faults::Entry &entry : faults::log())
        if (entry.call == faults::Call::Fsync || entry.call == faults::Call::Rename)
            calls.push_back(std::string(faults::nameOf(entry.call)) + " " + entry.path);
    faults::reset();
    ASSERT_EQ(calls.size(), 3u);
    // The new file, then the rename over data.ini, then its folder.
    EXPECT_TRUE(calls[0].starts_with("fsync " + QFile::encodeName(dir.path()).toStdString() + "/.data.ini."))
        << calls[0];
    EXPECT_TRUE(calls[1].starts_with("rename ")) << calls[1];
    EXPECT_TRUE(calls[1].ends_with(" -> " + QFile::encodeName(ini).toStdString())) << calls[1];
    EXPECT_EQ(calls[2], "fsync " + QFile::encodeName(dir.path()).toStdString());
}
