/*
 * Types text into the two number fields of SumDifferencePage, presses its buttons and reads back
 * the fields and the labels Label6a (sum) and Label7a (difference). A PageDriver per case, or per
 * table row, gives every run a fresh page, so neither results nor recorded error boxes carry over.
 * The fields are found by their Czech captions and the buttons by their text. Two tables cover
 * accepted and rejected input, and the remaining tests cover clearing and a run by keyboard.
 */
#include "calculators/sum_difference_page.h"
#include "page_driver.h"

using testing_support::PageDriver;

namespace {

const QString fieldA = QStringLiteral("Zadej první číslo:");
const QString fieldB = QStringLiteral("Zadej druhé číslo:");

// The shown texts differ from the typed ones where the page alters the input: an empty field turns
// into 0 and a tenth character is dropped, while leading blanks and a plus sign stay as typed.
struct SumRow {
    const char *name, *a, *b;
    const char *shownA, *shownB, *sum, *difference;
};

TEST(SumDifferencePage, AddsAndSubtractsWhatWasTyped)
{
    // The limit counts characters, not digits, so a minus sign costs one digit: -99999999 has
    // eight. The results may be longer than the fields allow, as in 999999999 + 999999999 =
    // 1999999998.
    const SumRow rows[] = {
        {"both empty become zero", "", "", "0", "0", "0", "0"},
        {"largest nine digits", "999999999", "999999999", "999999999", "999999999", "1999999998", "0"},
        {"nine characters with a sign", "-99999999", "999999999", "-99999999", "999999999", "900000000", "-1099999998"},
        {"negative difference has no blank", "5", "7", "5", "7", "12", "-2"},
        {"leading blanks and a plus sign", "  12", "+3", "  12", "+3", "15", "9"},
        {"a tenth digit is not taken", "1234567890", "1", "123456789", "1", "123456790", "123456788"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        PageDriver<calculators::SumDifferencePage> d;
        d.type(fieldA, QString::fromUtf8(row.a));
        d.type(fieldB, QString::fromUtf8(row.b));
        d.click("OK");
        EXPECT_EQ(d.fieldText(fieldA), QString::fromUtf8(row.shownA));
        EXPECT_EQ(d.fieldText(fieldB), QString::fromUtf8(row.shownB));
        EXPECT_EQ(d.label("Label6a"), row.sum);
        EXPECT_EQ(d.label("Label7a"), row.difference);
        EXPECT_TRUE(d.services.events.empty());
    }
}

TEST(SumDifferencePage, TextThatIsNoIntegerShowsTheErrorBoxAndKeepsTheResults)
{
    struct Row {
        const char *name, *a, *b, *box;
    } rows[] = {
        {"letters", "abc", "1", "'abc' is not a valid integer value."},
        {"a lone sign", "1", "-", "'-' is not a valid integer value."},
        {"a blank inside the digits", "1 2", "1", "'1 2' is not a valid integer value."},
        {"a blank after the digits", "12 ", "1", "'12 ' is not a valid integer value."},
        {"a decimal separator", "1", "1,5", "'1,5' is not a valid integer value."},
        {"hexadecimal", "$1F", "1", "'$1F' is not a valid integer value."},
        {"the empty field already shows zero", "", "x", "'x' is not a valid integer value."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        PageDriver<calculators::SumDifferencePage> d;
        // A good calculation comes first, 20 + 3 = 23 and 20 - 3 = 17, so that the labels hold
        // something the failed one could wrongly change.
        d.type(fieldA, "20");
        d.type(fieldB, "3");
        d.click("OK");
        d.type(fieldA, QString::fromUtf8(row.a));
        d.type(fieldB, QString::fromUtf8(row.b));
        d.click("OK");
        // The whole list is compared, so a second box for the same click would fail too.
        EXPECT_EQ(d.services.errors(), QStringList{QString::fromUtf8(row.box)});
        EXPECT_EQ(d.label("Label6a"), "23");
        EXPECT_EQ(d.label("Label7a"), "17");
        // Only the row with an empty first field gets here. Its zero is filled in although the
        // second field then fails.
        if (!*row.a) {
            EXPECT_EQ(d.fieldText(fieldA), "0");
        }
    }
}

TEST(SumDifferencePage, ClearPutsZerosBackAndBlanksTheResults)
{
    PageDriver<calculators::SumDifferencePage> d;
    d.type(fieldA, "8");
    // OK turns the empty field into 0 and fills both results with 8, so there is something to
    // clear.
    d.type(fieldB, "");
    d.click("OK");
    d.click("Vymazat");
    EXPECT_EQ(d.fieldText(fieldA), "0");
    EXPECT_EQ(d.fieldText(fieldB), "0");
    EXPECT_EQ(d.label("Label6a"), "");
    EXPECT_EQ(d.label("Label7a"), "");
}

TEST(SumDifferencePage, WorksFromTheKeyboardAlone)
{
    PageDriver<calculators::SumDifferencePage> d;
    // The first field has the focus as the page opens; Tab walks on from it.
    ASSERT_EQ(QApplication::focusWidget(), d.field(fieldA));
    // Selecting all first makes the typed digits replace the field's text instead of joining it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "40");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), d.field(fieldB));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Each stop is asserted because the next key goes to whatever widget has the focus.
    ASSERT_EQ(QApplication::focusWidget(), d.button("OK"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(d.label("Label6a"), "42");
    EXPECT_EQ(d.label("Label7a"), "38");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), d.button("Vymazat"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), d.field(fieldA)) << "Tab goes round to the first field";
}

} // namespace
