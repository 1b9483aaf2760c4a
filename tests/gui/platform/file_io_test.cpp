/*
 * Tests the file layer on real files in a temporary folder: buffered text files, files of
 * fixed-size records, and replacing a file by a finished or freshly written one. Failures are
 * compared by the code that EInOutError carries, which codeOf extracts. Where a real disk would
 * not fail on demand, the fault hooks make chosen system calls fail or record their order; they
 * are shared state, so a test resets them before it goes on to normal work, and the fixture does
 * so once more at the end.
 */
#include "platform/failure.h"
#include "platform/file_io.h"
#include "support/fault_loop.h"
#include "support/file_bytes.h"
#include "support/isolated_run.h"
#include "support/qt_print.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/stat.h>

using platform::FileReplacement;
using platform::RecordFile;
using platform::TextFile;
using testing_support::bytesOf;
using testing_support::entriesOf;
using testing_support::writeBytes;
namespace faults = platform::os::faults;

namespace {

// Follows links, so for a link this is the mode of the file behind it. The mask drops the file
// type bits and keeps the permissions with the set-id and sticky bits.
mode_t modeOf(const QString &path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

// A finished file as the program that wrote it knows it.
platform::MadeFile made(const QString &path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    // Device and inode together identify the file itself, whatever later stands under its name.
    // Because lstat does not follow links, a link here would be identified as the link.
    return {path, {info.st_dev, info.st_ino}};
}

// Returns 0 when the operation succeeds. Only EInOutError is caught, so a failure of another type
// leaves the helper and fails the test.
int codeOf(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const platform::EInOutError &failure) {
        return failure.code();
    }
    return 0;
}

class FileIo : public testing_support::TempFolderTest {
protected:
    // Runs even when an ASSERT leaves a test early, so that a fault still set cannot break the
    // next test.
    ~FileIo() override { faults::reset(); }
};

TEST_F(FileIo, SystemErrorsMapToTheLibrarysCodes)
{
    // The path matters for ENOENT: with the folder there, the file is what is missing and the code
    // is 2; with the folder missing too, or with an empty path, it is 3.
    const QString inFolder = path(u"x.dt9"_qs), inMissingFolder = path(u"chybi/x.dt9"_qs);
    struct Row {
        int errnoValue;
        QString path;
        int code;
    } rows[] = {
        {ENOENT, inFolder, 2}, {ENOENT, inMissingFolder, 3}, {ENOENT, u""_qs, 3},      {ENOTDIR, inFolder, 3},
        {EMFILE, inFolder, 4}, {ENFILE, inFolder, 4},        {EACCES, inFolder, 5},    {EPERM, inFolder, 5},
        {EROFS, inFolder, 5},  {EISDIR, inFolder, 5},        {ENOTEMPTY, inFolder, 5}, {EBADF, inFolder, 6},
        {ENXIO, inFolder, 5},  {ENOSPC, inFolder, 101},      {EDQUOT, inFolder, 101},  {EFBIG, inFolder, 101},
        {EIO, inFolder, 1005}, {EBUSY, inFolder, 1016},
    };
    for (const auto &row : rows)
        EXPECT_EQ(platform::inOutCode(row.errnoValue, row.path), row.code) << strerror(row.errnoValue);
    // Errors without a library code of their own are reported as 1000 plus the system's number:
    // EIO is 5 and gives 1005, EBUSY is 16 and gives 1016.
    EXPECT_EQ(platform::EInOutError(1005).text(), u"I/O error 1005"_qs);
}

TEST_F(FileIo, TextIsAppendedAfterTheContentOrToANewFile)
{
    const QString file = path(u"t.txt"_qs);
    const QByteArray longLine(200000, 'z');
    TextFile text;
    text.appendOrCreate(file);
    text.write("a\r\n");
    text.write(longLine);
    text.close();
    EXPECT_EQ(bytesOf(file), "a\r\n" + longLine);

    // The same object is opened again after its close, and must go on at the end of the file
    // rather than overwrite its beginning.
    text.appendOrCreate(file);
    text.write("+");
    text.close();
    EXPECT_EQ(bytesOf(file), "a\r\n" + longLine + "+");
}

TEST_F(FileIo, TextFailuresCarryTheirCodes)
{
    TextFile text;
    // The rows share one text object and run in order: the last one closes what the row before it
    // opened, then writes, so moving rows changes what they test.
    const struct Row {
        const char *name;
        std::function<void()> operation;
        int code;
    } rows[] = {
        {"create in a missing folder", [&] { text.appendOrCreate(path(u"chybi/t.txt"_qs)); }, 3},
        {"append to a folder", [&] { text.appendOrCreate(folder.path()); }, 5},
        {"an empty name writes with no file behind it",
         [&] {
             text.appendOrCreate({});
             text.write("x");
         },
         6},
        {"write a closed file",
         [&] {
             text.close();
             text.write("x");
         },
         103},
    };
    for (const auto &row : rows)
        EXPECT_EQ(codeOf(row.operation), row.code) << row.name;
    EXPECT_EQ(platform::EInOutError(6).text(), u"I/O error 6"_qs);
}

TEST_F(FileIo, RecordFilesCountWholeRecordsAndSeekByRecord)
{
    const QString file = path(u"r.dat"_qs);
    writeBytes(file, "aaaabbbbcc");
    // The record size is given in bytes: the 10 bytes hold 10 / 4 = 2 whole records, and record 1
    // starts at byte 4.
    RecordFile records(4);
    records.reset(file);
    EXPECT_EQ(records.size(), 2); // the two trailing bytes are no record
    char record[4];
    records.seek(1);
    records.read(record);
    EXPECT_EQ(QByteArray(record, 4), "bbbb");

    // A known content in the buffer shows that a failed read leaves it untouched, although two
    // bytes were there to be read.
    std::memcpy(record, "keep", 4);
    EXPECT_EQ(codeOf([&] { records.read(record); }), 100); // only the partial record is left
    EXPECT_EQ(QByteArray(record, 4), "keep");
    EXPECT_EQ(codeOf([&] { records.seek(-1); }), 131);

    // Reading many stops before the partial record, and the next read does not take it either.
    records.seek(0);
    // Room for the three records asked for, though the file can give just two; the last 4 bytes
    // are not looked at.
    char many[12];
    EXPECT_EQ(records.readRecords(many, 3), 2);
    EXPECT_EQ(QByteArray(many, 8), "aaaabbbb");
    EXPECT_EQ(records.readRecords(many, 3), 0);
    records.close();
    EXPECT_EQ(bytesOf(file), "aaaabbbbcc");

    EXPECT_EQ(codeOf([&] { records.size(); }), 103);
    EXPECT_EQ(codeOf([&] { records.reset(path(u"chybi.dat"_qs)); }), 2);
    // A failed reset must leave the object closed, not half open on a file that does not exist.
    EXPECT_FALSE(records.isOpen());
}

TEST_F(FileIo, ReplacingPutsTheNewContentInPlaceWithTheOldPermissions)
{
    // The mode 0604 set below is an unlikely one for a new file to get by itself, so finding it
    // afterwards shows that it was taken over from the old target.
    const QString target = path(u"cil.txt"_qs), finished = path(u"hotovo.tmp"_qs);
    writeBytes(target, "old");
    ::chmod(QFile::encodeName(target).constData(), 0604);
    writeBytes(finished, "new");
    platform::replaceFile(made(finished), target);
    EXPECT_EQ(bytesOf(target), "new");
    EXPECT_EQ(modeOf(target), 0604u);
    EXPECT_FALSE(QFile::exists(finished));

    // Through a link the file it points to is replaced and the link stays.
    const QString link = path(u"odkaz.txt"_qs);
    ASSERT_TRUE(QFile::link(target, link));
    writeBytes(finished, "newer");
    platform::replaceFile(made(finished), link);
    // Renaming straight onto the link's own name would have put a plain file there and left the
    // target with its old content.
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(bytesOf(target), "newer");

    // From here on the replacements fail, and the finished file must survive each attempt, since
    // it holds the only copy of the new content.
    writeBytes(finished, "lost?");
    EXPECT_EQ(codeOf([&] { platform::replaceFile(made(finished), path(u"chybi/cil.txt"_qs)); }), 3);
    EXPECT_EQ(bytesOf(finished), "lost?");
    // A folder in place of the target, empty or holding the finished file itself.
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"slozka"_qs));
    for (const QString &aFolder : {path(u"slozka"_qs), folder.path()})
        EXPECT_EQ(codeOf([&] { platform::replaceFile(made(finished), aFolder); }), 5) << aFolder.toStdString();
    EXPECT_EQ(bytesOf(finished), "lost?");
}

TEST_F(FileIo, ReplacingFromAnotherFileSystemCopiesBesideTheTarget)
{
    // Mounting needs rights that an ordinary test run may lack, and a mount namespace of its own
    // keeps the mount out of the rest of the system's sight.
    RUN_ISOLATED(testing_support::Isolation::MountNamespace);
    const QString other = path(u"jiny_disk"_qs);
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"jiny_disk"_qs));
    ASSERT_TRUE(testing_support::mountTmpfs(other, "size=1m")) << strerror(errno);
    // Set up only after the mount has succeeded; it then unmounts on each way out of the test,
    // including a failed ASSERT.
    const auto unmount = qScopeGuard([&] { testing_support::unmount(other); });
    const QString finished = other + u"/temp.ds9"_qs, target = path(u"cil.txt"_qs);
    writeBytes(finished, "new");
    writeBytes(target, "old");
    ::chmod(QFile::encodeName(target).constData(), 0640);

    // A rename cannot cross file systems, so the content has to be copied into the target's folder
    // first and put in place from there; the finished file is then removed separately.
    platform::replaceFile(made(finished), target);
    EXPECT_EQ(bytesOf(target), "new");
    EXPECT_EQ(modeOf(target), 0640u);
    EXPECT_FALSE(QFile::exists(finished));
    // Hidden files are listed as well, because a temporary copy left beside the target could have
    // a name that starts with a dot. The mounted folder does not appear, as only files are asked
    // for.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"cil.txt"_qs});
}

TEST_F(FileIo, TextBufferedBeforeAFailedWriteIsNeitherLostSilentlyNorWrittenTwice)
{
    const QString file = path(u"t.txt"_qs), other = path(u"o.txt"_qs);
    writeBytes(other, "x");
    TextFile text;
    // An operation that failed before its close left "abc" buffered: the next opening writes it, once.
    text.appendOrCreate(file);
    text.write("abc");
    // Opening another file on the same object first has to write out what is still buffered for
    // the earlier one, so this call can fail because of a file it does not name.
    text.appendOrCreate(other);
    text.close();
    EXPECT_EQ(bytesOf(file), "abc");

    // When that write fails, the opening says so, and the next one does not try it again.
    text.appendOrCreate(file);
    text.write("def");
    // The first system call after this fails with EIO, which codeOf then sees as 1000 + 5.
    faults::failCall(1, EIO);
    EXPECT_EQ(codeOf([&] { text.appendOrCreate(other); }), 1005);
    faults::reset();
    // Had the failed "def" stayed in the buffer, this opening would write it, and the file would
    // not still read "abc" below.
    text.appendOrCreate(other);
    text.close();
    EXPECT_EQ(bytesOf(file), "abc");

    // A short write, then a full disk: the close fails, and what was stored is not stored again.
    text.appendOrCreate(file);
    text.write("ghij");
    // Of "ghij" the first half reaches the file before the disk counts as full, so "abc" becomes
    // "abcgh" and the close reports 101.
    faults::shortWrite(1, ENOSPC);
    EXPECT_EQ(codeOf([&] { text.close(); }), 101);
    faults::reset();
    // Opening and closing without a write would bring out anything still waiting in the buffer;
    // the file must stay at "abcgh", with neither "ij" nor a second "gh".
    text.appendOrCreate(file);
    text.close();
    EXPECT_EQ(bytesOf(file), "abcgh");

    // Given up after a failure: the file is as it was when opened, or gone if the opening made it.
    text.appendOrCreate(file);
    text.write(QByteArray(100000, 'z'));
    // Abandoning has to do more than empty the buffer: any part of the long text that has already
    // reached the file must be cut off again.
    text.abandon();
    EXPECT_EQ(bytesOf(file), "abcgh");
    text.appendOrCreate(path(u"novy.txt"_qs));
    text.write("z");
    text.abandon();
    EXPECT_FALSE(QFile::exists(path(u"novy.txt"_qs)));
}

TEST_F(FileIo, AReplacementNeverReplacesWhatIsNotARegularFileOfOurs)
{
    const QString pipe = path(u"roura"_qs), zero = path(u"nuly"_qs);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    // The target is reached through a link here, so the check has to look at what the link leads
    // to: a device, not a regular file.
    ASSERT_TRUE(QFile::link(u"/dev/zero"_qs, zero));
    const QString finished = path(u"hotovo.tmp"_qs);
    writeBytes(finished, "new");
    for (const QString &target : {pipe, zero}) {
        EXPECT_EQ(codeOf([&] { platform::replaceFile(made(finished), target); }), 5) << target.toStdString();
        // The constructor itself must refuse, before any content is written for a target that
        // could not be replaced.
        EXPECT_EQ(codeOf([&] { FileReplacement replacement(target); }), 5) << target.toStdString();
    }
    // The list shows that neither the pipe nor the link was renamed over, that the finished file
    // is still there, and that no temporary file was left.
    EXPECT_EQ(entriesOf(folder.path()), (QStringList{u"hotovo.tmp"_qs, u"nuly"_qs, u"roura"_qs}));
    EXPECT_EQ(QFileInfo(zero).symLinkTarget(), u"/dev/zero"_qs);
}

TEST_F(FileIo, AnAbandonedReplacementLeavesNothingBehind)
{
    const QString target = path(u"cil.txt"_qs);
    writeBytes(target, "old");
    {
        FileReplacement replacement(target);
        replacement.write("new");
        // While the replacement is open its content lives in a second file beside the target.
        // Leaving the scope without commit lets the destructor remove it.
        EXPECT_EQ(entriesOf(folder.path()).size(), 2);
    }
    EXPECT_EQ(entriesOf(folder.path()), QStringList{u"cil.txt"_qs});
    EXPECT_EQ(bytesOf(target), "old");
}

TEST_F(FileIo, AReplacementIsOnTheDiskBeforeItIsReportedDone)
{
    // The new file is flushed before it takes the target's name, and the
    // folder after, so that a power cut leaves the old or the new content.
    const QString target = path(u"cil.txt"_qs), finished = path(u"temp.ds9"_qs);
    const std::string osFolder = QFile::encodeName(folder.path()).toStdString();
    const std::string osTarget = QFile::encodeName(target).toStdString();
    struct Row {
        const char *name;
        std::function<void()> replace;
        // Only the beginning is compared, since the temporary file's name goes on after
        // ".cil.txt." with a part the test does not fix.
        std::string newFile; // how the flushed new file's name begins
    } rows[] = {
        {"a replacement written here",
         [&] {
             FileReplacement replacement(target);
             replacement.write("new");
             replacement.commit();
         },
         osFolder + "/.cil.txt."},
        {"a finished file put in place", [&] { platform::replaceFile(made(finished), target); },
         QFile::encodeName(finished).toStdString()},
    };
    for (const auto &row : rows) {
        writeBytes(target, "old");
        writeBytes(finished, "new");
        faults::record();
        row.replace();
        std::vector<std::string> calls;
        // Opens, writes and other calls may come between these without harm; what has to hold is
        // the order of the flushes and the rename.
        for (const faults::Entry &entry : faults::log())
            if (entry.call == faults::Call::Fsync || entry.call == faults::Call::Rename)
                calls.push_back(std::string(faults::nameOf(entry.call)) + " " + entry.path);
        faults::reset();
        EXPECT_EQ(bytesOf(target), "new") << row.name;
        // An ASSERT, because the checks below index three entries and would read past the end of a
        // shorter list.
        ASSERT_EQ(calls.size(), 3u) << row.name;
        EXPECT_TRUE(calls[0].starts_with("fsync " + row.newFile)) << row.name << ": " << calls[0];
        // The log gives a rename as "from -> to". The source must be the file just flushed,
        // otherwise the flush would have protected something else.
        EXPECT_TRUE(calls[1].starts_with("rename " + row.newFile) && calls[1].ends_with(" -> " + osTarget))
            << row.name << ": " << calls[1];
        // The new name is an entry of the folder, so it is the folder that must be flushed for the
        // rename to last.
        EXPECT_EQ(calls[2], "fsync " + osFolder) << row.name;
    }
}

TEST_F(FileIo, AFolderThatWillNotFlushAfterTheRenameIsToldOnStandardErrorOnly)
{
    // The rename has put the new content in place: a failure reported now
    // would tell the user that the change did not happen.
    const QString target = path(u"cil.txt"_qs), finished = path(u"temp.ds9"_qs);
    const std::string osFolder = QFile::encodeName(folder.path()).toStdString();
    struct Row {
        const char *name;
        std::function<void()> replace;
    } rows[] = {
        {"a replacement written here",
         [&] {
             FileReplacement replacement(target);
             replacement.write("new");
             replacement.commit();
         }},
        {"a finished file put in place", [&] { platform::replaceFile(made(finished), target); }},
    };
    for (const auto &row : rows) {
        // Needed before each of the two runs, because the first has replaced the target and used
        // up the finished file.
        const auto prepare = [&] {
            writeBytes(target, "old");
            writeBytes(finished, "new");
        };
        // Where the rename comes, to break every flush after it.
        prepare();
        faults::record();
        row.replace();
        const std::vector<faults::Entry> &calls = faults::log();
        const auto rename = std::find_if(calls.begin(), calls.end(),
                                         [](const faults::Entry &entry) { return entry.call == faults::Call::Rename; });
        ASSERT_NE(rename, calls.end()) << row.name;
        // The faults count calls from 1 and the log from 0: a rename at index 4 is call 5, so the
        // first call after it is 6, which is 4 + 2. An fsync before the rename must still succeed,
        // or the replacement would rightly fail.
        const int afterRename = int(rename - calls.begin()) + 2;

        prepare();
        faults::failEvery(faults::Call::Fsync, afterRename, EIO);
        ::testing::internal::CaptureStderr();
        EXPECT_NO_THROW(row.replace()) << row.name;
        const std::string told = ::testing::internal::GetCapturedStderr();
        int folderFlushes = 0;
        // Only failed flushes of the folder count, so the successful flush of the new file before
        // the rename is left out.
        for (const faults::Entry &entry : faults::log())
            folderFlushes += entry.call == faults::Call::Fsync && entry.path == osFolder && entry.failed;
        faults::reset();
        EXPECT_EQ(bytesOf(target), "new") << row.name;
        // Two failures mean the first attempt and a single repeat; the flush is not retried
        // without end.
        EXPECT_EQ(folderFlushes, 2) << row.name << ": tried once more";
        // The message must name both the file and the system's reason, since no exception carries
        // them to the caller.
        EXPECT_NE(told.find(QFile::encodeName(target).toStdString()), std::string::npos) << row.name << ": " << told;
        EXPECT_NE(told.find(std::strerror(EIO)), std::string::npos) << row.name << ": " << told;
    }
}

TEST_F(FileIo, EveryInjectedFaultLeavesAReplacedFileOldAndReportedOrNewAndDone)
{
    const QString target = path(u"cil.txt"_qs), finished = path(u"temp.ds9"_qs);
    const QByteArray fresh = QByteArray(200000, 'n'); // more than one buffer
    struct Row {
        const char *name;
        // Without a value there is no target at the start, and an undisturbed old state then means
        // that the file is still missing.
        std::optional<QByteArray> old;
        bool fromFinishedFile;
    } rows[] = {
        {"written here over a file", QByteArray("old"), false},
        {"written here as a new file", std::nullopt, false},
        {"a finished file over a file", QByteArray("old"), true},
    };
    for (const auto &row : rows) {
        for (const testing_support::FaultMode &mode : testing_support::faultModes()) {
            const std::string what = std::string(row.name) + ", " + mode.name;
            // The three functions set up the folder, do the replacement and check the outcome, in
            // that order for each run; the result is the number of runs.
            const int runs = testing_support::runFaultLoop(
                mode,
                [&] {
                    // A run must start from the same state whatever the one before it left behind,
                    // or its leftovers would be blamed on the wrong fault.
                    testing_support::emptyFolder(folder.path());
                    if (row.old)
                        writeBytes(target, *row.old);
                    if (row.fromFinishedFile)
                        writeBytes(finished, fresh);
                },
                [&] {
                    if (row.fromFinishedFile) {
                        platform::replaceFile(made(finished), target);
                        return;
                    }
                    FileReplacement replacement(target);
                    // Split into 100 and 199900 bytes, so that the second write comes while the
                    // first may still be buffered.
                    replacement.write(fresh.first(100));
                    replacement.write(fresh.sliced(100));
                    replacement.commit();
                },
                [&](const testing_support::FaultRun &run) {
                    const QByteArray now = bytesOf(target);
                    // bytesOf gives "<missing>" for a file that does not exist, which lets a
                    // missing target be compared like any other content. A mixture or a cut-off
                    // text matches neither side.
                    EXPECT_TRUE(now == row.old.value_or("<missing>") || now == fresh) << what << ", " << run.label();
                    QStringList expected;
                    if (row.fromFinishedFile && now != fresh)
                        expected.append(u"temp.ds9"_qs); // a failed replacement leaves the finished file where it was
                    if (now != "<missing>")
                        expected.append(u"cil.txt"_qs);
                    expected.sort();
                    // The exact list also catches temporary files: none may stay behind, whether
                    // the run failed or succeeded.
                    EXPECT_EQ(entriesOf(folder.path()), expected) << what << ", " << run.label();
                    // A reported failure means nothing changed; no report means the change is in place.
                    if (run.failure) {
                        // Besides the code of the injected error, 101 is accepted for a write that
                        // could not be completed. The empty path is enough for the mapping, which
                        // looks at it for a missing file or folder.
                        EXPECT_TRUE(run.failure->code == 101 ||
                                    run.failure->code == platform::inOutCode(mode.error, {}))
                            << what << ", " << run.label() << ": code " << run.failure->code;
                        EXPECT_EQ(now, row.old.value_or("<missing>")) << what << ", " << run.label() << ": reported";
                    } else {
                        EXPECT_EQ(now, fresh) << what << ", " << run.label() << ": reported done";
                    }
                });
            // Within one file system a finished file is renamed, not written.
            EXPECT_GE(runs, row.fromFinishedFile && mode.shortWrite ? 1 : 2) << what;
        }
    }
}

} // namespace
