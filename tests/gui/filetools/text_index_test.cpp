// The text view's index on its own: lines, columns, and the readable text
// with its character offsets, on small texts with every kind of line break.
#include "filetools/text_index.h"

#include <QStringList>
#include <gtest/gtest.h>

using filetools::TextIndex;

namespace {

TextIndex indexOf(const QByteArray &bytes)
{
    TextIndex index;
    index.setBytes(bytes);
    return index;
}

// Reading through lineCount and lineText together lets one comparison catch both a wrong number of
// lines and a wrong text.
QStringList linesOf(const TextIndex &index)
{
    QStringList lines;
    for (qint64 i = 0; i < index.lineCount(); ++i)
        lines << index.lineText(i);
    return lines;
}

TEST(TextIndex, LinesAndTheReadableTextOfEveryKindOfBreak)
{
    const struct Row {
        const char *name;
        QByteArray bytes;
        QStringList lines;
        QString readable; // each break one "\n", control bytes as their pictures
        // Counted in columns, not characters: in "abcdefgh\tx" the letters fill columns 0 to 7,
        // the tab runs from 8 to 16 and the x makes it 17, though the line has 10 characters.
        qint64 widest;
    } rows[] = {
        {"empty", "", {}, "", 0},
        {"one line, no break", "abc", {"abc"}, "abc", 3},
        {"a final LF makes no line", "abc\n", {"abc"}, "abc\n", 3},
        {"CR LF is one break", "a\r\n\r\nb", {"a", "", "b"}, "a\n\nb", 1},
        {"a lone CR ends a line", "a\rb\r\r\n", {"a", "b", ""}, "a\nb\n\n", 1},
        {"tabs stop every 8 columns", "\tx\nabcdefgh\tx", {"\tx", "abcdefgh\tx"}, "\tx\nabcdefgh\tx", 17},
        {"control bytes",
         QByteArray("a\x01\x00\x1b", 4),
         {QString("a\x01") + QChar(0) + "\x1b"},
         u"a\u2401\u2400\u241b"_qs,
         4},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const TextIndex index = indexOf(row.bytes);
        EXPECT_EQ(linesOf(index), row.lines);
        EXPECT_EQ(index.widest(), row.widest);
        EXPECT_EQ(index.characterCount(), row.readable.size());
        EXPECT_EQ(index.readable(0, index.characterCount()), row.readable);
        // Every character and its byte offset lead to each other, and every range reads as the whole's part.
        for (qint64 c = 0; c <= index.characterCount(); ++c) {
            // The loop includes the end position. In "a\r\n\r\nb" characters 0 to 4 lie at bytes
            // 0, 1, 3, 5 and 6, so offsets cannot be taken for character numbers once a CR LF has
            // passed.
            EXPECT_EQ(index.characterOf(index.offsetOf(c)), c) << c;
            // Near the end c + 2 points past the text, and readable must then stop at the end just
            // as mid does.
            EXPECT_EQ(index.readable(c, c + 2), row.readable.mid(c, 2)) << c;
        }
    }
}

TEST(TextIndex, LinesFarFromAKeptOneAreFoundByOffsetAndCharacter)
{
    QByteArray bytes;
    for (int i = 0; i < 200; ++i)
        bytes += "line " + QByteArray::number(i) + (i % 2 ? "\r\n" : "\n");
    const TextIndex index = indexOf(bytes);
    ASSERT_EQ(index.lineCount(), 200);
    for (const qint64 line : {0, 63, 64, 65, 130, 199}) {
        SCOPED_TRACE(line);
        const TextIndex::Line found = index.lineAt(line);
        EXPECT_EQ(index.text(found), "line " + QString::number(line));
        EXPECT_EQ(index.lineOf(found.begin + 2), line);
        EXPECT_EQ(index.lineOf(found.end), line) << "a break belongs to its line";
        // One character fewer for each CR LF before the line (the odd lines end so).
        const qint64 character = found.begin - line / 2;
        EXPECT_EQ(index.characterOf(found.begin), character);
        // Three characters in is still inside the word "line", so the range has to be widened back
        // to the line's start and on past its break.
        const auto [from, to] = index.readableLine(character + 3);
        EXPECT_EQ(index.readable(from, to), "line " + QString::number(line) + "\n");
    }
    EXPECT_EQ(index.lineOf(bytes.size()), 199) << "the end of the text is in the last line";
}

TEST(TextIndex, ColumnsAndWhatTheScreenShows)
{
    const TextIndex index = indexOf("a\tb\x01\nabcdefg\tx");
    const TextIndex::Line first = index.lineAt(0), second = index.lineAt(1);
    // The a takes column 0 and the tab columns 1 to 7, so the b at offset 2 stands in column 8.
    EXPECT_EQ(index.columnOf(first, first.begin + 2), 8);
    EXPECT_EQ(index.columnOf(second, second.begin + 8), 8) << "a tab at column 7 goes one column on";
    // Column 3 is 2 away from the tab's start at column 1 and 5 away from its end at column 8;
    // column 6 below is 5 and 2 away.
    EXPECT_EQ(index.offsetAtColumn(first, 3), first.begin + 1) << "nearer to the tab's start";
    EXPECT_EQ(index.offsetAtColumn(first, 6), first.begin + 2) << "nearer to its end";
    EXPECT_EQ(index.shown(first, 0, 20), u"a       b\u2401"_qs);
    // Columns 3 to 6 all lie within the tab, so a window that cuts through it shows just its
    // spaces.
    EXPECT_EQ(index.shown(first, 3, 4), "    ");
    EXPECT_EQ(index.shown(first, 6, 4), u"  b\u2401"_qs);
    EXPECT_EQ(index.shown(second, 2, 3), "cde");
}

} // namespace
