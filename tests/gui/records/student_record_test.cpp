#include "platform/cp1250.h"
#include "platform/failure.h"
#include "records/student_record.h"
#include "support/file_bytes.h"
#include "support/isolated_run.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/stat.h>

using records::RecordStore;
using testing_support::bytesOf;
using testing_support::Isolation;
using testing_support::writeBytes;

namespace {

QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(RECORDS_DATA_DIR "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// One record laid out by hand from the format's offsets, independent of StudentRecord.
QByteArray record(const QString &surname, const QString &firstName, const QString &sex = {},
                  const QString &schoolClass = {}, const QString &fieldOfStudy = {}, char boarding = 0)
{
    QByteArray bytes;
    const auto field = [&](const QString &text, int capacity) {
        const QByteArray encoded = platform::toCp1250(text).left(capacity);
        bytes.append(char(encoded.size()));
        bytes.append(encoded.leftJustified(capacity, '\0'));
    };
    field(surname, 15);
    field(firstName, 15);
    field(sex, 9);
    field(schoolClass, 5);
    field(fieldOfStudy, 16);
    bytes.append(boarding);
    return bytes;
}

const QString novak = QStringLiteral("Novák");

// The code an operation fails with, or 0 when it succeeds.
int codeOf(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const platform::EInOutError &failure) {
        EXPECT_EQ(failure.kind(), "EInOutError");
        EXPECT_EQ(failure.text(), platform::EInOutError::textForCode(failure.code()));
        return failure.code();
    }
    return 0;
}

class Records : public testing_support::TempFolderTest {
protected:
    QString database = folder.filePath(QStringLiteral("zaci.dt9"));
    RecordStore store;
};

TEST_F(Records, AnAppendedRecordIsByteExactToTheFormat)
{
    auto &buffer = store.buffer();
    buffer.surname.assign(novak);
    buffer.firstName.assign(u"Jan");
    buffer.sex.assign(u"muž");
    buffer.schoolClass.assign(u"4.B");
    buffer.fieldOfStudy.assign(u"Technické Lyceum");
    buffer.boarding = 1;
    store.AppendRecord(database);
    EXPECT_EQ(bytesOf(database), fixture("novak.dt9"));
}

TEST_F(Records, TheBufferStartsZeroFilledAndKeepsWhatNobodySet)
{
    store.AppendRecord(database);
    EXPECT_EQ(bytesOf(database), QByteArray(66, '\0'));

    // A save after a listing, with no sex chosen, stores the sex of the last record listed.
    const QString other = path(QStringLiteral("jiny.dt9"));
    writeBytes(other, record(novak, u"Jan"_qs, u"muž"_qs, {}, {}, 1) + record(u"Malá"_qs, u"Eva"_qs, u"žena"_qs));
    QStringList lines;
    store.ListRecords(other, lines);
    store.buffer().surname.assign(u"Dvořák");
    store.buffer().firstName.assign(u"Petr");
    store.buffer().boarding = 1;
    store.AppendRecord(database);
    EXPECT_EQ(bytesOf(database).mid(66), record(u"Dvořák"_qs, u"Petr"_qs, u"žena"_qs, {}, {}, 1));
}

TEST(StudentRecordFields, TextsAreEncodedCutToCapacityAndZeroFilled)
{
    struct Row {
        const char *name;
        QString text;
        QByteArray stored; // the field's text bytes
    } rows[] = {
        {"twenty characters keep fifteen", u"Dlouhopříjmeníček20x"_qs,
         "Dlouhop\xF8\xED"
         "jmen\xED\xE8"},
        {"empty", u""_qs, ""},
        {"outside the code page", u"Ωmega😀"_qs, "?mega?"},
        {"one byte per character outside the basic plane", u"😀"_qs.repeated(16), QByteArray(15, '?')},
    };
    for (const auto &row : rows) {
        records::StudentRecord r{};
        r.surname.assign(u"ZZZZZZZZZZZZZZZ"); // stale bytes that a shorter text must clear
        r.surname.assign(row.text);
        EXPECT_EQ(r.surname.length, row.stored.size()) << row.name;
        EXPECT_EQ(QByteArray(r.surname.chars, 15), row.stored.leftJustified(15, '\0')) << row.name;
    }
    records::StudentRecord r{};
    r.sex.assign(u"něco jiné");
    r.fieldOfStudy.assign(u"Technické Lyceum");
    EXPECT_EQ(r.sex.length, 9); // both fill their fields exactly
    EXPECT_EQ(r.fieldOfStudy.text(), u"Technické Lyceum"_qs);
}

TEST_F(Records, AForeignLengthByteReadsAsTheCapacityNeverPastTheField)
{
    writeBytes(database, fixture("foreign.dt9"));
    QStringList lines;
    store.ListRecords(database, lines);
    EXPECT_EQ(lines, QStringList{u"ABCDEFGHIJKLMNO Eva"_qs});
    const auto &buffer = store.buffer();
    EXPECT_EQ(buffer.sex.text(), u"něco jiné"_qs);
    EXPECT_EQ(buffer.schoolClass.text(), u"12345"_qs);
    EXPECT_EQ(buffer.fieldOfStudy.text(), u""_qs);
}

TEST_F(Records, ListingGivesListLinesInFileOrder)
{
    struct Row {
        const char *name;
        QByteArray file;
        QStringList lines;
    } rows[] = {
        {"empty file", {}, {}},
        {"70 bytes hold one record", record(novak, u"Jan"_qs) + "\x01\x02\x03\x04", {u"Novák Jan"_qs}},
        {"three records",
         record(novak, u"Jan"_qs) + record(u"Dvořák"_qs, u"Petr"_qs) + record(u"Malá"_qs, u"Eva"_qs),
         {u"Novák Jan"_qs, u"Dvořák Petr"_qs, u"Malá Eva"_qs}},
        {"empty surname", record({}, u"Jan"_qs), {u" Jan"_qs}},
    };
    for (const auto &row : rows) {
        writeBytes(database, row.file);
        QStringList lines{u"kept"_qs};
        store.ListRecords(database, lines);
        EXPECT_EQ(lines, QStringList{u"kept"_qs} + row.lines) << row.name;
        EXPECT_EQ(bytesOf(database), row.file) << row.name;
    }
}

TEST_F(Records, AppendingOverwritesATrailingPartialRecord)
{
    const QByteArray first = record(novak, u"Jan"_qs, u"muž"_qs);
    writeBytes(database, first + "\xFF\xFF\xFF\xFF");
    store.buffer().surname.assign(u"Malá");
    store.AppendRecord(database);
    const QByteArray bytes = bytesOf(database);
    ASSERT_EQ(bytes.size(), 132);
    EXPECT_EQ(bytes.left(66), first);
    EXPECT_EQ(bytes.mid(66), record(u"Malá"_qs, {}));
}

TEST_F(Records, ReadingAndReplacingAddressRecordsByIndex)
{
    const QByteArray first = record(novak, u"Jan"_qs, u"muž"_qs, u"1.A"_qs, u"Strojírenství"_qs, 1);
    const QByteArray second = record(u"Malá"_qs, u"Eva"_qs, u"žena"_qs, u"2.B"_qs, u"Elektrotechnika"_qs, 1);
    const QByteArray third = record(u"Dvořák"_qs, u"Petr"_qs, u"něco jiné"_qs, u"3.C"_qs, u"Strojírenství"_qs, 0);
    writeBytes(database, first + second + third);

    store.ReadRecordAt(database, 1);
    EXPECT_EQ(store.buffer().listLine(), u"Malá Eva"_qs);
    EXPECT_EQ(store.buffer().fieldOfStudy.text(), u"Elektrotechnika"_qs);

    store.ReplaceRecordAt(database, 1, u"Velkomoravskáováxxxx"_qs, u"Eva"_qs, u"4.A"_qs, u"Informační technologie"_qs);
    EXPECT_EQ(bytesOf(database),
              first + record(u"Velkomoravskáov"_qs, u"Eva"_qs, u"žena"_qs, u"4.A"_qs, u"Informační techn"_qs, 1) +
                  third);
    QStringList lines;
    store.ListRecords(database, lines);
    EXPECT_EQ(lines.at(1), u"Velkomoravskáov Eva"_qs);
}

TEST_F(Records, AnIndexOutsideTheFileFailsAndWritesNothing)
{
    const QByteArray file = record(novak, u"Jan"_qs, u"muž"_qs) + "\x01\x02\x03\x04";
    writeBytes(database, file);
    store.ReadRecordAt(database, 0);
    struct Row {
        const char *name;
        std::function<void()> operation;
        int code;
    } rows[] = {
        {"read past the end", [&] { store.ReadRecordAt(database, 2); }, 100},
        {"read the partial record", [&] { store.ReadRecordAt(database, 1); }, 100},
        {"read at -1", [&] { store.ReadRecordAt(database, -1); }, 131},
        {"replace past the end", [&] { store.ReplaceRecordAt(database, 1, u"X"_qs, {}, {}, {}); }, 100},
        {"replace at -1", [&] { store.ReplaceRecordAt(database, -1, u"X"_qs, {}, {}, {}); }, 131},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(codeOf(row.operation), row.code) << row.name;
        EXPECT_EQ(bytesOf(database), file) << row.name;
        EXPECT_EQ(store.buffer().listLine(), u"Novák Jan"_qs) << row.name;
    }
    EXPECT_EQ(platform::EInOutError(100).text(), u"Read beyond end of file"_qs);
}

TEST_F(Records, RemovalTakesEveryRecordWithTheLineAndKeepsTheOrder)
{
    const QByteArray jan = record(novak, u"Jan"_qs, u"muž"_qs, u"1.A"_qs);
    const QByteArray lowerJan = record(novak, u"jan"_qs, u"muž"_qs, u"1.B"_qs);
    const QByteArray petr = record(u"Dvořák"_qs, u"Petr"_qs, u"muž"_qs, u"2.A"_qs);
    writeBytes(database, jan + lowerJan + jan + petr + "\x01\x02\x03\x04");
    ::chmod(QFile::encodeName(database).constData(), 0640);

    store.RemoveRecordsByLine(database, u"Novák Jan"_qs);
    EXPECT_EQ(bytesOf(database), lowerJan + petr);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("data.tmp"))));
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(database).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    store.RemoveRecordsByLine(database, u"Nikdo"_qs);
    EXPECT_EQ(bytesOf(database), lowerJan + petr);
}

TEST_F(Records, RemovalFromADatabaseNamedLikeItsTemporaryFileRefusesAndKeepsIt)
{
    const QString named = path(QStringLiteral("data.tmp"));
    const QByteArray file = record(novak, u"Jan"_qs) + record(u"Malá"_qs, u"Eva"_qs);
    writeBytes(named, file);
    const QString link = path(QStringLiteral("odkaz.dt9"));
    ASSERT_TRUE(QFile::link(named, link));
    for (const QString &database : {named, link}) {
        EXPECT_EQ(codeOf([&] { store.RemoveRecordsByLine(database, u"Novák Jan"_qs); }), 5);
        EXPECT_EQ(bytesOf(named), file);
    }
}

TEST_F(Records, SentencesAreAppendedWithALineBreak)
{
    const QString sentences = path(QStringLiteral("vety.txt"));
    store.AppendSentence(sentences, u"Jan je žák.\r\n"_qs);
    EXPECT_EQ(bytesOf(sentences), QByteArray("Jan je \x9E\xE1k.\r\n\r\n"));
    store.AppendSentence(sentences, u"Eva.\r\n"_qs);
    EXPECT_EQ(bytesOf(sentences), QByteArray("Jan je \x9E\xE1k.\r\n\r\nEva.\r\n\r\n"));
}

TEST_F(Records, FailuresFromTheFileSystemCarryTheirCodesAndChangeNothing)
{
    const QString missing = path(QStringLiteral("chybi.dt9"));
    const QString noFolder = path(QStringLiteral("chybi/zaci.dt9"));
    const QString aFolder = path(QStringLiteral("slozka"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("slozka")));
    QStringList lines;
    struct Row {
        const char *name;
        std::function<void()> operation;
        int code;
    } rows[] = {
        {"list a missing file", [&] { store.ListRecords(missing, lines); }, 2},
        {"read a missing file", [&] { store.ReadRecordAt(missing, 0); }, 2},
        {"replace in a missing file", [&] { store.ReplaceRecordAt(missing, 0, {}, {}, {}, {}); }, 2},
        {"remove from a missing file", [&] { store.RemoveRecordsByLine(missing, u" "_qs); }, 2},
        {"list in a missing folder", [&] { store.ListRecords(noFolder, lines); }, 3},
        {"append in a missing folder", [&] { store.AppendRecord(noFolder); }, 3},
        {"sentence in a missing folder", [&] { store.AppendSentence(noFolder, u"x"_qs); }, 3},
        {"list a folder", [&] { store.ListRecords(aFolder, lines); }, 5},
        {"append to a folder", [&] { store.AppendRecord(aFolder); }, 5},
        {"sentence to a folder", [&] { store.AppendSentence(aFolder, u"x"_qs); }, 5},
        {"remove from a folder", [&] { store.RemoveRecordsByLine(aFolder, u" "_qs); }, 5},
    };
    for (const auto &row : rows)
        EXPECT_EQ(codeOf(row.operation), row.code) << row.name;
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{u"slozka"_qs});
    EXPECT_TRUE(QDir(aFolder).isEmpty());
}

TEST_F(Records, AReadOnlyFileOrFolderDeniesAccess)
{
    RUN_ISOLATED(Isolation::Nobody);
    // Here permission bits count: a read-only database cannot even be listed.
    const QString readOnly = path(QStringLiteral("jen_cteni.dt9"));
    const QByteArray file = record(novak, u"Jan"_qs);
    writeBytes(readOnly, file);
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
    const QString lockedFolder = path(QStringLiteral("zamcena"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("zamcena")));
    const QString inLocked = lockedFolder + u"/zaci.dt9"_qs;
    writeBytes(inLocked, file);
    ASSERT_EQ(::chmod(QFile::encodeName(lockedFolder).constData(), 0555), 0);
    const auto unlock = qScopeGuard([&] { ::chmod(QFile::encodeName(lockedFolder).constData(), 0755); });

    QStringList lines;
    struct Row {
        const char *name;
        std::function<void()> operation;
        int code;
    } rows[] = {
        {"list a read-only file", [&] { store.ListRecords(readOnly, lines); }, 5},
        {"append to a read-only file", [&] { store.AppendRecord(readOnly); }, 5},
        {"replace in a read-only file", [&] { store.ReplaceRecordAt(readOnly, 0, {}, {}, {}, {}); }, 5},
        {"sentence to a read-only file", [&] { store.AppendSentence(readOnly, u"x"_qs); }, 5},
        {"new file in a read-only folder", [&] { store.AppendRecord(lockedFolder + u"/novy.dt9"_qs); }, 5},
        {"remove needs data.tmp in a read-only folder", [&] { store.RemoveRecordsByLine(inLocked, u"Novák Jan"_qs); },
         5},
    };
    for (const auto &row : rows)
        EXPECT_EQ(codeOf(row.operation), row.code) << row.name;
    EXPECT_EQ(bytesOf(readOnly), file);
    EXPECT_EQ(bytesOf(inLocked), file);
    EXPECT_EQ(QDir(lockedFolder).entryList(QDir::Files), QStringList{u"zaci.dt9"_qs});
}

TEST_F(Records, AReadOnlyFileSystemDeniesAccess)
{
    RUN_ISOLATED(Isolation::MountNamespace);
    const QByteArray file = record(novak, u"Jan"_qs);
    writeBytes(database, file);
    ASSERT_TRUE(testing_support::bindMount(folder.path(), folder.path(), true)) << strerror(errno);
    const auto unmount = qScopeGuard([&] { testing_support::unmount(folder.path()); });
    QStringList lines;
    EXPECT_EQ(codeOf([&] { store.ListRecords(database, lines); }), 5);
    EXPECT_EQ(codeOf([&] { store.AppendRecord(path(u"novy.dt9"_qs)); }), 5);
    EXPECT_EQ(bytesOf(database), file);
}

TEST_F(Records, AFailedRenameLeavesTheDatabaseAsItWas)
{
    RUN_ISOLATED(Isolation::MountNamespace);
    // A mount point can be neither renamed nor renamed over, while the database
    // beside it can still be deleted: a removal that deleted the database
    // before the rename would lose it here.
    const QByteArray file = record(novak, u"Jan"_qs) + record(u"Malá"_qs, u"Eva"_qs);
    struct Row {
        const char *name;
        const char *mounted;
        bool temporaryRemoved;
    } rows[] = {
        {"the database is a mount point", "zaci.dt9", true},
        {"data.tmp is a mount point", "data.tmp", false},
    };
    for (const auto &row : rows) {
        QTemporaryDir place;
        const QString database = place.filePath(u"zaci.dt9"_qs), temporary = place.filePath(u"data.tmp"_qs);
        writeBytes(database, file);
        const QString mountPoint = place.filePath(QString::fromLatin1(row.mounted));
        writeBytes(mountPoint, file);
        ASSERT_TRUE(testing_support::bindMount(mountPoint, mountPoint, false)) << strerror(errno);
        const auto unmount = qScopeGuard([&] { testing_support::unmount(mountPoint); });

        const int code = codeOf([&] { store.RemoveRecordsByLine(database, u"Novák Jan"_qs); });
        EXPECT_EQ(code, platform::inOutCode(EBUSY, database)) << row.name;
        EXPECT_EQ(bytesOf(database), file) << row.name;
        if (row.temporaryRemoved) {
            EXPECT_FALSE(QFile::exists(temporary)) << row.name;
        }
    }
}

TEST_F(Records, ADiskFullDuringRemovalLeavesTheDatabaseAsItWasAndNoTemporaryFile)
{
    RUN_ISOLATED(Isolation::MountNamespace);
    // Two pages of records on a three-page file system: the copy runs out of room half way.
    const QString small = path(QStringLiteral("maly"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("maly")));
    ASSERT_TRUE(testing_support::mountTmpfs(small, "size=12k")) << strerror(errno);
    const auto unmount = qScopeGuard([&] { testing_support::unmount(small); });
    const QString full = small + u"/zaci.dt9"_qs;
    QByteArray file;
    for (int i = 0; i < 120; ++i)
        file += record(u"Žák"_qs + QString::number(i), u"Jan"_qs);
    writeBytes(full, file);

    EXPECT_EQ(codeOf([&] { store.RemoveRecordsByLine(full, u"Nikdo"_qs); }), 101);
    EXPECT_EQ(bytesOf(full), file);
    EXPECT_FALSE(QFile::exists(small + u"/data.tmp"_qs));
}

} // namespace
