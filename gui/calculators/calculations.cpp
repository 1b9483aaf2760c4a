#include "calculators/calculations.h"

#include "calculators/wage_rates.h"
#include "platform/number_text.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace calculators {

TriangleTexts rightTriangle(long long a, long long b, const QString &separator)
{
    // Legs reach 2^24: their squares and product need 64-bit integers.
    TriangleTexts texts;
    texts.hypotenuse = platform::generalNumberText(std::sqrt(static_cast<long double>(a * a + b * b)), separator);
    // The perimeter adds the hypotenuse as shown, not the unrounded root.
    const long double shownHypotenuse = *platform::tryTextToFloat(texts.hypotenuse, separator);
    texts.perimeter = platform::generalNumberText(static_cast<long double>(a + b) + shownHypotenuse, separator);
    texts.area = platform::generalNumberText(static_cast<long double>(a * b) / 2.0L, separator);
    return texts;
}

WageSteps wageSteps(long double gross)
{
    using namespace wage_rates;
    // Every step in extended precision and in this order: with doubles a
    // gross wage of 10000 would give a tax of -44,9999999999998.
    const long double insured = gross * insurance;
    const long double taxed = gross * tax - allowance;
    return {insured, gross * superGross, taxed, (gross - insured) - taxed};
}

ExamResult gradeExam(const std::array<int, 5> &grades)
{
    const long double average = std::accumulate(grades.begin(), grades.end(), 0) / 5.0L;
    const bool anyFail = std::find(grades.begin(), grades.end(), 5) != grades.end();
    const bool allGood = std::all_of(grades.begin(), grades.end(), [](int grade) { return grade <= 2; });
    if (average <= 1.5L)
        return {average, allGood ? QStringLiteral("Prospěl s vyznamenáním") : QStringLiteral("Prospěl")};
    return {average, anyFail ? QStringLiteral("Neprospěl") : QStringLiteral("Prospěl")};
}

} // namespace calculators
