// The profile rules on bytes alone: what a reader gets and what an edit
// leaves, row by row, for every kind of line break.
#include "platform/ini_text.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <QString>

#include <optional>
#include <string>
#include <vector>

using platform::IniText;

namespace {

// Passes the size explicitly, because construction from a bare pointer would stop at the first NUL
// and cut the rows with binary bytes.
QByteArray bytesOf(const std::string &text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

// The same text with every "\n" turned into the given line break.
QByteArray withLineBreaks(const std::string &text, const QByteArray &lineBreak)
{
    // Rows are written with "\n" alone, so one replacement is enough; a "\r\n" in the source text
    // would come out with a doubled "\r".
    QByteArray bytes = bytesOf(text);
    bytes.replace('\n', lineBreak);
    return bytes;
}

// Makes line breaks visible in failure messages. The cast to uchar keeps a byte such as 0xff at
// U+00FF; as a signed char it would be negative and turn into another character.
QString printable(const QByteArray &bytes)
{
    QString out;
    for (char c : bytes)
        out += c == '\r' ? QStringLiteral("\\r") : c == '\n' ? QStringLiteral("\\n") : QString(QChar(uchar(c)));
    return out;
}

// As the settings file gives it: the file system's bytes of the value, or "<default>".
QString valueOf(const IniText &text, const char *section, const char *key)
{
    // An empty optional means that the key was not found, which differs from a key with an empty
    // value. The marker keeps the two apart in the table.
    const std::optional<QByteArray> value = text.value(section, key);
    return value ? QString::fromUtf8(*value) : QStringLiteral("<default>");
}

} // namespace

TEST(IniText, ReadsByTheProfileRulesWithAnyLineBreak)
{
    using namespace std::string_literals;
    // Several rows fix how far a rule goes. Of ""Anime"" only the outer pair is removed, leaving
    // "Anime" with one pair; a lone quote has no partner and stays. With repeated sections the
    // search takes them in file order and stops at the first that holds the key, so a first [Skin]
    // without def lets a later one answer.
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
        {"two double quotes read as empty", "[Skin]\ndef=\"\"\n", "Skin", "def", ""},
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
    // Each row runs three times and has to give the same value, so a rule cannot depend on one
    // kind of line break.
    for (const QByteArray &lineBreak : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        for (const Row &row : rows) {
            const IniText text(withLineBreaks(row.text, lineBreak));
            EXPECT_EQ(valueOf(text, row.section, row.key), row.expected)
                << row.name << " with line break " << printable(lineBreak).toStdString();
        }
    }
}

TEST(IniText, ReadsAtMost2047BytesOfAValueEvenFromAMebibyteLine)
{
    const QByteArray huge(1 << 20, 'x');
    // The three keys surround the limit: a value of 1,048,576 bytes is cut to its first 2047, one
    // of exactly 2047 stays whole, and the key after them is still found, so cutting a value does
    // not move the start of the next line.
    const IniText text("[Skin]\r\nbig=" + huge + "\r\nexact=" + QByteArray(2047, 'y') + "\r\nafter=ok\r\n");
    EXPECT_EQ(text.value("Skin", "big"), QByteArray(2047, 'x'));
    EXPECT_EQ(text.value("Skin", "exact"), QByteArray(2047, 'y'));
    EXPECT_EQ(text.value("Skin", "after"), "ok");
}

TEST(IniText, EditsChangeOnlyTheirOwnLines)
{
    // One call of withValue. A row may list several, and each works on the text left by the one
    // before.
    struct Write {
        const char *section, *key, *value;
    };
    struct Row {
        const char *name;
        std::string before;
        std::vector<Write> writes;
        std::string after;
    };
    using namespace std::string_literals;
    // Longer than the 2047 bytes a read returns. The row using it shows that the limit applies to
    // reading and that an edit elsewhere keeps the full line.
    const std::string mebibyte(1 << 20, 'm');
    // A line that is written ends in "\r\n" whatever the file uses, while untouched lines keep
    // their own break; so "def=A\r" followed by "x=1\r" becomes "def=B\r\n" and "x=1\r". A last
    // line without a break gets one even if the edit was elsewhere. A new key goes behind the last
    // key of its section, or right after the header if there is none.
    const Row rows[] = {
        {"an empty text; sections and keys in the order first written",
         "",
         {{"Skin", "defi1", "/s/Skins/Anime/main.ico"},
          {"Skin", "defi3", "/s/Skins/Anime/icon.ico"},
          {"Skin", "def", "Anime"},
          {"egg", "egg1", "1"}},
         "[Skin]\r\ndefi1=/s/Skins/Anime/main.ico\r\ndefi3=/s/Skins/Anime/"
         "icon.ico\r\ndef=Anime\r\n[egg]\r\negg1=1\r\n"},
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
        // Starts from the row's text and is replaced by each result, so every write parses the
        // text anew, as separate edits of a file would.
        QByteArray text = bytesOf(row.before);
        for (const Write &write : row.writes)
            text = IniText(text).withValue(write.section, write.key, write.value);
        // Both sides go through printable, so a difference in line breaks alone can be read in the
        // message.
        EXPECT_EQ(printable(text), printable(bytesOf(row.after))) << row.name;
    }
}

TEST(IniText, FindsSectionsByNameAmongThousands)
{
    QByteArray text;
    for (int i = 0; i < 10000; ++i)
        text += "[Section" + QByteArray::number(i) + "]\r\nkey=" + QByteArray::number(i) + "\r\nother=x\r\n";
    // Repeats a name from the middle in other letter case and holds a key the first one lacks, so
    // finding it takes both the case rule and the search through later sections.
    text += "[SECTION5000]\r\nlate=1\r\n";
    const IniText index(text);
    EXPECT_EQ(index.value("section0", "KEY"), "0");
    EXPECT_EQ(index.value("Section9999", "key"), "9999");
    EXPECT_EQ(index.value("section5000", "late"), "1") << "a later section of the same name";
    // The loop ends at 9999, so this name is one past the last; the next line asks for a missing
    // key in a section that does exist.
    EXPECT_EQ(index.value("Section10000", "key"), std::nullopt);
    EXPECT_EQ(index.value("Section5000", "missing"), std::nullopt);

    const QByteArray edited = index.withValue("section5000", "new", "2");
    // The replacement changes text itself, which is why it comes after all lookups. It is
    // case-sensitive and the pattern includes the brackets, so it matches the first section only
    // and not [SECTION5000].
    EXPECT_EQ(edited, text.replace("[Section5000]\r\nkey=5000\r\nother=x\r\n",
                                   "[Section5000]\r\nkey=5000\r\nother=x\r\nnew=2\r\n"))
        << "a new key goes to the first section of its name";
}

TEST(IniSections, PiecesOfAnySizeFindTheHeadersOfTheWholeText)
{
    using platform::IniSections;
    struct Header {
        // Offsets in bytes: at is where the "[" stands, end is one past the section's last byte.
        qsizetype at, end;
        bool operator==(const Header &) const = default;
    };
    const auto headersOf = [](const IniSections &sections) {
        std::vector<Header> headers;
        for (std::size_t i = 0; i < sections.count(); ++i)
            headers.push_back({sections.header(i), sections.end(i)});
        return headers;
    };
    // Headers at the very start, after blanks, after each kind of line break,
    // without "]" and on the last line; "[" that begins no line.
    const QByteArray text = "[First]\r\na=[x]\r\n \t[ Second ]\n;[no]\rb=1\r[Third\r\n"
                            "x [no]\n\n[first]\r\n[Last]";
    // The reference run is told the size of the text and gets it in one piece; the runs below do
    // without the size.
    IniSections whole(text.size());
    whole.add(text.constData(), text.size());
    // Comes after the last add, because only then is it known that no further header follows and
    // that the last section ends with the text.
    whole.finish();
    // Worked through for the first section: "[First]\r\n" takes 9 bytes and "a=[x]\r\n" 7, which
    // makes 16. Two blanks follow, so the next "[" is at 18. That is both the end of the first
    // section and the start of the second: blanks before a header belong to the section above, and
    // the ranges leave no gap.
    const std::vector<Header> expected{{0, 18}, {18, 39}, {39, 55}, {55, 64}, {64, 70}};
    ASSERT_EQ(headersOf(whole), expected);
    // The numbers are positions in the list of headers, in file order: 0 is [First] and 3 is
    // [first].
    EXPECT_EQ(whole.alike("FIRST"), (std::vector<std::size_t>{0, 3}));
    EXPECT_EQ(whole.alike("second"), std::vector<std::size_t>{1});
    // Both "[no]" follow other characters on their line, one a ";" and one an "x", so neither
    // opens a section.
    EXPECT_EQ(whole.alike("no"), std::vector<std::size_t>{});

    // Tries every size from a single byte to the whole text. Size 1 separates each "\r" from its
    // "\n" and spreads every name over several calls, so the state kept between calls has to carry
    // all of it.
    for (qsizetype pieceSize = 1; pieceSize <= text.size(); ++pieceSize) {
        IniSections pieces;
        for (qsizetype at = 0; at < text.size(); at += pieceSize)
            pieces.add(text.constData() + at, std::min(pieceSize, text.size() - at));
        pieces.finish();
        EXPECT_EQ(headersOf(pieces), expected) << "pieces of " << pieceSize;
        EXPECT_EQ(pieces.alike("first"), whole.alike("first")) << "pieces of " << pieceSize;
        // This header has no "]", so its name ends at the line break, which may arrive in a later
        // piece.
        EXPECT_EQ(pieces.alike("Third"), whole.alike("Third")) << "pieces of " << pieceSize;
    }
}
