/*
 * Checks the right triangle page from the two typed legs to the hypotenuse, perimeter and area in
 * Label6b, Label7b and Label8b. Most cases go through expectTriangle, which types, presses OK and
 * compares, so the tests differ mainly in legs and locale. The legs are held between 1 and
 * 16777216, and the tests pin down when that correction becomes visible in the field.
 */
#include "calculators/triangle_page.h"
#include "page_driver.h"

using testing_support::PageDriver;

namespace {

const QString legA = QStringLiteral("Zadej první odvěsnu:");
const QString legB = QStringLiteral("Zadej druhou odvěsnu:");

struct TriangleRow {
    const char *name, *a, *b;
    const char *shownA, *shownB, *hypotenuse, *perimeter, *area;
};

// Expects a successful calculation: any recorded service event, such as an error box, fails the
// row.
void expectTriangle(PageDriver<calculators::TrianglePage> &d, const TriangleRow &row)
{
    d.type(legA, QString::fromUtf8(row.a));
    d.type(legB, QString::fromUtf8(row.b));
    d.click("OK");
    EXPECT_EQ(d.fieldText(legA), row.shownA);
    EXPECT_EQ(d.fieldText(legB), row.shownB);
    EXPECT_EQ(d.label("Label6b"), QString::fromUtf8(row.hypotenuse));
    EXPECT_EQ(d.label("Label7b"), QString::fromUtf8(row.perimeter));
    EXPECT_EQ(d.label("Label8b"), QString::fromUtf8(row.area));
    EXPECT_TRUE(d.services.events.empty());
}

// The results themselves are tabled in calculations_test.cpp; here the legs as typed.
TEST(TrianglePage, ComputesFromTheLegsAsTheFieldsReadThem)
{
    // In the bounds row 0 becomes 1 and 99999999 becomes 16777216, and the results follow from the
    // corrected legs: the area is 1 * 16777216 / 2 = 8388608. A lone comma is different: it stays
    // in the field but counts as 1.
    const TriangleRow rows[] = {
        {"3 4 5", "3", "4", "3", "4", "5", "12", "6"},
        {"largest legs", "16777216", "16777216", "16777216", "16777216", "23726566,4060629", "57280998,4060629",
         "140737488355328"},
        {"legs out of bounds move to the bounds when the focus goes to OK", "0", "99999999", "1", "16777216",
         "16777216", "33554433", "8388608"},
        {"letters cannot be typed", "1a2b", "x4", "12", "4", "12,6491106406735", "28,6491106406735", "24"},
        {"text that is no integer reads as the minimum", ",", "", ",", "", "1,4142135623731", "3,4142135623731", "0,5"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        PageDriver<calculators::TrianglePage> d;
        expectTriangle(d, row);
    }
}

TEST(TrianglePage, UsesAPointWhereTheLocaleDoes)
{
    // The same legs under the driver's default locale would give 1,4142135623731 with a comma.
    PageDriver<calculators::TrianglePage> d(QLocale(QLocale::English, QLocale::UnitedStates));
    expectTriangle(d, {"point", "1", "1", "1", "1", "1.4142135623731", "3.4142135623731", "0.5"});
}

TEST(TrianglePage, ClearPutsOneIntoBothLegsAndBlanksTheResults)
{
    PageDriver<calculators::TrianglePage> d;
    d.type(legA, "30");
    d.type(legB, "40");
    d.click("OK");
    d.click("Vymazat");
    EXPECT_EQ(d.fieldText(legA), "1");
    EXPECT_EQ(d.fieldText(legB), "1");
    for (const char *result : {"Label6b", "Label7b", "Label8b"})
        EXPECT_EQ(d.label(result), "") << result;
}

TEST(TrianglePage, ALegTypedOutOfBoundsIsClampedWhenOKIsPressedFromTheKeyboard)
{
    // The first leg is left alone, so the expected square root of 2 also shows that it starts at
    // 1.
    PageDriver<calculators::TrianglePage> d;
    d.type(legB, "0");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), d.button("OK"));
    // Checked before Space is pressed: losing the focus is enough to correct the leg.
    EXPECT_EQ(d.fieldText(legB), "1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(d.label("Label6b"), "1,4142135623731");
}

} // namespace
