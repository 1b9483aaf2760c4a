#include "calculators/wage_page.h"
#include "calculators/wage_rates.h"
#include "page_driver.h"
#include "platform/number_text.h"

#include <cstdint>
#include <cstring>

using testing_support::PageDriver;

namespace {

const QString gross = QStringLiteral("Hrubá mzda:");
const QString currency = QStringLiteral("Měna");

struct WageRow {
    const char *name, *gross, *currency;
    const char *shownGross, *insurance, *superGross, *tax, *net;
};

TEST(WagePage, ComputesEveryResultWithItsCurrency)
{
    const WageRow rows[] = {
        {"zero", "0", "Kč", "0", "0 Kč", "0 Kč", "-2070 Kč", "2070 Kč"},
        {"an empty gross wage becomes zero", "", "Kč", "0", "0 Kč", "0 Kč", "-2070 Kč", "2070 Kč"},
        {"20000", "20000", "Kč", "20000", "2500 Kč", "27000 Kč", "1980 Kč", "15520 Kč"},
        {"25000", "25000", "Kč", "25000", "3125 Kč", "33750 Kč", "2992,5 Kč", "18882,5 Kč"},
        {"10000 needs extended precision", "10000", "Kč", "10000", "1250 Kč", "13500 Kč", "-45 Kč", "8795 Kč"},
        {"12345", "12345", "Kč", "12345", "1543,125 Kč", "16665,75 Kč", "429,8625 Kč", "10372,0125 Kč"},
        {"tax near zero shows the stored rate", "10222,22", "Kč", "10222,22", "1277,7775 Kč", "13799,997 Kč",
         "-0,000449999999999839 Kč", "8944,44295 Kč"},
        {"an empty currency leaves a trailing space", "20000", "", "20000", "2500 ", "27000 ", "1980 ", "15520 "},
        {"another currency", "1E6", "EUR", "1E6", "125000 EUR", "1350000 EUR", "200430 EUR", "674570 EUR"},
        {"seventeen characters are cut to sixteen", "12345678901234567", "Kč", "1234567890123456", "154320986265432 Kč",
         "1,66666665166667E15 Kč", "249999997747930 Kč", "830246906110094 Kč"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        PageDriver<WagePage> d;
        d.type(gross, QString::fromUtf8(row.gross));
        d.type(currency, QString::fromUtf8(row.currency));
        d.click("Vypočti");
        EXPECT_EQ(d.fieldText(gross), row.shownGross);
        EXPECT_EQ(d.label("Label6c"), QString::fromUtf8(row.insurance));
        EXPECT_EQ(d.label("Label7c"), QString::fromUtf8(row.superGross));
        EXPECT_EQ(d.label("Label8c"), QString::fromUtf8(row.tax));
        EXPECT_EQ(d.label("Label9c"), QString::fromUtf8(row.net));
        EXPECT_TRUE(d.services.events.empty());
    }
}

TEST(WagePage, AGrossWageThatIsNoNumberShowsTheErrorBoxAndKeepsTheResults)
{
    struct Row {
        const char *name, *gross, *box;
    } rows[] = {
        {"letters", "abc", "'abc' is not a valid floating point value."},
        {"a lone sign", "-", "'-' is not a valid floating point value."},
        {"a blank inside the digits", "10 000", "'10 000' is not a valid floating point value."},
        {"the locale's thousands separator", "10\u00a0000", "'10\u00a0000' is not a valid floating point value."},
        {"the wrong decimal separator", "12345.5", "'12345.5' is not a valid floating point value."},
        {"an exponent without digits", "1E", "'1E' is not a valid floating point value."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        PageDriver<WagePage> d;
        d.type(gross, "20000");
        d.click("Vypočti");
        d.type(gross, QString::fromUtf8(row.gross));
        d.click("Vypočti");
        EXPECT_EQ(d.services.errors(), QStringList{QString::fromUtf8(row.box)});
        EXPECT_EQ(d.label("Label6c"), QString::fromUtf8("2500 Kč"));
        EXPECT_EQ(d.label("Label9c"), QString::fromUtf8("15520 Kč"));
    }
}

TEST(WagePage, ClearPutsZeroBackAndKeepsTheCurrency)
{
    PageDriver<WagePage> d;
    d.type(gross, "25000");
    d.type(currency, "EUR");
    d.click("Vypočti");
    d.click("Vynuluj");
    EXPECT_EQ(d.fieldText(gross), "0");
    EXPECT_EQ(d.fieldText(currency), "EUR");
    for (const char *result : {"Label6c", "Label7c", "Label8c", "Label9c"})
        EXPECT_EQ(d.label(result), "") << result;
}

TEST(WageRates, SuperGrossAndTaxHaveTheStoredBits)
{
    struct Row {
        const char *name;
        long double value;
        std::uint64_t significand;
        int power;
    } rows[] = {
        {"super-gross", wage_rates::superGross, 0xACCCCCCCCCCCCCCDull, 0},
        {"tax", wage_rates::tax, 0xCF5C28F5C28F5C2Aull, -3},
    };
    for (const auto &row : rows) {
        unsigned char bytes[sizeof(long double)] = {};
        std::memcpy(bytes, &row.value, 10);
        std::uint64_t significand;
        std::memcpy(&significand, bytes, 8);
        const int biased = (bytes[9] & 0x7f) << 8 | bytes[8];
        EXPECT_EQ(significand, row.significand) << row.name;
        EXPECT_EQ(biased - 16383, row.power) << row.name;
    }
}

TEST(WageRates, TheTaxRateLastBitShowsNearZero)
{
    testing_support::LocaleScope locale(testing_support::czech());
    const long double g = platform::textToFloat(QStringLiteral("10222,22"));
    const long double nearest = 0.2025L;
    EXPECT_EQ(platform::generalNumberText(g * wage_rates::tax - wage_rates::allowance), "-0,000449999999999839");
    EXPECT_EQ(platform::generalNumberText(g * nearest - wage_rates::allowance), "-0,000450000000000061");
    // With doubles throughout, 10000 would not come out as -45.
    const double d = 10000;
    EXPECT_EQ(platform::generalNumberText(d * 0.2025 - 2070.0), "-44,9999999999998");
    EXPECT_EQ(platform::generalNumberText(10000.0L * wage_rates::tax - wage_rates::allowance), "-45");
}

} // namespace
