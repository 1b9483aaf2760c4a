// The stages as plain functions, at block sizes down to one byte, so that
// every line break, CR and end-of-text byte also falls on a block boundary.
#include "filetools/text_stages.h"
#include "platform/block_file.h"
#include "platform/failure.h"
#include "platform/os_calls.h"
#include "support/file_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

using filetools::CharacterCounts;
using filetools::TextPlace;
using testing_support::bytesOf;
using testing_support::writeBytes;

namespace {

// With blocks of 2, "x\r\ny" is read as "x\r" and "\ny", so the break is split between two reads.
// With blocks of 1 every break is. The last entry is the stages' own size.
const std::size_t blockSizes[] = {1, 2, 3, 7, 64, filetools::stageBlockSize};

// A stage passes the bytes done and the total, and goes on as long as the answer is true.
// Answering false stops it, as AStoppedStageLeavesNoResult shows.
bool keepGoing(qint64, qint64)
{
    return true;
}

class Stages : public testing_support::TempFolderTest {
protected:
    QString source() const { return path("source.txt"); }
    QString target() const { return path("temp.ds9"); }

    // Goes through a real file, so that the reader cuts the bytes into blocks. value() relies on
    // there being a result, which holds because keepGoing never stops the count.
    CharacterCounts count(const QByteArray &bytes, std::optional<char> searched, std::size_t block)
    {
        writeBytes(source(), bytes);
        platform::BlockReader reader;
        reader.open(source());
        return filetools::countCharacters(reader, searched, keepGoing, block).value();
    }
};

TEST_F(Stages, CountingClassifiesEveryByteAtEveryBlockSize)
{
    // 0x1A is left out because it would end the text after the first 26 bytes. Of the other 255,
    // only the 95 printable ASCII characters count: 26 + 26 + 10 + 33. The searched 0xE8 is found
    // although it belongs to no class.
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        if (b != 0x1A)
            everyByte.append(char(b));
    const struct Row {
        const char *name;
        QByteArray bytes;
        // Without a searched character the count is 0 here, while the page shows an empty field.
        std::optional<char> searched;
        // In the row with 40 repeats each class is 40 times its single count, so upper is 26 * 40
        // = 1040. The further set of bytes behind 0x1A adds nothing.
        CharacterCounts counts; // upper, lower, digits, special, all, searched
    } rows[] = {
        {"eight bytes", "AZaz09 !", std::nullopt, {2, 2, 2, 2, 8, 0}},
        {"every byte but 0x1A", everyByte, char(0xE8), {26, 26, 10, 33, 95, 1}},
        {"line break counts nowhere", "ab\r\nC", '\n', {1, 2, 0, 0, 3, 1}},
        {"case matters", "aAa", 'a', {1, 2, 0, 0, 3, 2}},
        {"the text ends at 0x1A",
         "ab\x1A"
         "CD",
         'C',
         {0, 2, 0, 0, 2, 0}},
        {"empty", "", 'a', {}},
        // Long enough that the packed sums are emptied many times on the way.
        {"many", QByteArray(100000, 'x') + QByteArray(70000, '#'), 'x', {0, 100000, 0, 70000, 170000, 100000}},
        {"every class in every lane, then 0x1A late in a round",
         everyByte.repeated(40) + "\x1A" + everyByte,
         char(0xE8),
         {26 * 40, 26 * 40, 10 * 40, 33 * 40, 95 * 40, 40}},
        {"0x1A deep in a long text",
         QByteArray(20000, 'x') + "\x1A" + QByteArray(300, 'A'),
         'x',
         {0, 20000, 0, 0, 20000, 20000}},
    };
    for (const Row &row : rows) {
        for (const std::size_t block : blockSizes) {
            SCOPED_TRACE(std::string(row.name) + ", block " + std::to_string(block));
            EXPECT_EQ(count(row.bytes, row.searched, block), row.counts);
        }
        // Each way of counting that this processor can run, not only the one the stage takes.
        for (const auto way : {filetools::CountingWay::Compares, filetools::CountingWay::TableLookup})
            if (filetools::canCount(way)) {
                // countBytes takes all the bytes at once, without a reader or blocks, and must
                // agree with the stage. canCount is asked first because not every processor can
                // run each way.
                EXPECT_EQ(filetools::countBytes(row.bytes, row.searched, way), row.counts)
                    << row.name << (way == filetools::CountingWay::Compares ? ", by compares" : ", by table");
            }
    }
}

TEST_F(Stages, ReplaceAndAddTextGiveTheSameBytesAtEveryBlockSize)
{
    struct Row {
        const char *name;
        QByteArray source;
        // Both stages take different settings. Binding these beforehand leaves one common form, so
        // a single loop can run every row.
        std::function<bool(const QString &, const QString &, std::size_t)> stage;
        QByteArray result;
    };
    auto replace = [](std::optional<char> find, QByteArray by) {
        // Captures by copy, because the returned function is called long after find and by have
        // gone out of scope.
        return [=](const QString &from, const QString &to, std::size_t block) {
            return filetools::replaceCharacter(from, to, find, by, keepGoing, block).has_value();
        };
    };
    auto add = [](QByteArray text, TextPlace place) {
        return [=](const QString &from, const QString &to, std::size_t block) {
            return filetools::addTextToLines(from, to, text, place, keepGoing, block).has_value();
        };
    };
    // The lone CR row shows what counts as a line. In "a\rb\r\n\r" the CRs vanish, but the last
    // one still opens a line, which comes out as "-\r\n". An empty source opens none and stays
    // empty.
    const Row rows[] = {
        {"banana to bonono", "banana\r\n", replace('a', "o"), "bonono\r\n"},
        {"deletion", "banana\r\n", replace('a', ""), "bnn\r\n"},
        {"several bytes for one", "a-a", replace('a', "<>"), "<>-<>"},
        {"case matters", "aAa", replace('A', "x"), "axa"},
        {"no find copies up to 0x1A",
         "a\rb\r\nc\x1A"
         "d",
         replace(std::nullopt, "x"), "a\rb\r\nc"},
        {"replace stops at 0x1A",
         "aa\x1A"
         "aa",
         replace('a', "o"), "oo"},
        {"prefix, no final break", "x\r\ny", add("> ", TextPlace::LineStart), "> x\r\n> y\r\n"},
        {"suffix, empty line too", "x\n\ny", add("!", TextPlace::LineEnd), "x!\r\n!\r\ny!\r\n"},
        {"empty source", "", add("!", TextPlace::LineEnd), ""},
        {"only a break", "\n", add("!", TextPlace::LineStart), "!\r\n"},
        {"lone CR dropped", "a\rb\r\n\r", add("-", TextPlace::LineEnd), "ab-\r\n-\r\n"},
        {"add-text stops at 0x1A",
         "a\nb\x1A"
         "c\n",
         add("", TextPlace::LineEnd), "a\r\nb\r\n"},
        {"empty text", "a\r\n\r\nb", add("", TextPlace::LineStart), "a\r\n\r\nb\r\n"},
    };
    for (const Row &row : rows)
        for (const std::size_t block : blockSizes) {
            SCOPED_TRACE(std::string(row.name) + ", block " + std::to_string(block));
            writeBytes(source(), row.source);
            ASSERT_TRUE(row.stage(source(), target(), block));
            EXPECT_EQ(bytesOf(target()), row.result);
            EXPECT_EQ(bytesOf(source()), row.source) << "the source is only read";
        }
}

TEST_F(Stages, AStoppedStageLeavesNoResult)
{
    writeBytes(source(), QByteArray(5000, 'a'));
    writeBytes(target(), "an earlier result");
    int asked = 0;
    // With 5000 bytes in blocks of 1000, the calls come at 0, 1000 and 2000 bytes done. The first
    // two answer true, the third false, so the stage stops partway.
    auto stopAtThird = [&asked](qint64 done, qint64 total) {
        EXPECT_EQ(total, 5000);
        EXPECT_EQ(done, qint64(asked) * 1000);
        return ++asked < 3;
    };
    EXPECT_FALSE(filetools::replaceCharacter(source(), target(), 'a', "b", stopAtThird, 1000));
    // The earlier result must be gone as well, or it could be taken for the result of the stopped
    // run.
    EXPECT_FALSE(QFile::exists(target()));
    // The lambda holds a reference to this counter and derives the expected progress from it, so
    // it has to start at 0 for each stage.
    asked = 0;
    EXPECT_FALSE(filetools::addTextToLines(source(), target(), "x", TextPlace::LineEnd, stopAtThird, 1000));
    EXPECT_FALSE(QFile::exists(target()));
    asked = 0;
    platform::BlockReader reader;
    reader.open(source());
    EXPECT_FALSE(filetools::countCharacters(reader, 'a', stopAtThird, 1000));
}

TEST_F(Stages, TheResultIsANewFileSoTheSourceMayBeItsOwnTarget)
{
    // The user may well pick the work file itself: it is read to its end
    // while the result goes to a new file under the same name.
    writeBytes(target(), "banana");
    // Blocks of 2 read "banana" in three steps, so writing starts before reading is over. Emptying
    // the target on opening would destroy text still to be read.
    ASSERT_TRUE(filetools::replaceCharacter(target(), target(), 'a', "o", keepGoing, 2));
    EXPECT_EQ(bytesOf(target()), "bonono");
}

TEST_F(Stages, FailuresCarryTheTextFileCodes)
{
    // Returns 0 when nothing is thrown, which matches none of the codes expected below.
    auto code = [](const std::function<void()> &stage) {
        try {
            stage();
        } catch (const platform::EInOutError &failure) {
            return failure.code();
        }
        return 0;
    };
    // The source exists, so the 3 in the last case can only come from the missing target folder.
    writeBytes(source(), "x");
    EXPECT_EQ(code([&] { filetools::replaceCharacter("", target(), 'a', "b", keepGoing); }), 6);
    EXPECT_EQ(code([&] { filetools::addTextToLines(path("chybi.txt"), target(), "", {}, keepGoing); }), 2);
    EXPECT_EQ(code([&] { filetools::replaceCharacter(folder.path(), target(), 'a', "b", keepGoing); }), 5);
    EXPECT_EQ(code([&] { filetools::replaceCharacter(source(), path("chybi/temp.ds9"), 'a', "b", keepGoing); }), 3);
}

} // namespace

namespace {

namespace faults = platform::os::faults;

// A close that fails may have lost what was written: the half-made result goes.
TEST_F(Stages, AWorkFileWhoseCloseFailsIsRemoved)
{
    writeBytes(source(), "banana\r\n");
    // The first run succeeds and only records its calls, to find the position of the target's
    // close. The second run must make the same calls in the same order for that position to fit.
    faults::record();
    ASSERT_TRUE(filetools::replaceCharacter(source(), target(), 'a', "o", keepGoing));
    const std::vector<faults::Entry> calls = faults::log();
    faults::reset();
    const auto close = std::find_if(calls.begin(), calls.end(), [&](const faults::Entry &entry) {
        return entry.call == faults::Call::Close && entry.path == QFile::encodeName(target()).toStdString();
    });
    ASSERT_NE(close, calls.end());

    // The list is indexed from 0 but failCall counts from 1, hence the added one.
    faults::failCall(int(close - calls.begin()) + 1, EIO);
    int code = 0;
    try {
        filetools::replaceCharacter(source(), target(), 'a', "o", keepGoing);
    } catch (const platform::EInOutError &failure) {
        code = failure.code();
    }
    // Proves that the chosen call was reached and did fail.
    EXPECT_TRUE(faults::fired());
    faults::reset();
    // An error number passed on this way is raised by 1000, so it cannot be mixed up with the
    // small codes such as 2, 3, 5 and 6.
    EXPECT_EQ(code, 1000 + EIO);
    // The good result of the first run had this same name, so neither it nor the half-made one may
    // remain.
    EXPECT_FALSE(QFile::exists(target()));
    EXPECT_EQ(bytesOf(source()), "banana\r\n");
}

} // namespace
