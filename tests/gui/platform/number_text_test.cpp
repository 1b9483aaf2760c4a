/*
 * Checks the conversions between numbers and the text a user sees or types, in both directions.
 * Tables of rows cover the ordinary cases and the edges of each range, under a Czech or an English
 * locale where the decimal separator matters. Rejected input has to raise ConversionError with the
 * typed text in its message. The last test follows such an error through runHandler to the error
 * box.
 */
#include "platform/failure.h"
#include "platform/handler.h"
#include "platform/number_text.h"
#include "support/recording_services.h"
#include "support/typing.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform;

namespace {

using testing_support::LocaleScope;

// Czech writes a decimal comma and English a decimal point, so the same text can be valid under
// one and refused under the other.
const QLocale czech(QLocale::Czech, QLocale::Czechia);
const QLocale english(QLocale::English, QLocale::UnitedStates);

TEST(GeneralNumberText, FifteenDigitsRoundedAsTheUserWouldRound)
{
    // Values keep 15 significant digits and use plain notation from 0,00001 up to, but not
    // including, 1E15. Rounding comes before that choice: 999999999999999.5 rounds up to sixteen
    // digits and so prints as 1E15, while 0.000009999999999999999 rounds up into plain 0,00001. In
    // the tiny row the literal itself becomes the smallest extended value, about 3,645E-4951,
    // hence the digits.
    struct Row {
        const char *name;
        long double value;
        const char *text;
    } rows[] = {
        {"zero", 0.0L, "0"},
        {"negative zero", -0.0L, "0"},
        {"whole", 42.0L, "42"},
        {"negative fraction", -2.5L, "-2,5"},
        {"below one", 0.5L, "0,5"},
        {"a third", 1.0L / 3, "0,333333333333333"},
        {"two thirds round up", 2.0L / 3, "0,666666666666667"},
        {"a half away from zero, not to even", 100000000000000.5L, "100000000000001"},
        {"a negative half away from zero", -100000000000000.5L, "-100000000000001"},
        {"fifteen nines", 999999999999999.0L, "999999999999999"},
        {"rounding carries into a sixteenth digit", 999999999999999.5L, "1E15"},
        {"ten to the fifteenth", 1e15L, "1E15"},
        {"sixteen digits", 1234567890123456.0L, "1,23456789012346E15"},
        {"large", 1.5e20L, "1,5E20"},
        {"smallest fixed", 0.00001L, "0,00001"},
        {"just below the smallest fixed", 0.0000099L, "9,9E-6"},
        {"rounds up into fixed", 0.000009999999999999999L, "0,00001"},
        {"one millionth", 1e-6L, "1E-6"},
        {"negative exponent with a minus", -2.5e-10L, "-2,5E-10"},
        {"extended range", 1e4000L, "1E4000"},
        {"tiny extended", 3.6e-4951L, "3,64519953188247E-4951"},
        {"infinity", std::numeric_limits<long double>::infinity(), "INF"},
        {"negative infinity", -std::numeric_limits<long double>::infinity(), "-INF"},
        {"not a number", std::numeric_limits<long double>::quiet_NaN(), "NAN"},
    };
    // The separator is passed in, so these rows do not depend on the current locale.
    for (const auto &row : rows)
        EXPECT_EQ(generalNumberText(row.value, QStringLiteral(",")), row.text) << row.name;
}

TEST(GeneralNumberText, RoundsTheEighteenDigitValueNotTheBinaryOne)
{
    LocaleScope locale(czech);
    // 777777 + 665865,868607935 lies a hair below ...935 in binary; the
    // platform's 18 digits make it a half, which rounds up.
    const long double hypotenuse = std::sqrt(123456.0L * 123456 + 654321.0L * 654321);
    EXPECT_EQ(generalNumberText(hypotenuse), "665865,868607935");
    // The sum is 1443642,868607935, which has sixteen digits. Seven stand before the comma, so
    // eight may follow; the final 5 is a half and turns ...793 into ...794.
    EXPECT_EQ(generalNumberText(777777 + textToFloat(generalNumberText(hypotenuse))), "1443642,86860794");
}

TEST(GeneralNumberText, UsesTheLocalesSeparator)
{
    {
        // The inner block ends this scope before the English one begins, so the two never overlap.
        LocaleScope locale(czech);
        EXPECT_EQ(generalNumberText(2992.5L), "2992,5");
        EXPECT_EQ(generalNumberText(1.5e20L), "1,5E20");
    }
    LocaleScope locale(english);
    EXPECT_EQ(generalNumberText(2992.5L), "2992.5");
}

TEST(WholeNumberText, PlainDigitsWithAHyphenMinus)
{
    EXPECT_EQ(wholeNumberText(-1099999998), "-1099999998");
    EXPECT_EQ(wholeNumberText(1999999998), "1999999998");
    EXPECT_EQ(wholeNumberText(0), "0");
}

TEST(TextToInteger, AcceptsLeadingBlanksASignAndDecimalDigits)
{
    // The smallest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
    struct Row {
        const char *text;
        int value;
    } rows[] = {
        {"0", 0},
        {"  42", 42},
        {"+7", 7},
        {"-99999999", -99999999},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const auto &row : rows)
        EXPECT_EQ(textToInteger(QString::fromUtf8(row.text)), row.value) << row.text;
}

TEST(TextToInteger, FailsOnAnythingElse)
{
    // Blanks are accepted in front only, so "12 " fails although "  42" passes. The two ten-digit
    // rows lie one beyond either end of int, and the last row has digits that are not ASCII.
    const char *texts[] = {"",    " ",   "abc",        "-",           "+",           "1 2",  "12 ", "1,5", "1.5",
                           "- 1", "+-1", "2147483648", "-2147483649", "99999999999", "0x10", "$10", "1e3", "١٢"};
    for (const char *text : texts) {
        const QString typed = QString::fromUtf8(text);
        try {
            textToInteger(typed);
            // Reached only if no exception was thrown, so accepted input counts as a failure.
            ADD_FAILURE() << "accepted " << text;
        } catch (const ConversionError &error) {
            EXPECT_EQ(error.text(), QStringLiteral("'%1' is not a valid integer value").arg(typed));
        }
    }
}

TEST(TextToFloat, ReadsTheLocalesNotation)
{
    LocaleScope locale(czech);
    // Either side of the comma may be empty, though not both. An exponent too small for the type
    // gives zero, as in "1E-99999", whereas one too large, "1E5000", is refused in the next test.
    struct Row {
        const char *text;
        long double value;
    } rows[] = {
        {"0", 0.0L},       {"20000", 20000.0L}, {"-1,5", -1.5L},     {"+2,25", 2.25L},
        {",5", 0.5L},      {"5,", 5.0L},        {"1,5E20", 1.5e20L}, {"1e-6", 1e-6L},
        {"2E+3", 2000.0L}, {"1E4000", 1e4000L}, {"1E-99999", 0.0L},
    };
    for (const auto &row : rows)
        EXPECT_EQ(textToFloat(QString::fromUtf8(row.text)), row.value) << row.text;
    // Correctly rounded to extended, as the wage examples need.
    EXPECT_EQ(textToFloat(QStringLiteral("10222,22")), 10222.22L);
}

TEST(TextToFloat, FailsOnAnythingElse)
{
    struct Row {
        // A reference, since the locales at the top of the file outlive the table.
        const QLocale &locale;
        const char *text;
    } rows[] = {
        {czech, ""},     {czech, "abc"},    {czech, "-"},           {czech, ","},      {czech, "1,5,"},
        {czech, "12.5"}, {czech, "10 000"}, {czech, "10\u00a0000"}, {czech, " 5"},     {czech, "5 "},
        {czech, "1E"},   {czech, "E5"},     {czech, "1E+"},         {czech, "1E5000"}, {czech, "0x10"},
        {czech, "INF"},  {english, "1,5"},  {english, "1,000"},
    };
    for (const auto &row : rows) {
        // Set for one row at a time, as the last two rows need English. "1,000" fails there
        // because group separators are not accepted.
        LocaleScope locale(row.locale);
        const QString typed = QString::fromUtf8(row.text);
        try {
            textToFloat(typed);
            ADD_FAILURE() << "accepted " << row.text;
        } catch (const ConversionError &error) {
            EXPECT_EQ(error.text(), QStringLiteral("'%1' is not a valid floating point value").arg(typed));
        }
    }
}

TEST(TextToFloat, AFailureReachesTheDefaultErrorBoxWithAFullStop)
{
    LocaleScope locale(czech);
    testing_support::RecordingServices services;
    // The exception does not leave runHandler; it is reported through the services. Its own text
    // has no full stop, so the one expected below is added on the way.
    runHandler(services, [] { textToFloat(QStringLiteral("12.5")); });
    EXPECT_EQ(services.errors(), QStringList{"'12.5' is not a valid floating point value."});
}

} // namespace
