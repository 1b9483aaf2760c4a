// The calculator pages: four notebook pages of the main window, each a form
// of input fields, a compute button and a clear button.
//
// A click runs the page's handler through the platform's handler wrapper; the
// handler reads the fields, converts them with platform/number_text.h (a bad
// number throws and ends up in the default error box before any result is
// written) and writes the results into read-only labels. Nothing is kept
// between clicks but what the controls show.
//
// What the calculator pages compute, without a window: the pages read their
// fields, call these and show the results. Each step keeps the precision and
// the order the pages have always used.
#pragma once

#include <QString>
#include <array>

namespace calculators {

// Page "90° 3úhelník": the texts of the hypotenuse, the perimeter and the area
// of a right triangle with legs a and b (1 to 2^24), in the general number
// format with the given decimal separator.
struct TriangleTexts {
    QString hypotenuse, perimeter, area;
};
TriangleTexts rightTriangle(long long a, long long b, const QString &separator);

// Page "Mzdy": the four results of a gross wage, in extended precision.
struct WageSteps {
    long double insurance, superGross, tax, net;
};
WageSteps wageSteps(long double gross);

// Page "Maturitní zkouška": the average and the outcome of five grades (1 to 5).
struct ExamResult {
    long double average;
    QString outcome;
};
ExamResult gradeExam(const std::array<int, 5> &grades);

} // namespace calculators
