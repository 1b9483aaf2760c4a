// What the calculator pages compute, as tables without a window.
#include "calculators/calculations.h"
#include "calculators/wage_rates.h"
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

const QString comma = QStringLiteral(",");

// Formats with the decimal comma, so the tables compare displayed text and not binary values.
// Differences beyond the shown digits therefore don't count.
QString shown(long double value)
{
    return platform::generalNumberText(value, comma);
}

// Takes only text that parses as a number with a decimal comma, because the result is dereferenced
// directly. Going through the parser gives the calculations the same extended-precision value that
// such text yields.
long double typed(const char *text)
{
    return *platform::tryTextToFloat(QString::fromUtf8(text), comma);
}

// The perimeter is built from the hypotenuse as displayed, with 15 significant digits. For legs 1
// and 8 the root is 8,0622577482985496..., shown as 8,06225774829855. Adding 9 gives
// 17,06225774829855, which rounds up to 17,0622577482986; the unrounded root would give
// 17,0622577482985. The row with 46341 has squares of 2147488281, just too big for a signed 32-bit
// integer.
TEST(RightTriangle, HypotenusePerimeterAndArea)
{
    const struct {
        const char *name;
        long long a, b;
        const char *hypotenuse, *perimeter, *area;
    } rows[] = {
        {"3 4 5", 3, 4, "5", "12", "6"},
        {"unit legs: the perimeter adds the shown hypotenuse", 1, 1, "1,4142135623731", "3,4142135623731", "0,5"},
        {"7 and 9", 7, 9, "11,4017542509914", "27,4017542509914", "31,5"},
        {"largest legs", 16777216, 16777216, "23726566,4060629", "57280998,4060629", "140737488355328"},
        {"squares just past 2^31", 46341, 46341, "65536,0706939316", "158218,070693932", "1073744140,5"},
        {"the perimeter follows the shown hypotenuse", 1, 8, "8,06225774829855", "17,0622577482986", "4"},
        {"perimeter rounds up as the user would add", 123456, 654321, "665865,868607935", "1443642,86860794",
         "40389926688"},
        {"legs at the bounds", 1, 16777216, "16777216", "33554433", "8388608"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const calculators::TriangleTexts texts = calculators::rightTriangle(row.a, row.b, comma);
        EXPECT_EQ(texts.hypotenuse, QString::fromUtf8(row.hypotenuse));
        EXPECT_EQ(texts.perimeter, QString::fromUtf8(row.perimeter));
        EXPECT_EQ(texts.area, QString::fromUtf8(row.area));
    }
    const calculators::TriangleTexts point = calculators::rightTriangle(1, 1, QStringLiteral("."));
    EXPECT_EQ(point.perimeter, "3.4142135623731") << "the shown hypotenuse reads back with the same separator";
}

// The columns depend on each other. For 25000 the insurance is 3125 and the tax is 25000 * 0,2025
// - 2070 = 2992,5, so the net is 25000 - 3125 - 2992,5 = 18882,5. The tax may go below zero and
// then raises the net: a gross of 0 gives -2070 and 2070. A result with more than 15 integer
// digits switches to the E form, as the super-gross of the sixteen-digit row does.
TEST(WageSteps, InsuranceSuperGrossTaxAndNet)
{
    const struct {
        const char *name, *gross;
        const char *insurance, *superGross, *tax, *net;
    } rows[] = {
        {"zero", "0", "0", "0", "-2070", "2070"},
        {"20000", "20000", "2500", "27000", "1980", "15520"},
        {"25000", "25000", "3125", "33750", "2992,5", "18882,5"},
        {"10000 needs extended precision", "10000", "1250", "13500", "-45", "8795"},
        {"12345", "12345", "1543,125", "16665,75", "429,8625", "10372,0125"},
        {"tax near zero shows the stored rate", "10222,22", "1277,7775", "13799,997", "-0,000449999999999839",
         "8944,44295"},
        {"a million", "1E6", "125000", "1350000", "200430", "674570"},
        {"sixteen digits", "1234567890123456", "154320986265432", "1,66666665166667E15", "249999997747930",
         "830246906110094"},
        {"negative", "-1000", "-125", "-1350", "-2272,5", "1397,5"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const calculators::WageSteps steps = calculators::wageSteps(typed(row.gross));
        EXPECT_EQ(shown(steps.insurance), QString::fromUtf8(row.insurance));
        EXPECT_EQ(shown(steps.superGross), QString::fromUtf8(row.superGross));
        EXPECT_EQ(shown(steps.tax), QString::fromUtf8(row.tax));
        EXPECT_EQ(shown(steps.net), QString::fromUtf8(row.net));
    }
}

// Compares the constants bit by bit, since a change in the last place would be hidden by most
// formatted results. It relies on long double being the little-endian x87 format: 8 bytes of
// significand, then 2 bytes with the sign and a 15-bit exponent.
TEST(WageRates, SuperGrossAndTaxHaveTheStoredBits)
{
    struct Row {
        const char *name;
        long double value;
        std::uint64_t significand;
        int power;
    } rows[] = {
        {"super-gross", calculators::wage_rates::superGross, 0xACCCCCCCCCCCCCCDull, 0},
        {"tax", calculators::wage_rates::tax, 0xCF5C28F5C28F5C2Aull, -3},
    };
    for (const auto &row : rows) {
        unsigned char bytes[sizeof(long double)] = {};
        // Only 10 bytes carry the value; the rest of a long double is padding with no defined
        // content.
        std::memcpy(bytes, &row.value, 10);
        std::uint64_t significand;
        std::memcpy(&significand, bytes, 8);
        // The mask drops the sign bit. The exponent is stored with 16383 added, so 0,2025 = 1,62 /
        // 8 has 16380 here and a power of -3.
        const int biased = (bytes[9] & 0x7f) << 8 | bytes[8];
        EXPECT_EQ(significand, row.significand) << row.name;
        EXPECT_EQ(biased - 16383, row.power) << row.name;
    }
}

TEST(WageRates, TheTaxRateLastBitShowsNearZero)
{
    const long double g = typed("10222,22");
    const long double nearest = 0.2025L;
    EXPECT_EQ(shown(g * calculators::wage_rates::tax - calculators::wage_rates::allowance), "-0,000449999999999839");
    EXPECT_EQ(shown(g * nearest - calculators::wage_rates::allowance), "-0,000450000000000061");
    // With doubles throughout, 10000 would not come out as -45.
    const double d = 10000;
    EXPECT_EQ(shown(d * 0.2025 - 2070.0), "-44,9999999999998");
    EXPECT_EQ(shown(10000.0L * calculators::wage_rates::tax - calculators::wage_rates::allowance), "-45");
}

// The outcome isn't decided by the average alone. Grades 2 2 1 1 1 and 3 1 1 1 1 both average 7 /
// 5 = 1,4, but the three costs the distinction. A single five fails at 1,8, while all fours pass
// at 4.
TEST(ExamGrading, AverageAndOutcome)
{
    const struct {
        const char *name;
        std::array<int, 5> grades;
        const char *average, *outcome;
    } rows[] = {
        {"all ones", {1, 1, 1, 1, 1}, "1", "Prospěl s vyznamenáním"},
        {"two twos", {2, 2, 1, 1, 1}, "1,4", "Prospěl s vyznamenáním"},
        {"two twos elsewhere", {1, 2, 1, 1, 2}, "1,4", "Prospěl s vyznamenáním"},
        {"a three spoils the distinction", {3, 1, 1, 1, 1}, "1,4", "Prospěl"},
        {"average above one and a half", {2, 2, 2, 1, 1}, "1,6", "Prospěl"},
        {"a five fails", {5, 1, 1, 1, 1}, "1,8", "Neprospěl"},
        {"a five in the last subject fails", {1, 1, 1, 1, 5}, "1,8", "Neprospěl"},
        {"all fours", {4, 4, 4, 4, 4}, "4", "Prospěl"},
        {"all fives", {5, 5, 5, 5, 5}, "5", "Neprospěl"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const calculators::ExamResult result = calculators::gradeExam(row.grades);
        EXPECT_EQ(shown(result.average), QString::fromUtf8(row.average));
        EXPECT_EQ(result.outcome, QString::fromUtf8(row.outcome));
    }
}

} // namespace
