#include "platform/failure.h"
#include "platform/file_io.h"
#include "support/file_bytes.h"
#include "support/isolated_run.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/stat.h>

using platform::RecordFile;
using platform::TextFile;
using testing_support::bytesOf;
using testing_support::writeBytes;

namespace {

mode_t modeOf(const QString &path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

int codeOf(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const platform::EInOutError &failure) {
        return failure.code();
    }
    return 0;
}

class FileIo : public testing_support::TempFolderTest {};

TEST_F(FileIo, SystemErrorsMapToTheLibrarysCodes)
{
    const QString inFolder = path(u"x.dt9"_qs), inMissingFolder = path(u"chybi/x.dt9"_qs);
    struct Row {
        int errnoValue;
        QString path;
        int code;
    } rows[] = {
        {ENOENT, inFolder, 2},   {ENOENT, inMissingFolder, 3}, {ENOENT, u""_qs, 3},      {ENOTDIR, inFolder, 3},
        {EMFILE, inFolder, 4},   {ENFILE, inFolder, 4},        {EACCES, inFolder, 5},    {EPERM, inFolder, 5},
        {EROFS, inFolder, 5},    {EISDIR, inFolder, 5},        {ENOTEMPTY, inFolder, 5}, {EBADF, inFolder, 6},
        {ENOSPC, inFolder, 101}, {EDQUOT, inFolder, 101},      {EIO, inFolder, 1005},    {EBUSY, inFolder, 1016},
    };
    for (const auto &row : rows)
        EXPECT_EQ(platform::inOutCode(row.errnoValue, row.path), row.code) << strerror(row.errnoValue);
    EXPECT_EQ(platform::EInOutError(1005).text(), u"I/O error 1005"_qs);
}

TEST_F(FileIo, TextLinesEndAtLfOrCrLfAndTheTextAtSubstitute)
{
    struct Row {
        const char *name;
        QByteArray file;
        QList<QByteArray> lines;
    } rows[] = {
        {"CR LF, no final break", "x\r\ny", {"x", "y"}},
        {"LF only, an empty line", "x\n\ny", {"x", "", "y"}},
        {"a final break adds no line", "x\r\n", {"x"}},
        {"a lone CR is dropped", "a\rb\r\n", {"ab"}},
        {"0x1A ends the text",
         "ab\r\nc\x1A"
         "d\r\ne",
         {"ab", "c"}},
        {"empty file", "", {}},
        {"CR LF across a buffer refill", QByteArray(65535, 'a') + "\r\nb", {QByteArray(65535, 'a'), "b"}},
    };
    const QString file = path(u"t.txt"_qs);
    for (const auto &row : rows) {
        writeBytes(file, row.file);
        TextFile text;
        text.reset(file);
        QList<QByteArray> lines;
        while (!text.eof())
            lines.append(text.readLine());
        text.close();
        EXPECT_EQ(lines, row.lines) << row.name;
    }
}

TEST_F(FileIo, TextBytesAreReadOneByOneUpToTheSubstitute)
{
    const QString file = path(u"t.txt"_qs);
    writeBytes(file, "A\r\n\xE8\x1A"
                     "B");
    TextFile text;
    text.reset(file);
    QByteArray read;
    while (const auto byte = text.readByte())
        read.append(*byte);
    EXPECT_EQ(read, "A\r\n\xE8");
    EXPECT_TRUE(text.eof());
    EXPECT_FALSE(text.readByte());
}

TEST_F(FileIo, TextWritingEndsLinesWithCrLfAndKeepsLongContent)
{
    const QString file = path(u"t.txt"_qs);
    const QByteArray longLine(200000, 'z');
    TextFile text;
    text.rewrite(file);
    text.writeLine("a");
    text.write("b");
    text.writeLine(longLine);
    text.close();
    EXPECT_EQ(bytesOf(file), "a\r\nb" + longLine + "\r\n");

    text.append(file);
    text.write("+");
    text.close();
    EXPECT_EQ(bytesOf(file), "a\r\nb" + longLine + "\r\n+");

    text.rewrite(file);
    text.close();
    EXPECT_EQ(bytesOf(file), "");
}

TEST_F(FileIo, TextFailuresCarryTheirCodes)
{
    writeBytes(path(u"t.txt"_qs), "x");
    TextFile text;
    struct Row {
        const char *name;
        std::function<void()> operation;
        int code;
    } rows[] = {
        {"read a missing file", [&] { text.reset(path(u"chybi.txt"_qs)); }, 2},
        {"append to a missing file", [&] { text.append(path(u"chybi.txt"_qs)); }, 2},
        {"create in a missing folder", [&] { text.rewrite(path(u"chybi/t.txt"_qs)); }, 3},
        {"read a folder", [&] { text.reset(folder.path()); }, 5},
        {"create over a folder", [&] { text.rewrite(folder.path()); }, 5},
        {"an empty name reads with no file behind it",
         [&] {
             text.reset({});
             text.eof();
         },
         6},
        {"and writes with none",
         [&] {
             text.rewrite({});
             text.write("x");
         },
         6},
        {"read a closed file",
         [&] {
             text.close();
             text.readLine();
         },
         103},
        {"read a file opened for writing",
         [&] {
             text.append(path(u"t.txt"_qs));
             text.readByte();
         },
         104},
        {"write a file opened for reading",
         [&] {
             text.reset(path(u"t.txt"_qs));
             text.write("y");
         },
         105},
    };
    for (const auto &row : rows)
        EXPECT_EQ(codeOf(row.operation), row.code) << row.name;
    text.close();
    EXPECT_EQ(bytesOf(path(u"t.txt"_qs)), "x");
    EXPECT_EQ(platform::EInOutError(6).text(), u"I/O error 6"_qs);
}

TEST_F(FileIo, RecordFilesCountWholeRecordsAndSeekByRecord)
{
    const QString file = path(u"r.dat"_qs);
    writeBytes(file, "aaaabbbbcc");
    RecordFile records(4);
    records.reset(file);
    EXPECT_EQ(records.size(), 2); // the two trailing bytes are no record
    char record[4];
    records.read(record);
    EXPECT_EQ(QByteArray(record, 4), "aaaa");
    EXPECT_EQ(records.position(), 1);

    records.seek(2);
    std::memcpy(record, "keep", 4);
    EXPECT_EQ(codeOf([&] { records.read(record); }), 100); // only the partial record is left
    EXPECT_EQ(QByteArray(record, 4), "keep");
    EXPECT_EQ(codeOf([&] { records.seek(-1); }), 131);

    records.seek(2);
    records.write("CCCC");
    records.seek(4); // beyond the end: writing there leaves a gap of zeros
    records.write("EEEE");
    EXPECT_EQ(records.size(), 5);
    records.close();
    EXPECT_EQ(bytesOf(file), QByteArray("aaaabbbbCCCC") + QByteArray(4, '\0') + "EEEE");

    EXPECT_EQ(codeOf([&] { records.size(); }), 103);
    EXPECT_EQ(codeOf([&] { records.reset(path(u"chybi.dat"_qs)); }), 2);
    EXPECT_FALSE(records.isOpen());
    records.rewrite(file);
    EXPECT_EQ(records.size(), 0);
    EXPECT_TRUE(records.isSameFile(file));
    EXPECT_FALSE(records.isSameFile(path(u"jiny.dat"_qs)));
}

TEST_F(FileIo, ReplacingPutsTheNewContentInPlaceWithTheOldPermissions)
{
    const QString target = path(u"cil.txt"_qs), finished = path(u"hotovo.tmp"_qs);
    writeBytes(target, "old");
    ::chmod(QFile::encodeName(target).constData(), 0604);
    writeBytes(finished, "new");
    platform::replaceFile(finished, target);
    EXPECT_EQ(bytesOf(target), "new");
    EXPECT_EQ(modeOf(target), 0604u);
    EXPECT_FALSE(QFile::exists(finished));

    // Through a link the file it points to is replaced and the link stays.
    const QString link = path(u"odkaz.txt"_qs);
    ASSERT_TRUE(QFile::link(target, link));
    writeBytes(finished, "newer");
    platform::replaceFile(finished, link);
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(bytesOf(target), "newer");

    writeBytes(finished, "lost?");
    EXPECT_EQ(codeOf([&] { platform::replaceFile(finished, path(u"chybi/cil.txt"_qs)); }), 3);
    EXPECT_EQ(bytesOf(finished), "lost?");
    // A folder in place of the target, empty or holding the finished file itself.
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"slozka"_qs));
    for (const QString &aFolder : {path(u"slozka"_qs), folder.path()})
        EXPECT_EQ(codeOf([&] { platform::replaceFile(finished, aFolder); }), 5) << aFolder.toStdString();
    EXPECT_EQ(bytesOf(finished), "lost?");
}

TEST_F(FileIo, ReplacingFromAnotherFileSystemCopiesBesideTheTarget)
{
    RUN_ISOLATED(testing_support::Isolation::MountNamespace);
    const QString other = path(u"jiny_disk"_qs);
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"jiny_disk"_qs));
    ASSERT_TRUE(testing_support::mountTmpfs(other, "size=1m")) << strerror(errno);
    const auto unmount = qScopeGuard([&] { testing_support::unmount(other); });
    const QString finished = other + u"/temp.ds9"_qs, target = path(u"cil.txt"_qs);
    writeBytes(finished, "new");
    writeBytes(target, "old");
    ::chmod(QFile::encodeName(target).constData(), 0640);

    platform::replaceFile(finished, target);
    EXPECT_EQ(bytesOf(target), "new");
    EXPECT_EQ(modeOf(target), 0640u);
    EXPECT_FALSE(QFile::exists(finished));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"cil.txt"_qs});
}

} // namespace
