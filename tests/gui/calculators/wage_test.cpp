/*
 * Checks how the wage page turns a typed gross wage and a currency text into insurance,
 * super-gross wage, tax and net wage, shown in Label6c to Label9c. Each result is a number, a
 * space and the currency as typed. One table covers gross wages that can be read, another those
 * that cannot, and a last test covers the reset button.
 */
#include "calculators/wage_page.h"
#include "page_driver.h"

using testing_support::PageDriver;

namespace {

const QString gross = QStringLiteral("Hrubá mzda:");
const QString currency = QStringLiteral("Měna");

struct WageRow {
    const char *name, *gross, *currency;
    const char *shownGross, *insurance, *superGross, *tax, *net;
};

// The steps themselves are tabled in calculations_test.cpp; here the fields as typed.
TEST(WagePage, ComputesEveryResultWithItsCurrency)
{
    // For 25000 the insurance is 12.5 %, 3125, and the super-gross wage 135 %, 33750. The tax is
    // 15 % of that less 2070, so 2992,5, and the net wage is 25000 - 3125 - 2992,5 = 18882,5. The
    // tax may fall below zero: a gross wage of 0 gives -2070 and so a net wage of 2070.
    const WageRow rows[] = {
        {"an empty gross wage becomes zero", "", "Kč", "0", "0 Kč", "0 Kč", "-2070 Kč", "2070 Kč"},
        {"25000", "25000", "Kč", "25000", "3125 Kč", "33750 Kč", "2992,5 Kč", "18882,5 Kč"},
        {"an empty currency leaves a trailing space", "20000", "", "20000", "2500 ", "27000 ", "1980 ", "15520 "},
        {"another currency", "1E6", "EUR", "1E6", "125000 EUR", "1350000 EUR", "200430 EUR", "674570 EUR"},
        {"seventeen characters are cut to sixteen", "12345678901234567", "Kč", "1234567890123456", "154320986265432 Kč",
         "1,66666665166667E15 Kč", "249999997747930 Kč", "830246906110094 Kč"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        PageDriver<calculators::WagePage> d;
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
        PageDriver<calculators::WagePage> d;
        // The currency is not typed here, so the "Kč" expected below is the one the page starts
        // with.
        d.type(gross, "20000");
        d.click("Vypočti");
        d.type(gross, QString::fromUtf8(row.gross));
        d.click("Vypočti");
        EXPECT_EQ(d.services.errors(), QStringList{QString::fromUtf8(row.box)});
        // These are still the results for 20000, the first and the last of the four labels.
        EXPECT_EQ(d.label("Label6c"), QString::fromUtf8("2500 Kč"));
        EXPECT_EQ(d.label("Label9c"), QString::fromUtf8("15520 Kč"));
    }
}

TEST(WagePage, ClearPutsZeroBackAndKeepsTheCurrency)
{
    PageDriver<calculators::WagePage> d;
    d.type(gross, "25000");
    // A currency other than the initial one is needed to tell keeping it from resetting it.
    d.type(currency, "EUR");
    d.click("Vypočti");
    d.click("Vynuluj");
    EXPECT_EQ(d.fieldText(gross), "0");
    EXPECT_EQ(d.fieldText(currency), "EUR");
    for (const char *result : {"Label6c", "Label7c", "Label8c", "Label9c"})
        EXPECT_EQ(d.label(result), "") << result;
}

} // namespace
