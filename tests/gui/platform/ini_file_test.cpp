/*
 * Exercises reading and writing of settings on real files inside a temporary folder. A typical
 * test puts exact bytes on disk, goes through an IniFile with a shared cache, and compares the
 * value read or the bytes left behind. Writes that must fail go through expectWriteFails, which
 * uses a cache of its own. Tests that need read-only mounts run their body in two roles, a parent
 * that prepares the files and an isolated child that uses them. Tests that count or order system
 * calls start the fault log just before the calls of interest and reset it afterwards.
 */
#include "platform/failure.h"
#include "platform/ini_file.h"
#include "platform/ini_text.h"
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

// Truncates an existing file and writes it in place, so the path keeps its inode. The ASSERT
// macros return from this helper only; the calling test records the failure but goes on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that cannot be opened gives "<missing>" rather than an empty array, so a comparison tells
// an absent file from an empty one.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The order of the members matters: ini is initialised from dir, so dir has to be declared first.
// GoogleTest builds a new fixture for each test, so neither files nor cached contents pass from
// one test to the next.
class IniFileTest : public ::testing::Test {
protected:
    QString pathOf(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("data.ini"));
    platform::IniFileCache cache;
};

} // namespace

TEST_F(IniFileTest, ReadsBooleansAsIntegers)
{
    // The two expected columns show where a result came from: equal columns mean the text was read
    // as a number, while false and true together mean the default was used. The number has to fit
    // 32 bits: "-2147483648" counts as true and "-2147483649" falls back. Hexadecimal may use all
    // 32 bits, so "0xFFFFFFFF" is accepted and "0x100000000" is not.
    struct Row {
        const char *value; // nullptr: no such key
        bool withDefaultFalse, withDefaultTrue;
    } rows[] = {
        {"1", true, true},           {"7", true, true},
        {"0x1", true, true},         {"$1", true, true},
        {"-1", true, true},          {"0X1a", true, true},
        {"0xFFFFFFFF", true, true},  {" 1 ", true, true},
        {"\"1\"", true, true},       {"0", false, false},
        {"00", false, false},        {"$0", false, false},
        {"yes", false, true},        {"", false, true},
        {"0x", false, true},         {"$", false, true},
        {"1.5", false, true},        {"1 2", false, true},
        {"2147483648", false, true}, {"0x100000000", false, true},
        {"-2147483648", true, true}, {"-2147483649", false, true},
        {nullptr, false, true},
    };
    for (const Row &row : rows) {
        writeBytes(ini, row.value ? "[egg]\r\negg2=" + QByteArray(row.value) + "\r\n" : "[egg]\r\n");
        // The IniFile is new for each row but the cache is shared, so the cache has to notice that
        // the file was rewritten a moment ago.
        const IniFile file(ini, cache);
        EXPECT_EQ(file.readBool("egg", "egg2", false), row.withDefaultFalse) << (row.value ? row.value : "(absent)");
        EXPECT_EQ(file.readBool("egg", "egg2", true), row.withDefaultTrue) << (row.value ? row.value : "(absent)");
    }
}

TEST_F(IniFileTest, AReadNeverCreatesTheFileOrItsFolder)
{
    const QString inMissingFolder = pathOf("missing/data.ini");
    // The default comes back for a file that does not exist; the existence checks follow both
    // reads, since either one could have created something.
    EXPECT_EQ(IniFile(ini, cache).readString("Skin", "def", "Butterfly"), "Butterfly");
    EXPECT_FALSE(IniFile(inMissingFolder, cache).readBool("egg", "egg1", false));
    EXPECT_FALSE(QFile::exists(ini));
    EXPECT_FALSE(QFile::exists(pathOf("missing")));
}

TEST_F(IniFileTest, WrittenValuesReadBackAndBooleansAreOneAndZero)
{
    IniFile file(ini, cache);
    // The letters outside ASCII show that a value is stored in the file system's encoding and
    // decoded again on reading.
    const QString path = QStringLiteral("/home/žluť/Skins/Anime/main.ico");
    file.writeString("Skin", "defi1", path);
    file.writeBool("egg", "egg1", true);
    file.writeBool("egg", "egg2", false);
    // Sections and keys stand in the order of the writes, and false is stored as an explicit 0
    // instead of leaving the key out.
    EXPECT_EQ(readBytes(ini), "[Skin]\r\ndefi1=" + QFile::encodeName(path) + "\r\n[egg]\r\negg1=1\r\negg2=0\r\n");
    EXPECT_EQ(file.readString("Skin", "defi1", ""), path);
    EXPECT_TRUE(file.readBool("egg", "egg1", false));
    EXPECT_FALSE(file.readBool("egg", "egg2", true)) << "a written false reads back false";
}

TEST_F(IniFileTest, ARewriteKeepsTheFilePermissions)
{
    IniFile(ini, cache).writeString("Skin", "def", "A");
    // The mask can be read only by setting it, so it is set to 0 and put back at once. It belongs
    // to the whole process, and no file may be created in between.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat created {};
    ASSERT_EQ(::stat(QFile::encodeName(ini).constData(), &created), 0);
    EXPECT_EQ(created.st_mode & 0777, 0666 & ~mask) << "a new file gets the usual permissions";

    // 0640 differs from what a new file gets under the common mask 022, which is 0644, so a
    // rewrite that fell back to the permissions of a new file would show.
    ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), 0640), 0);
    IniFile(ini, cache).writeString("Skin", "def", "B");
    struct stat rewritten {};
    ASSERT_EQ(::stat(QFile::encodeName(ini).constData(), &rewritten), 0);
    EXPECT_EQ(rewritten.st_mode & 0777, 0640u);
}

namespace {

// Expects the write to raise "Unable to write to <path>".
void expectWriteFails(const QString &path, const char *section, const char *key, const QString &value)
{
    // A fresh cache keeps the failing write independent of what the test has read before.
    platform::IniFileCache cache;
    try {
        IniFile(path, cache).writeString(section, key, value);
        ADD_FAILURE() << "the write to " << path.toStdString() << " succeeded";
    } catch (const platform::SettingsWriteError &error) {
        // The message names the path exactly as the caller gave it. Another type of exception is
        // not caught here and fails the test.
        EXPECT_EQ(error.text(), "Unable to write to " + path);
    }
}

// Has bare "\n" breaks and a comment line, so a rewrite that normalised line breaks or dropped
// unknown lines would change the bytes.
const QByteArray original = "; hand-made\n[Skin]\ndef=Anime\n";

} // namespace

TEST_F(IniFileTest, FailedWritesRaiseAndLeaveTheFileAsItWas)
{
    const QString inMissingFolder = pathOf("missing/data.ini");
    // A write does not create the folder it lacks, just as a read does not.
    expectWriteFails(inMissingFolder, "Skin", "def", "A");
    EXPECT_FALSE(QFile::exists(pathOf("missing")));

    // A folder where the file should be.
    ASSERT_TRUE(QDir(dir.path()).mkdir("data.ini"));
    expectWriteFails(ini, "Skin", "def", "A");
    // Removing the folder frees the name for the real file below. It works only on an empty
    // folder, so it also shows that the failed write put nothing inside.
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
    // The child takes this branch and returns early. It gets its paths from readOnlyPaths in the
    // order the parent passed them: the folder with a file first, the empty one second.
    if (testing_support::inIsolatedChild()) {
        const QStringList folders = testing_support::readOnlyPaths();
        ASSERT_EQ(folders.size(), 2);
        const QString existing = folders[0] + "/data.ini";
        const QString absent = folders[1] + "/data.ini";
        expectWriteFails(existing, "Skin", "def", "JGirls");
        expectWriteFails(absent, "Skin", "def", "JGirls");
        EXPECT_EQ(IniFile(existing, cache).readString("Skin", "def", ""), "Anime") << "reads still work";
        return;
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("old"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("new"));
    writeBytes(pathOf("old/data.ini"), original);
    const testing_support::IsolatedOutcome run =
        testing_support::runIsolated(Isolation::MountNamespace, {pathOf("old"), pathOf("new")});
    // Not every system allows the isolation, and without it there is no exit status to judge, so
    // the test is skipped before that check.
    if (!run.ran)
        GTEST_SKIP() << run.skipReason;
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(readBytes(pathOf("old/data.ini")), original);
    EXPECT_EQ(QDir(pathOf("old")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"data.ini"});
    EXPECT_TRUE(QDir(pathOf("new")).isEmpty());
}

TEST_F(IniFileTest, ReadOnlyFileInAWritableFolderRaisesAndLeavesNoTemporaryFile)
{
    // Here the file alone is read-only. Its folder still accepts new entries, so a writer could
    // create a temporary file beside it before failing.
    if (testing_support::inIsolatedChild()) {
        const QString path = testing_support::readOnlyPaths().at(0);
        expectWriteFails(path, "Skin", "def", "JGirls");
        // The first write would replace a key that is there, this one would add a section that is
        // not; both have to fail.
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
    // With a shorter wait the cache could still distrust the time stamp, and the read counts in
    // the tests below would come out higher.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

// Adds 1 for each logged call of this kind whose path is exactly the given one, so work on a
// temporary file beside it is not counted.
int callsOf(faults::Call call, const QString &path)
{
    int calls = 0;
    for (const faults::Entry &entry : faults::log())
        calls += entry.call == call && entry.path == QFile::encodeName(path).toStdString();
    return calls;
}
int readsOf(const QString &path)
{
    return callsOf(faults::Call::Read, path);
}

} // namespace

TEST_F(IniFileTest, APipeDeviceOrFolderReadsAsAbsentAndIsNeverReplaced)
{
    // A pipe would hang the start, /dev/zero would grow it without end.
    const QString pipe = pathOf("pipe.ini"), zero = pathOf("zero.ini"), folder = pathOf("folder.ini");
    // Nobody ever opens the writing end, so an ordinary blocking open for reading would wait here
    // forever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    for (const QString &path : {pipe, zero, folder}) {
        EXPECT_EQ(IniFile(path, cache).readString("Skin", "def", "Butterfly"), "Butterfly") << path.toStdString();
        EXPECT_FALSE(IniFile(path, cache).readBool("egg", "egg1", false)) << path.toStdString();
        expectWriteFails(path, "Skin", "def", "Anime");
    }
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"folder.ini", "pipe.ini", "zero.ini"}));
    // A rename over the path would have put a regular file in place of the link; the same goes for
    // the pipe checked next.
    EXPECT_EQ(QFileInfo(zero).symLinkTarget(), "/dev/zero");
    EXPECT_TRUE(QFileInfo(pipe).isFile() == false && QFileInfo(pipe).exists());
}

TEST_F(IniFileTest, AFileIsReadAndParsedOncePerChange)
{
    writeBytes(ini, "[Skin]\r\ndef=Anime\r\n[egg]\r\negg1=1\r\n");
    settle();
    faults::record();
    const IniFile file(ini, cache);
    EXPECT_EQ(file.readString("Skin", "def", ""), "Anime");
    // Kept as a measured number because how many read calls the whole file takes is up to the
    // implementation; the later counts build on it.
    const int firstReads = readsOf(ini); // the whole file, then the section
    EXPECT_TRUE(file.readBool("egg", "egg1", false));
    EXPECT_FALSE(file.readBool("egg", "egg2", false));
    EXPECT_EQ(IniFile(ini, cache).readString("Skin", "defi1", "none"), "none");
    EXPECT_EQ(IniFile(ini, cache).readString("Nothing", "def", "none"), "none");
    // The three extra reads belong to egg1, egg2 and defi1. The lookup in "Nothing" adds none,
    // since the index already shows that there is no such section.
    EXPECT_EQ(readsOf(ini), firstReads + 3) << "then one read of its section for each key";
    // Five lookups, five opens: def, egg1, egg2, defi1 and the one in "Nothing", which opens the
    // file even though it reads nothing.
    EXPECT_EQ(callsOf(faults::Call::Open, ini), 5) << "and no descriptor kept between reads";
    platform::IniFileCache another; // as a new application's
    EXPECT_EQ(IniFile(ini, another).readString("Skin", "def", ""), "Anime");
    EXPECT_EQ(readsOf(ini), 2 * firstReads + 3) << "each cache reads the file for itself";

    // The same size and modification time: the change time still tells.
    struct stat before {};
    ::stat(QFile::encodeName(ini).constData(), &before);
    // "JGirl" is as long as "Anime" and 0 as long as 1, so the size stays the same. Writing in
    // place keeps the inode too.
    writeBytes(ini, "[Skin]\r\ndef=JGirl\r\n[egg]\r\negg1=0\r\n");
    // Access time first, then modification time, as utimensat expects. The call itself updates the
    // change time, which a program cannot set back, and that leaves the cache one sign of the
    // edit.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(ini).constData(), times, 0), 0);
    EXPECT_EQ(file.readString("Skin", "def", ""), "JGirl");
    EXPECT_FALSE(file.readBool("egg", "egg1", true));
    // Replaced by a file of its own.
    const QString other = pathOf("other.ini");
    writeBytes(other, "[Skin]\r\ndef=Butterfly\r\n");
    // Now the path leads to another inode, and the IniFile made before the rename has to follow
    // it.
    ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(ini).constData()), 0);
    EXPECT_EQ(file.readString("Skin", "def", ""), "Butterfly");
    faults::reset();
}

// The text begins with 10,485,760 bytes of "\r", each ending an empty line, so the only section
// lies at the very end and finding it means passing over everything before it.
TEST_F(IniFileTest, TenMegabytesOfBareLineBreaksReadInOnePass)
{
    // The start reads six keys; each used to read and parse the whole file.
    writeBytes(ini, QByteArray(10 << 20, '\r') + "[Skin]\rdef=Anime\r");
    settle();
    faults::record();
    EXPECT_EQ(IniFile(ini, cache).readString("Skin", "def", ""), "Anime");
    const int firstReads = readsOf(ini);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(IniFile(ini, cache).readString("Skin", "def", ""), "Anime");
    // The first lookup accounts for firstReads; the five repeated ones add a single read each.
    EXPECT_EQ(readsOf(ini), firstReads + 5) << "the file read once, then only its section";
    faults::reset();
    IniFile(ini, cache).writeString("Skin", "def", "JGirls");
    // The leading line breaks stay as they were. Only the edited line changes, and its "\r"
    // becomes "\r\n".
    EXPECT_EQ(readBytes(ini), QByteArray(10 << 20, '\r') + "[Skin]\rdef=JGirls\r\n");
}

TEST_F(IniFileTest, AFileReadInManyPiecesGivesEveryKeyAsItsBytesDo)
{
    // Sections of uneven length and every kind of line break, so that headers
    // and lines fall across the places where the file is read piece by piece.
    QByteArray text;
    int sections = 0;
    // Section 0 is "  [s0]\n" with "key=0", section 1 is "[S1]\r\n" with "key=1x". The cycles of
    // 3, 2 and 97 share no factor, so a combination comes back only after 582 sections, while the
    // text grows past 3,145,728 bytes.
    for (; text.size() < (3 << 20); ++sections)
        text += (sections % 3 ? "[S" : "  [s") + QByteArray::number(sections) + (sections % 2 ? "]\r\n" : "]\n") +
                "key=" + QByteArray::number(sections) + QByteArray(sections % 97, 'x') + "\r";
    // "[" and "{" hash alike; a later section of a name holds a key of its own.
    text += "[x{]\r\nk=curly\r\n[x[]\r\nk=square\r\n[S5]\r\nlate=1\r\n";
    writeBytes(ini, text);
    settle();
    // Parses the whole text in memory and serves as the reference for the lookups made through the
    // file.
    const platform::IniText bytes(text);
    const IniFile file(ini, cache);
    // A step of 7 keeps the loop short and, sharing no factor with 2, 3 or 97, still meets every
    // header form and padding length.
    for (int i = 0; i < sections; i += 7) {
        const QByteArray section = "s" + QByteArray::number(i);
        EXPECT_EQ(file.readString(section, "KEY", "<none>"), QString::fromLatin1(*bytes.value(section, "key")))
            << section.toStdString();
    }
    // "[" and "{" differ only in the bit that separates upper from lower case letters. [x{] comes
    // first in the file, so a lookup trusting the hash without comparing names would return
    // "curly" here.
    EXPECT_EQ(file.readString("X[", "k", ""), "square");
    EXPECT_EQ(file.readString("x{", "k", ""), "curly");
    // The first [S5] has no such key, so the search has to go on to the later section of that
    // name.
    EXPECT_EQ(file.readString("s5", "late", ""), "1");
    EXPECT_EQ(file.readString("s5", "key", ""), "5xxxxx");
    // The names run from 0 to sections - 1, so this number is the first one unused.
    EXPECT_EQ(file.readString("s" + QString::number(sections), "key", "<none>"), "<none>");
}

TEST_F(IniFileTest, AFileThatCannotBeReadIsNotReplacedByOneWithTheNewKeyAlone)
{
    // Permission bits do not stop root from reading, so the rest runs as an ordinary user, for
    // whom mode 0200 really forbids it.
    RUN_ISOLATED(Isolation::Nobody);
    QTemporaryDir own; // made by the user nobody, who may write it
    const QString path = own.filePath("data.ini");
    writeBytes(path, original);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0200), 0);
    // An edit needs the old text. Taking an unreadable file for an absent one would leave just
    // [egg] and lose the [Skin] section.
    expectWriteFails(path, "egg", "egg1", "1");
    // Reading has to be allowed again, or readBytes would return "<missing>" whatever the file
    // holds.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(readBytes(path), original);
    EXPECT_EQ(entriesOf(own.path()), QStringList{"data.ini"});
}

TEST_F(IniFileTest, EveryInjectedFaultLeavesTheFileOldAndReportedOrNewAndDone)
{
    const QByteArray fresh = "; hand-made\n[Skin]\ndef=Anime\n[egg]\r\negg1=1\r\n";
    // The empty optional stands for a start without any file, where the expected result is the new
    // section alone.
    for (const std::optional<QByteArray> &old : {std::optional<QByteArray>(original), std::optional<QByteArray>()}) {
        const QByteArray expected = old ? fresh : QByteArray("[egg]\r\negg1=1\r\n");
        for (const testing_support::FaultMode &mode : testing_support::faultModes()) {
            const std::string what = (old ? "existing file, " : "new file, ") + mode.name;
            const int runs = testing_support::runFaultLoop(
                mode,
                [&] {
                    // A previous run may have left either outcome behind, so each run starts again
                    // from the same state.
                    QFile::remove(ini);
                    if (old)
                        writeBytes(ini, *old);
                },
                [&] { IniFile(ini, cache).writeBool("egg", "egg1", true); },
                [&](const testing_support::FaultRun &run) {
                    const QByteArray now = readBytes(ini);
                    // A mixture or a truncated file matches neither side. The branches below then
                    // tie the outcome to the report: old bytes after an error, new bytes after
                    // success.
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
            // A loop that ended after a single run would show little about the various points of
            // failure.
            EXPECT_GE(runs, 2) << what;
        }
    }
}

TEST_F(IniFileTest, AWriteIsOnTheDiskBeforeItReturns)
{
    writeBytes(ini, original);
    faults::record();
    IniFile(ini, cache).writeBool("egg", "egg1", true);
    std::vector<std::string> calls;
    // Other logged calls are left out, so the test fixes the order of syncs and renames without
    // depending on how many opens or writes happen between them.
    for (const faults::Entry &entry : faults::log())
        if (entry.call == faults::Call::Fsync || entry.call == faults::Call::Rename)
            calls.push_back(std::string(faults::nameOf(entry.call)) + " " + entry.path);
    faults::reset();
    // An ASSERT, because the lines below index three entries. Syncing the new file before the
    // rename keeps data.ini from naming incomplete contents after a crash; syncing the folder
    // makes the rename itself last.
    ASSERT_EQ(calls.size(), 3u);
    // The new file, then the rename over data.ini, then its folder.
    EXPECT_TRUE(calls[0].starts_with("fsync " + QFile::encodeName(dir.path()).toStdString() + "/.data.ini."))
        << calls[0];
    EXPECT_TRUE(calls[1].starts_with("rename ")) << calls[1];
    EXPECT_TRUE(calls[1].ends_with(" -> " + QFile::encodeName(ini).toStdString())) << calls[1];
    EXPECT_EQ(calls[2], "fsync " + QFile::encodeName(dir.path()).toStdString());
}
