/*
 * Exercises RecordStore on real files: appending, listing, reading, replacing and removing 66-byte
 * student records, and appending sentences to a text file. Expected bytes are laid out by a helper
 * that does not use StudentRecord, so an error in the structure cannot hide in its own test. The
 * store keeps one record buffer across calls, and several tests depend on what an earlier call
 * left in it. Failures are compared by their EInOutError code. The later tests make writes fail or
 * kill the process, by mounts, size limits, injected faults and signals, and require the file to
 * hold either its old or its new content.
 */
#include "platform/cp1250.h"
#include "platform/failure.h"
#include "records/student_record.h"
#include "support/fault_loop.h"
#include "support/file_bytes.h"
#include "support/isolated_run.h"
#include "support/qt_print.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using records::RecordStore;
using testing_support::bytesOf;
using testing_support::entriesOf;
using testing_support::Isolation;
using testing_support::writeBytes;
namespace faults = platform::os::faults;

namespace {

// A file that cannot be opened is reported under its name and then reads as empty, so the byte
// comparison in the calling test fails as well.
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
    // A record takes 66 bytes: each text has a length byte in front, giving 16 + 16 + 10 + 6 + 17,
    // and one boarding byte ends it. The surname thus starts at offset 0, the first name at 16,
    // the sex at 32, the class at 42, the field of study at 48, and boarding is at 65.
    QByteArray bytes;
    // "Novák" in a field of 15 becomes the byte 5, five text bytes and ten zeros. The length
    // counts the stored bytes and not the padding.
    const auto field = [&](const QString &text, int capacity) {
        // The cut is made after encoding. Windows-1250 uses one byte per character, so it cannot
        // split one.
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

// Copies the lines out in order, so that a whole listing can be compared at once and a failure
// prints every line.
QStringList linesOf(const records::ListedRecords &listed)
{
    QStringList lines;
    for (qsizetype i = 0; i < listed.count(); ++i)
        lines.append(listed.line(i));
    return lines;
}

// The code an operation fails with, or 0 when it succeeds.
int codeOf(const std::function<void()> &operation)
{
    // Only EInOutError is turned into a code; any other exception leaves this function and fails
    // the test.
    try {
        operation();
    } catch (const platform::EInOutError &failure) {
        EXPECT_EQ(failure.kind(), "EInOutError");
        // The text has to follow from the code alone, which is checked here for every failure that
        // passes through.
        EXPECT_EQ(failure.text(), platform::EInOutError::textForCode(failure.code()));
        return failure.code();
    }
    return 0;
}

// Runs `body` in a forked child; its exit status, or 128 + the signal that killed it.
int inChild(const std::function<int()> &body)
{
    // Output still waiting in the stdio buffers would be copied into the child and could be
    // printed twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    // The child leaves through _exit, so it neither returns into the test nor runs exit handlers
    // and destructors that belong to the parent. An exit status has eight bits, which is enough
    // for the codes used here.
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    // A signal can interrupt the wait; without the retry the status would be read before the child
    // has ended.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// GoogleTest builds a new fixture object for each test, so every test starts with a fresh store
// and buffer. The database path is only a name until a test writes to it.
class Records : public testing_support::TempFolderTest {
protected:
    QString database = folder.filePath(QStringLiteral("zaci.dt9"));
    RecordStore store;
};

// The expected bytes come from a stored file, so this test depends neither on the structure nor on
// the record helper. The database does not exist beforehand, and the append creates it.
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

// The buffer is part of the store's behaviour: zero-filled at first, then holding whatever the
// last operation or assignment put there.
TEST_F(Records, TheBufferStartsZeroFilledAndKeepsWhatNobodySet)
{
    store.AppendRecord(database);
    EXPECT_EQ(bytesOf(database), QByteArray(66, '\0'));

    // A save after a listing, with no sex chosen, stores the sex of the last record listed.
    const QString other = path(QStringLiteral("jiny.dt9"));
    writeBytes(other, record(novak, u"Jan"_qs, u"muž"_qs, {}, {}, 1) + record(u"Malá"_qs, u"Eva"_qs, u"žena"_qs));
    records::ListedRecords listed;
    store.ListRecords(other, listed);
    // Sex, class and field of study are deliberately left alone here.
    store.buffer().surname.assign(u"Dvořák");
    store.buffer().firstName.assign(u"Petr");
    store.buffer().boarding = 1;
    store.AppendRecord(database);
    // The first 66 bytes are the zero record from above. In the second record "žena" comes from
    // Eva, the last record listed, while the names and the boarding byte are the ones just
    // assigned.
    EXPECT_EQ(bytesOf(database).mid(66), record(u"Dvořák"_qs, u"Petr"_qs, u"žena"_qs, {}, {}, 1));
}

// A field stores at most its capacity in encoded bytes, writes "?" for a character the code page
// lacks, and fills the rest with zeros.
TEST(StudentRecordFields, TextsAreEncodedCutToCapacityAndZeroFilled)
{
    struct Row {
        const char *name;
        QString text;
        // The first text is cut after its fifteenth character, "č". An emoji takes two UTF-16
        // units but yields one "?", so sixteen of them fill the fifteen bytes and the last is
        // dropped.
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
        // The surname is filled to its capacity first, so a leftover Z shows if assigning a
        // shorter text writes only its own bytes.
        r.surname.assign(u"ZZZZZZZZZZZZZZZ"); // stale bytes that a shorter text must clear
        r.surname.assign(row.text);
        EXPECT_EQ(r.surname.length, row.stored.size()) << row.name;
        // All fifteen bytes are compared, not just the ones the length byte covers.
        EXPECT_EQ(QByteArray(r.surname.chars, 15), row.stored.leftJustified(15, '\0')) << row.name;
    }
    records::StudentRecord r{};
    r.sex.assign(u"něco jiné");
    r.fieldOfStudy.assign(u"Technické Lyceum");
    EXPECT_EQ(r.sex.length, 9); // both fill their fields exactly
    EXPECT_EQ(r.fieldOfStudy.text(), u"Technické Lyceum"_qs);
}

// A length byte larger than its field must be limited to the capacity; taken literally, it would
// run into the next field.
TEST_F(Records, AForeignLengthByteReadsAsTheCapacityNeverPastTheField)
{
    writeBytes(database, fixture("foreign.dt9"));
    records::ListedRecords listed;
    store.ListRecords(database, listed);
    EXPECT_EQ(linesOf(listed), QStringList{u"ABCDEFGHIJKLMNO Eva"_qs});
    // The file's record is still in the buffer after the listing, so its other fields can be
    // checked there without reading it again.
    const auto &buffer = store.buffer();
    EXPECT_EQ(buffer.sex.text(), u"něco jiné"_qs);
    EXPECT_EQ(buffer.schoolClass.text(), u"12345"_qs);
    EXPECT_EQ(buffer.fieldOfStudy.text(), u""_qs);
}

// Listing appends to the lines already present and does not replace them. A line is the surname, a
// space and the first name, even when the surname is empty.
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
        records::ListedRecords listed;
        // A first listing puts one line in place, and each row's lines must come after it. The
        // empty file must leave just that line.
        writeBytes(database, record(u"Dřív"_qs, u"Listovaný"_qs));
        store.ListRecords(database, listed);
        writeBytes(database, row.file);
        store.ListRecords(database, listed);
        EXPECT_EQ(linesOf(listed), QStringList{u"Dřív Listovaný"_qs} + row.lines) << row.name;
        // Listing must not change the file, not even cut off the four extra bytes of the 70-byte
        // row.
        EXPECT_EQ(bytesOf(database), row.file) << row.name;
    }
}

// Runs the same removals on a plain QStringList and compares the whole listing after each one, so
// a line that is lost, moved or damaged shows up at the step that caused it.
TEST_F(Records, AListingKeepsEveryLineWhereverLinesAreRemoved)
{
    // Lines of every length, in several groups of 64.
    QByteArray file;
    QStringList lines;
    for (int i = 0; i < 300; ++i) {
        // The surname has 0 to 15 letters, repeating every 16 records: record 17 gives "Ž 17" and
        // record 16 gives " 16".
        const QString surname = QString(i % 16, u'Ž'), firstName = QString::number(i);
        file += record(surname, firstName);
        lines.append(surname + u' ' + firstName);
    }
    writeBytes(database, file);
    records::ListedRecords listed;
    store.ListRecords(database, listed);
    EXPECT_EQ(linesOf(listed), lines);
    // The positions lie on and beside multiples of 64. Five removals leave 295 lines, so 294 is
    // then the last one, and a second removal at 64 ends the series with 293 lines.
    for (const int at : {64, 0, 63, 127, 200, 294, 64}) {
        listed.removeAt(at);
        lines.removeAt(at);
        ASSERT_EQ(linesOf(listed), lines) << "after removing line " << at;
    }
    // Down to the last group's first line and past it.
    while (listed.count() > 255) {
        listed.removeAt(listed.count() - 1);
        lines.removeLast();
        ASSERT_EQ(linesOf(listed), lines) << "down to " << lines.size() << " lines";
    }
}

// The new record goes to the next multiple of 66 and not to the end of the file. Appended after
// the four stray bytes, it and all later records would be out of step.
TEST_F(Records, AppendingOverwritesATrailingPartialRecord)
{
    const QByteArray first = record(novak, u"Jan"_qs, u"muž"_qs);
    writeBytes(database, first + "\xFF\xFF\xFF\xFF");
    store.buffer().surname.assign(u"Malá");
    store.AppendRecord(database);
    const QByteArray bytes = bytesOf(database);
    // Two whole records make 132 bytes; appending at the end would give 136.
    ASSERT_EQ(bytes.size(), 132);
    EXPECT_EQ(bytes.left(66), first);
    EXPECT_EQ(bytes.mid(66), record(u"Malá"_qs, {}));
}

// Indexes count from 0, so index 1 is Eva's record in the middle, and both neighbours show whether
// the offset is right.
TEST_F(Records, ReadingAndReplacingAddressRecordsByIndex)
{
    const QByteArray first = record(novak, u"Jan"_qs, u"muž"_qs, u"1.A"_qs, u"Strojírenství"_qs, 1);
    const QByteArray second = record(u"Malá"_qs, u"Eva"_qs, u"žena"_qs, u"2.B"_qs, u"Elektrotechnika"_qs, 1);
    const QByteArray third = record(u"Dvořák"_qs, u"Petr"_qs, u"něco jiné"_qs, u"3.C"_qs, u"Strojírenství"_qs, 0);
    writeBytes(database, first + second + third);

    // Reading puts the record into the store's buffer, and that is where the result is found.
    store.ReadRecordAt(database, 1);
    EXPECT_EQ(store.buffer().listLine(), u"Malá Eva"_qs);
    EXPECT_EQ(store.buffer().fieldOfStudy.text(), u"Elektrotechnika"_qs);

    // The call gives the four texts and neither sex nor boarding. Those keep "žena" and 1, while
    // the surname is cut to 15 characters and the field of study to 16.
    store.ReplaceRecordAt(database, 1, u"Velkomoravskáováxxxx"_qs, u"Eva"_qs, u"4.A"_qs, u"Informační technologie"_qs);
    EXPECT_EQ(bytesOf(database),
              first + record(u"Velkomoravskáov"_qs, u"Eva"_qs, u"žena"_qs, u"4.A"_qs, u"Informační techn"_qs, 1) +
                  third);
    records::ListedRecords listed;
    store.ListRecords(database, listed);
    EXPECT_EQ(listed.line(1), u"Velkomoravskáov Eva"_qs);
}

// Covers indexes past the end, inside the trailing partial record and below zero. In each case
// neither the file nor the buffer may change.
TEST_F(Records, AnIndexOutsideTheFileFailsAndWritesNothing)
{
    // The file has 70 bytes: index 0 is a whole record and index 1 has just four bytes.
    const QByteArray file = record(novak, u"Jan"_qs, u"muž"_qs) + "\x01\x02\x03\x04";
    writeBytes(database, file);
    // Loads a known record, so that the loop can tell whether a failed call touched the buffer.
    store.ReadRecordAt(database, 0);
    struct Row {
        const char *name;
        std::function<void()> operation;
        // A record that is not completely there gives 100, whether reading or replacing; a
        // negative index gives 131.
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
        // The failed replacements offered the surname "X", which must not have reached the buffer
        // either.
        EXPECT_EQ(store.buffer().listLine(), u"Novák Jan"_qs) << row.name;
    }
    EXPECT_EQ(platform::EInOutError(100).text(), u"Read beyond end of file"_qs);
}

// A record goes when its whole list line equals the given one, with upper and lower case kept
// apart. The records left keep their order and bytes.
TEST_F(Records, RemovalTakesEveryRecordWithTheLineAndKeepsTheOrder)
{
    // The records of Jan and jan differ in the case of one letter and in the class, so the
    // survivor can be recognised by its bytes.
    const QByteArray jan = record(novak, u"Jan"_qs, u"muž"_qs, u"1.A"_qs);
    const QByteArray lowerJan = record(novak, u"jan"_qs, u"muž"_qs, u"1.B"_qs);
    const QByteArray petr = record(u"Dvořák"_qs, u"Petr"_qs, u"muž"_qs, u"2.A"_qs);
    // Lines that only begin like "Novák Jan", or that it begins with.
    const QByteArray alike = record(novak, {}) + record(novak, u"Janek"_qs) + record(novak, u"Jan Petr"_qs) +
                             record(u"Novák Jan"_qs, {}) + record(u"Nov"_qs, u"ák"_qs);
    writeBytes(database, jan + lowerJan + alike + jan + petr + "\x01\x02\x03\x04");
    ::chmod(QFile::encodeName(database).constData(), 0640);

    store.RemoveRecordsByLine(database, u"Novák Jan"_qs);
    // Both copies of Jan are gone, and so are the four trailing bytes, which are not a whole
    // record.
    EXPECT_EQ(bytesOf(database), lowerJan + alike + petr);
    // The work file used for the removal must not stay in the folder.
    EXPECT_EQ(entriesOf(folder.path()), QStringList{u"zaci.dt9"_qs});
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(database).constData(), &info), 0);
    // The rewritten file keeps the permission bits set above and does not take the defaults of a
    // new file.
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    // A line that matches nothing is no failure and leaves the contents the same.
    store.RemoveRecordsByLine(database, u"Nikdo"_qs);
    EXPECT_EQ(bytesOf(database), lowerJan + alike + petr);
}

// Each row arranges the folder differently, removes one record, and then checks the records, the
// file outside the folder and the list of entries.
TEST_F(Records, RemovalLeavesEveryOtherFileBesideTheDatabaseAlone)
{
    // The name "data.tmp" is the user's to keep: a file, a link to a file of
    // theirs elsewhere, or the database itself, under that name or through a link.
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(u"dulezite.txt"_qs), named = path(u"data.tmp"_qs);
    const QByteArray kept = "do not touch";
    const QByteArray jan = record(novak, u"Jan"_qs), eva = record(u"Malá"_qs, u"Eva"_qs);
    struct Row {
        const char *name;
        QString database, holder; // the path the removal is given, the file that holds the records
        std::function<void()> arrange, check;
    } rows[] = {
        {"a link named data.tmp", database, database, [&] { ASSERT_TRUE(QFile::link(victim, named)); },
         [&] { EXPECT_EQ(QFileInfo(named).symLinkTarget(), victim); }},
        {"a file named data.tmp", database, database, [&] { writeBytes(named, kept); },
         [&] { EXPECT_EQ(bytesOf(named), kept); }},
        {"the database named data.tmp", named, named, [] {}, [] {}},
        {"a link to the database named data.tmp", path(u"odkaz.dt9"_qs), named,
         [&] { ASSERT_TRUE(QFile::link(named, path(u"odkaz.dt9"_qs))); },
         [&] { EXPECT_EQ(QFileInfo(path(u"odkaz.dt9"_qs)).symLinkTarget(), named); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::emptyFolder(folder.path());
        writeBytes(victim, kept);
        // The records are written to the holder and not to the path given to the removal. In the
        // last row that path is a link which arrange creates only afterwards.
        writeBytes(row.holder, jan + eva);
        row.arrange();
        // Taken after arrange, so the row's own link or file counts as present and a leftover work
        // file would show as a difference.
        const QStringList before = entriesOf(folder.path());

        store.RemoveRecordsByLine(row.database, u"Novák Jan"_qs);
        // For the link, the change must arrive in the file it points to, and the row's check makes
        // sure that the link itself is still there.
        EXPECT_EQ(bytesOf(row.holder), eva);
        EXPECT_EQ(bytesOf(victim), kept);
        EXPECT_EQ(entriesOf(folder.path()), before);
        row.check();
    }
}

// The text brings its own line break and the store adds one more, so an empty line separates the
// sentences. The first append also creates the file.
TEST_F(Records, SentencesAreAppendedWithALineBreak)
{
    const QString sentences = path(QStringLiteral("vety.txt"));
    store.AppendSentence(sentences, u"Jan je žák.\r\n"_qs);
    EXPECT_EQ(bytesOf(sentences), QByteArray("Jan je \x9E\xE1k.\r\n\r\n"));
    store.AppendSentence(sentences, u"Eva.\r\n"_qs);
    EXPECT_EQ(bytesOf(sentences), QByteArray("Jan je \x9E\xE1k.\r\n\r\nEva.\r\n\r\n"));
}

// A missing file gives 2, a missing folder 3, and a folder in place of a file 5. Appending to a
// missing file is not among the rows, because it creates the file.
TEST_F(Records, FailuresFromTheFileSystemCarryTheirCodesAndChangeNothing)
{
    const QString missing = path(QStringLiteral("chybi.dt9"));
    const QString noFolder = path(QStringLiteral("chybi/zaci.dt9"));
    const QString aFolder = path(QStringLiteral("slozka"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("slozka")));
    records::ListedRecords listed;
    struct Row {
        const char *name;
        std::function<void()> operation;
        int code;
    } rows[] = {
        {"list a missing file", [&] { store.ListRecords(missing, listed); }, 2},
        {"read a missing file", [&] { store.ReadRecordAt(missing, 0); }, 2},
        {"replace in a missing file", [&] { store.ReplaceRecordAt(missing, 0, {}, {}, {}, {}); }, 2},
        {"remove from a missing file", [&] { store.RemoveRecordsByLine(missing, u" "_qs); }, 2},
        {"list in a missing folder", [&] { store.ListRecords(noFolder, listed); }, 3},
        {"append in a missing folder", [&] { store.AppendRecord(noFolder); }, 3},
        {"sentence in a missing folder", [&] { store.AppendSentence(noFolder, u"x"_qs); }, 3},
        {"list a folder", [&] { store.ListRecords(aFolder, listed); }, 5},
        {"append to a folder", [&] { store.AppendRecord(aFolder); }, 5},
        {"sentence to a folder", [&] { store.AppendSentence(aFolder, u"x"_qs); }, 5},
        {"remove from a folder", [&] { store.RemoveRecordsByLine(aFolder, u" "_qs); }, 5},
    };
    for (const auto &row : rows)
        EXPECT_EQ(codeOf(row.operation), row.code) << row.name;
    EXPECT_EQ(listed.count(), 0);
    // No failed call may have created "chybi.dt9" or the missing folder on its way.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{u"slozka"_qs});
    EXPECT_TRUE(QDir(aFolder).isEmpty());
}

// A denied access is reported as 5, for a protected file as well as for a protected folder.
TEST_F(Records, AReadOnlyFileOrFolderDeniesAccess)
{
    // Root passes over permission bits, so the test needs to run as a user without such rights.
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
    // The folder is locked only after its file has been written, because nothing can be created in
    // it from here on.
    ASSERT_EQ(::chmod(QFile::encodeName(lockedFolder).constData(), 0555), 0);
    // Write permission is given back at every exit, a failed ASSERT included; otherwise the file
    // inside could not be deleted with the temporary folder.
    const auto unlock = qScopeGuard([&] { ::chmod(QFile::encodeName(lockedFolder).constData(), 0755); });

    records::ListedRecords listed;
    struct Row {
        const char *name;
        std::function<void()> operation;
        int code;
    } rows[] = {
        {"list a read-only file", [&] { store.ListRecords(readOnly, listed); }, 5},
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

// Here the file system refuses, although the permission bits would allow writing.
TEST_F(Records, AReadOnlyFileSystemDeniesAccess)
{
    RUN_ISOLATED(Isolation::MountNamespace);
    const QByteArray file = record(novak, u"Jan"_qs);
    // The file must be written before the folder is mounted read-only over itself.
    writeBytes(database, file);
    ASSERT_TRUE(testing_support::bindMount(folder.path(), folder.path(), true)) << strerror(errno);
    const auto unmount = qScopeGuard([&] { testing_support::unmount(folder.path()); });
    records::ListedRecords listed;
    // Listing changes nothing, yet it is refused like the append.
    EXPECT_EQ(codeOf([&] { store.ListRecords(database, listed); }), 5);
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
    writeBytes(database, file);
    // The database is mounted over itself, after it was written, which makes it a mount point
    // without changing its contents.
    ASSERT_TRUE(testing_support::bindMount(database, database, false)) << strerror(errno);
    const auto unmount = qScopeGuard([&] { testing_support::unmount(database); });

    // The system reports EBUSY for the rename. The expected code is computed from that by the same
    // function the program has for such errors.
    EXPECT_EQ(codeOf([&] { store.RemoveRecordsByLine(database, u"Novák Jan"_qs); }),
              platform::inOutCode(EBUSY, database));
    EXPECT_EQ(bytesOf(database), file);
    // The finished copy has to be deleted when it cannot take the place of the database.
    EXPECT_EQ(entriesOf(folder.path()), QStringList{u"zaci.dt9"_qs});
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
    // 120 records of 66 bytes are 7920 bytes, just under two pages of 4096. One page of the three
    // is left, while the copy needs two.
    QByteArray file;
    for (int i = 0; i < 120; ++i)
        file += record(u"Žák"_qs + QString::number(i), u"Jan"_qs);
    writeBytes(full, file);

    // "Nikdo" matches no record, so the copy would be as long as the original and is certain to
    // run out of room. A full disk has the code 101.
    EXPECT_EQ(codeOf([&] { store.RemoveRecordsByLine(full, u"Nikdo"_qs); }), 101);
    EXPECT_EQ(bytesOf(full), file);
    EXPECT_EQ(entriesOf(small), QStringList{u"zaci.dt9"_qs});
}

// Every operation must recognise that the path is no regular file before it reads or writes.
// Otherwise the test would hang and not just fail.
TEST_F(Records, APipeOrDeviceInPlaceOfTheDatabaseIsDeniedWithoutWaiting)
{
    // Opening a named pipe would wait for a writer, and /dev/zero has no end.
    const QString pipe = path(u"roura.dt9"_qs), zero = path(u"nuly.dt9"_qs);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0) << strerror(errno);
    ASSERT_TRUE(QFile::link(u"/dev/zero"_qs, zero));
    // Four operations run on each path, the pipe itself and a link to the device, and each must
    // return 5 at once.
    for (const QString &file : {pipe, zero}) {
        records::ListedRecords listed;
        EXPECT_EQ(codeOf([&] { store.ListRecords(file, listed); }), 5) << file.toStdString();
        EXPECT_EQ(codeOf([&] { store.AppendRecord(file); }), 5) << file.toStdString();
        EXPECT_EQ(codeOf([&] { store.RemoveRecordsByLine(file, u" "_qs); }), 5) << file.toStdString();
        EXPECT_EQ(codeOf([&] { store.AppendSentence(file, u"x"_qs); }), 5) << file.toStdString();
        EXPECT_EQ(listed.count(), 0);
    }
    // Both entries are still there, so the removal did not replace them with a regular file.
    EXPECT_EQ(entriesOf(folder.path()), (QStringList{u"nuly.dt9"_qs, u"roura.dt9"_qs}));
}

// Each operation runs in a child under a limit of 20000 bytes. It must report 101 and take back
// whatever part was already written.
TEST_F(Records, AFileSizeLimitIsADiskFullThatKeepsTheFileAsItWas)
{
    // As under "prlimit --fsize=20000": the first write past the limit raises
    // SIGXFSZ, which would kill the program, and then fails with EFBIG.
    QByteArray thousand;
    for (int i = 0; i < 1000; ++i)
        thousand += record(u"Žák"_qs + QString::number(i), u"Jan"_qs);
    // 303 records fit under the limit with two bytes to spare. The next one would end at 20064, so
    // a part of it could be written before the failure.
    const QByteArray nearLimit = thousand.left(303 * 66); // 19 998 bytes: the next record crosses it
    const QString sentences = path(u"vety.txt"_qs);
    // The sentence takes 23 bytes and the added line break 2, so the file would grow from 19990 to
    // 20015 bytes.
    const QByteArray text = QByteArray(19990, 'x');
    struct Row {
        const char *name;
        QString file;
        QByteArray old;
        std::function<void()> operation;
    } rows[] = {
        {"a removal copying 66 000 bytes", database, thousand,
         [&] { store.RemoveRecordsByLine(database, u"Nikdo"_qs); }},
        {"an append across the limit", database, nearLimit, [&] { store.AppendRecord(database); }},
        {"a sentence across the limit", sentences, text,
         [&] { store.AppendSentence(sentences, u"Jan je žák třídy 4.B.\r\n"_qs); }},
    };
    for (const auto &row : rows) {
        // The folder is made anew for every row, so that the check of its entries sees one file.
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        writeBytes(row.file, row.old);
        // The limit applies to a whole process and a lowered hard limit cannot normally be raised
        // again, so it is set in a child and the test itself stays unlimited.
        const int status = inChild([&] {
            const rlimit limit{20000, 20000};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            return codeOf(row.operation);
        });
        // The child's exit status is the code the operation failed with. A child killed by the
        // signal would give a value above 128.
        EXPECT_EQ(status, 101) << row.name << " (128 + " << SIGXFSZ << " is SIGXFSZ)";
        EXPECT_EQ(bytesOf(row.file), row.old) << row.name;
        EXPECT_EQ(entriesOf(folder.path()), QStringList{QFileInfo(row.file).fileName()}) << row.name;
    }
}

// A replacement overwrites the record in place, so a write that stops half way has to be followed
// by one that puts the old bytes back.
TEST_F(Records, ACorrectionCutShortPutsTheOldRecordBack)
{
    // The write stores the new surname and first name, then the disk fails:
    // the old class and field of study must not stay under the new names.
    const QByteArray jan = record(novak, u"Jan"_qs, u"muž"_qs, u"1.A"_qs, u"Strojírenství"_qs, 1);
    writeBytes(database, jan);
    faults::shortWrite(1, EIO);
    const int code = codeOf([&] { store.ReplaceRecordAt(database, 0, u"Malá"_qs, u"Eva"_qs, u"2.B"_qs, u"Jiný"_qs); });
    // Read before the reset and checked below, because the test would prove nothing if the fault
    // had not happened.
    const bool cut = faults::fired();
    faults::reset();
    EXPECT_TRUE(cut);
    EXPECT_EQ(code, 101);
    // The new names were already in the file when the write failed; the old record must be there
    // again as a whole.
    EXPECT_EQ(bytesOf(database), jan);
}

// Returning from the call has to mean that the data reached the disk, so the order of the system
// calls is checked and not only the contents.
TEST_F(Records, ACorrectionIsOnTheDiskBeforeItIsReportedDone)
{
    writeBytes(database, record(novak, u"Jan"_qs) + record(u"Malá"_qs, u"Eva"_qs));
    faults::record();
    store.ReplaceRecordAt(database, 1, u"Malá"_qs, u"Eva"_qs, u"4.A"_qs, u"Strojírenství"_qs);
    // Other logged calls are left out, since only the order of these three matters.
    std::vector<std::string> calls;
    for (const faults::Entry &entry : faults::log())
        if (entry.call == faults::Call::Write || entry.call == faults::Call::Fsync || entry.call == faults::Call::Close)
            calls.push_back(faults::nameOf(entry.call));
    faults::reset();
    // The record goes out in one write, and fsync comes before close, while the descriptor is
    // still open and a failure can still be reported.
    EXPECT_EQ(calls, (std::vector<std::string>{"write", "fsync", "close"}));
}

TEST_F(Records, ACorrectionWhoseOldRecordCannotBePutBackIsADiskFull)
{
    // Every write fails, the one putting the old record back too.
    const QByteArray old = record(novak, u"Jan"_qs) + record(u"Malá"_qs, u"Eva"_qs);
    // Either error must come back as 101, although one is an input/output error and the other a
    // full disk.
    for (const int error : {EIO, ENOSPC}) {
        writeBytes(database, old);
        faults::failEvery(faults::Call::Write, 1, error);
        const int code =
            codeOf([&] { store.ReplaceRecordAt(database, 1, u"Malá"_qs, u"Eva"_qs, u"4.A"_qs, u"Jiný"_qs); });
        // The faults are switched off before anything else is written, or the next round could not
        // prepare its file.
        faults::reset();
        EXPECT_EQ(code, 101) << std::strerror(error);
        // As no write got through at all, the old contents are still complete.
        EXPECT_EQ(bytesOf(database), old) << std::strerror(error);
    }
}

// Runs each operation again and again with faults injected in the ways faultModes() lists. A
// reported failure must leave the old file, and a reported success the new one.
TEST_F(Records, EveryInjectedFaultLeavesTheFileOldAndReportedOrNewAndDone)
{
    const QByteArray jan = record(novak, u"Jan"_qs, u"muž"_qs, u"1.A"_qs, u"Strojírenství"_qs, 1);
    const QByteArray eva = record(u"Malá"_qs, u"Eva"_qs, u"žena"_qs, u"2.B"_qs, u"Elektrotechnika"_qs, 0);
    const QByteArray corrected = record(u"Malá"_qs, u"Eva"_qs, u"žena"_qs, u"4.A"_qs, u"Strojírenství"_qs, 0);
    const QByteArray partial = "\x01\x02\x03\x04";
    const QString sentences = path(u"vety.txt"_qs);
    const auto append = [&] {
        // The whole buffer is set from 66 prepared bytes each time, because earlier runs and other
        // operations leave their own data in it.
        std::memcpy(&store.buffer(), eva.constData(), 66);
        store.AppendRecord(database);
    };
    const auto sentence = [&] { store.AppendSentence(sentences, u"Eva je žákyně.\r\n"_qs); };
    const QByteArray said = "Eva je \x9E\xE1kyn\xEC.\r\n\r\n";
    struct Row {
        const char *name;
        QString file;
        // An empty optional is a file that does not exist yet, which is a different start from an
        // empty file.
        std::optional<QByteArray> old; // none: no file before
        std::function<void()> operation;
        // The complete contents after success. Partial bytes at the end are gone in both the
        // append and the removal rows.
        QByteArray fresh;
    } rows[] = {
        {"append after a partial record", database, jan + partial, append, jan + eva},
        {"append creating the database", database, std::nullopt, append, eva},
        {"correction", database, jan + eva,
         [&] { store.ReplaceRecordAt(database, 1, u"Malá"_qs, u"Eva"_qs, u"4.A"_qs, u"Strojírenství"_qs); },
         jan + corrected},
        {"removal", database, jan + eva + jan + partial, [&] { store.RemoveRecordsByLine(database, u"Novák Jan"_qs); },
         eva},
        {"removal copying the records after it", database, eva + jan + eva + eva,
         [&] { store.RemoveRecordsByLine(database, u"Novák Jan"_qs); }, eva + eva + eva},
        {"sentence after others", sentences, QByteArray("Jan.\r\n\r\n"), sentence, "Jan.\r\n\r\n" + said},
        {"sentence creating the file", sentences, std::nullopt, sentence, said},
    };
    for (const auto &row : rows) {
        const QString name = QFileInfo(row.file).fileName();
        for (const testing_support::FaultMode &mode : testing_support::faultModes()) {
            const std::string what = std::string(row.name) + ", " + mode.name;
            // The loop gets three functions: the first rebuilds the starting state, the second is
            // the operation, and the third checks the result of a run.
            const int runs = testing_support::runFaultLoop(
                mode,
                [&] {
                    testing_support::emptyFolder(folder.path());
                    if (row.old)
                        writeBytes(row.file, *row.old);
                },
                row.operation,
                [&](const testing_support::FaultRun &run) {
                    const QByteArray now = bytesOf(row.file);
                    // The same marker is used for a file that should not exist, so a missing file
                    // compares equal to a missing file.
                    const QByteArray old = row.old.value_or("<missing>");
                    EXPECT_TRUE(now == old || now == row.fresh) << what << ", " << run.label();
                    // A missing file must mean an empty folder, and otherwise the file stands
                    // alone: a work file may not remain even after a fault.
                    EXPECT_EQ(entriesOf(folder.path()), now == "<missing>" ? QStringList{} : QStringList{name})
                        << what << ", " << run.label();
                    // A reported failure means nothing changed: retrying it must not add a record twice.
                    if (run.failure) {
                        EXPECT_EQ(run.failure->kind, u"EInOutError"_qs) << what << ", " << run.label();
                        // Either the general code for a failed write or the one belonging to the
                        // injected error is accepted.
                        EXPECT_TRUE(run.failure->code == 101 ||
                                    run.failure->code == platform::inOutCode(mode.error, {}))
                            << what << ", " << run.label() << ": code " << run.failure->code;
                        EXPECT_EQ(now, old) << what << ", " << run.label() << ": reported";
                    } else {
                        // An operation that returns normally must have done its work in full, even
                        // if a fault occurred on the way.
                        EXPECT_EQ(now, row.fresh) << what << ", " << run.label() << ": reported done";
                    }
                });
            // One run alone could be the undisturbed one, which would say nothing about faults.
            EXPECT_GE(runs, 2) << what;
        }
    }
}

// A killed process cannot clean up or put anything back, so the file has to be whole at every
// moment. Both operations are tried 150 times each.
TEST_F(Records, AKillAtAnyMomentOfARemovalOrCorrectionLeavesTheDatabaseOldOrNew)
{
    // Many children, each killed with SIGKILL at a random moment of one
    // operation: before it started, in the middle or after it finished.
    QByteArray old;
    // Every third record is "Novák Jan": the removal takes 1000 of the 3000 records and shrinks
    // the file from 198000 to 132000 bytes.
    for (int i = 0; i < 3000; ++i)
        old += i % 3 == 0 ? record(novak, u"Jan"_qs) : record(u"Žák"_qs + QString::number(i), u"Eva"_qs);
    QByteArray removed, corrected = old;
    for (int i = 0; i < 3000; ++i)
        if (i % 3 != 0)
            removed += old.mid(i * 66, 66);
    // Record 1500 is one of the "Novák Jan" records. Its sex was empty and stays so, since a
    // replacement does not set it.
    corrected.replace(1500 * 66, 66, record(u"Opravený"_qs, u"Petr"_qs, {}, u"4.A"_qs, u"Strojírenství"_qs));
    struct Row {
        const char *name;
        std::function<void()> operation;
        QByteArray fresh;
    } rows[] = {
        {"removal", [&] { store.RemoveRecordsByLine(database, u"Novák Jan"_qs); }, removed},
        {"correction",
         [&] { store.ReplaceRecordAt(database, 1500, u"Opravený"_qs, u"Petr"_qs, u"4.A"_qs, u"Strojírenství"_qs); },
         corrected},
    };
    // The fixed seed repeats the same random choices, though the scheduling still decides where a
    // kill really lands.
    std::mt19937 random(20261224);
    for (const auto &row : rows) {
        // How long one run takes from the fork, so that the kills spread over it.
        writeBytes(database, old);
        const auto start = std::chrono::steady_clock::now();
        // This run is not killed. It gives the time span and also proves that the operation
        // succeeds and produces the expected contents.
        ASSERT_EQ(inChild([&] { return codeOf(row.operation); }), 0) << row.name;
        const auto span =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        ASSERT_EQ(bytesOf(database), row.fresh) << row.name;
        // Index 0 counts the attempts that left the old contents and index 1 those that left the
        // new ones.
        int outcomes[2] = {0, 0};
        for (int attempt = 0; attempt < 150; ++attempt) {
            writeBytes(database, old);
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            if (pid == 0)
                ::_exit(codeOf(row.operation));
            // The delay goes up to five quarters of the measured time, so some kills come before
            // the work begins and some after it is finished.
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<long>(0, span.count() * 5 / 4)(random)));
            ::kill(pid, SIGKILL);
            int status = 0;
            // The child must have ended before the file is read; the kill alone does not wait for
            // that.
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            const QByteArray now = bytesOf(database);
            ASSERT_TRUE(now == old || now == row.fresh)
                << row.name << ", attempt " << attempt << ": " << now.size() << " bytes, neither old nor new";
            // The comparison gives 0 or 1 and serves as the index.
            ++outcomes[now == row.fresh];
            // A killed removal leaves its temporary file behind; only the database counts.
            for (const QString &entry : entriesOf(folder.path()))
                if (entry != u"zaci.dt9"_qs)
                    QFile::remove(path(entry));
        }
        // The split between old and new depends on the machine's speed, so it is noted in the test
        // report and not checked.
        RecordProperty(std::string(row.name) + "_old_new",
                       std::to_string(outcomes[0]) + "/" + std::to_string(outcomes[1]));
    }
}

} // namespace
