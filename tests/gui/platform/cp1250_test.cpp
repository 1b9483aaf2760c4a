/*
 * Checks the CP1250 conversion from three sides: against the C library's iconv, by a round trip of
 * the 256 byte values, and on chosen texts with their bytes written out. The round trip alone
 * would also pass with a table that is wrong the same way in both directions, so the other two
 * tests pin down the actual characters.
 */
#include "platform/cp1250.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <iconv.h>

using platform::fromCp1250;
using platform::toCp1250;

namespace {

QByteArray allBytes()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    return bytes;
}

TEST(Cp1250, EveryByteDecodesAsTheSystemConverterDecodesIt)
{
    iconv_t converter = iconv_open("UTF-32LE", "CP1250");
    if (converter == iconv_t(-1))
        GTEST_SKIP() << "the C library has no CP1250 converter to compare with";
    // One byte must become one QChar, otherwise indexing decoded by the byte value below would
    // compare the wrong pairs.
    const QString decoded = fromCp1250(allBytes());
    ASSERT_EQ(decoded.size(), 256);
    for (int b = 0; b < 256; ++b) {
        char in = char(b);
        char32_t out = 0;
        char *inPtr = &in, *outPtr = reinterpret_cast<char *>(&out);
        size_t inLeft = 1, outLeft = sizeof out;
        // A call with null buffers puts the converter back in its initial state, so a byte it
        // refused cannot affect the next one.
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1)) {
            // Unassigned in the code page: the control character of the same value.
            EXPECT_EQ(errno, EILSEQ) << b;
            EXPECT_EQ(decoded[b].unicode(), b) << b;
        } else {
            EXPECT_EQ(char32_t(decoded[b].unicode()), out) << "byte " << b;
        }
    }
    iconv_close(converter);
}

// This holds for unassigned bytes too, because they decode to control characters of the same
// value, which encode back to the same byte.
TEST(Cp1250, AnyBytesSurviveADecodeAndEncode)
{
    EXPECT_EQ(toCp1250(fromCp1250(allBytes())), allBytes());
}

TEST(Cp1250, EncodesCzechAndMarksWhatItCannotHold)
{
    // Some byte strings are split because a hex escape takes in each hex digit that follows:
    // "\xE1" written directly before "belsk" would swallow the b and the e.
    struct Row {
        const char *name;
        QString text;
        QByteArray bytes;
    } rows[] = {
        {"Czech letters", u"Příliš žluťoučký kůň úpěl ďábelské ódy"_qs,
         "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xFAp\xECl \xEF\xE1"
         "belsk\xE9 \xF3"
         "dy"},
        {"capitals", u"ŘÍŠĚČŽŮŤĎŇ"_qs, "\xD8\xCD\x8A\xCC\xC8\x8E\xD9\x8D\xCF\xD2"},
        {"options the pages store", u"něco jiné|Technické Lyceum"_qs,
         "n\xEC"
         "co jin\xE9|Technick\xE9 Lyceum"},
        {"punctuation of the code page", u"„€“–…"_qs, "\x84\x80\x93\x96\x85"},
        {"outside the code page", u"Ω日ñ"_qs, "???"},
        {"a character outside the basic plane is one question mark", u"a😀b"_qs, "a?b"},
        {"a lone surrogate", QString(QChar(0xD800)) + u'x', "?x"},
        {"empty", u""_qs, ""},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(toCp1250(row.text), row.bytes) << row.name;
        // A question mark stands for a lost character, so such rows cannot be decoded back to
        // their text.
        if (!row.bytes.contains('?')) {
            EXPECT_EQ(fromCp1250(row.bytes), row.text) << row.name;
        }
    }
}

} // namespace
