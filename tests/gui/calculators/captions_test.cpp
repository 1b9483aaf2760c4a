// The calculator pages as assistive technology meets them: each field named by
// its label, whose caption is exactly the page's own, and each result read as
// its caption and the value it shows.
#include "calculators/exam_page.h"
#include "calculators/sum_difference_page.h"
#include "calculators/triangle_page.h"
#include "calculators/wage_page.h"
#include "page_driver.h"
#include "support/accessibility.h"

#include <vector>

using testing_support::accessibleContent;
using testing_support::accessibleText;
using testing_support::PageDriver;

namespace {

// label and field are object names, used to find the widgets; caption is the text the user sees.
struct Labelled {
    const char *label;
    const char *caption; // shown exactly so, with no access key
    const char *field;
};

// Checks the link between label and field from both sides: the label's buddy must be the field,
// and the field's accessible name must equal the caption. A failed ASSERT ends the table for this
// page, as the lines after it dereference both pointers.
template <class Page> void expectCaptions(const std::vector<Labelled> &rows)
{
    PageDriver<Page> d;
    for (const Labelled &row : rows) {
        SCOPED_TRACE(row.label);
        auto *label = d.page.template findChild<QLabel *>(QString::fromLatin1(row.label));
        auto *field = d.page.template findChild<QWidget *>(QString::fromLatin1(row.field));
        ASSERT_TRUE(label && field);
        // An "&" in the label would show up in this comparison. The Alt keys expected in
        // access_keys_test.cpp therefore have to work without a marker in the label's text.
        EXPECT_EQ(label->text(), QString::fromUtf8(row.caption));
        EXPECT_EQ(label->buddy(), field);
        EXPECT_EQ(accessibleText(field, QAccessible::Name), QString::fromUtf8(row.caption));
    }
}

TEST(CalculatorPages, EachFieldIsNamedByItsLabelWhoseCaptionHasNoAccessKey)
{
    expectCaptions<calculators::SumDifferencePage>(
        {{"Label1a", "Zadej první číslo:", "Edit1a"}, {"Label2a", "Zadej druhé číslo:", "Edit2a"}});
    expectCaptions<calculators::TrianglePage>(
        {{"Label1b", "Zadej první odvěsnu:", "SpinEdit1b"}, {"Label2b", "Zadej druhou odvěsnu:", "SpinEdit2b"}});
    expectCaptions<calculators::WagePage>({{"Label1c", "Hrubá mzda:", "Edit1c"}});
    expectCaptions<calculators::ExamPage>({
        {"Label1d", "Příjmení", "Edit1d"},
        {"Label2d", "Jméno", "Edit2d"},
        {"Label3d", "Český Jazyk", "SpinEdit1d"},
        {"Label4d", "Cizí Jazyk", "SpinEdit2d"},
        {"Label5d", "Matematika", "SpinEdit3d"},
        {"Label6d", "Odborný blok", "SpinEdit4d"},
        {"Label7d", "Praktická zkouška", "SpinEdit5d"},
    });
}

// Here typed holds accessible names, while compute and clear are the captions of the buttons to
// click; PageDriver looks all of them up by what the page announces.
struct Inputs {
    std::vector<std::pair<const char *, const char *>> typed; // field name, text
    const char *compute;
    const char *clear;
};

// label is an object name and caption the expected accessible name. value is the full displayed
// text, including a unit such as "Kč" where the page adds one.
struct Result {
    const char *label;
    const char *caption;
    const char *value;
};

// Follows one page through three states: untouched, computed and cleared. The name must be the
// caption both before and after computing, while the description follows the value and is empty
// whenever no result is shown. Keeping the two apart lets a screen reader say what the number
// means as well as the number itself.
template <class Page> void expectResultsRead(const Inputs &inputs, const std::vector<Result> &results)
{
    PageDriver<Page> d;
    // Looks the label up again at each use. The ASSERT in the first loop has to stay ahead of the
    // later loops, which dereference the result without a check.
    auto resultLabel = [&](const Result &row) {
        return d.page.template findChild<QLabel *>(QString::fromLatin1(row.label));
    };
    for (const Result &row : results) {
        ASSERT_NE(resultLabel(row), nullptr) << row.label;
        EXPECT_EQ(accessibleText(resultLabel(row), QAccessible::Name), QString::fromUtf8(row.caption));
        EXPECT_EQ(accessibleText(resultLabel(row), QAccessible::Description), QString()) << row.label;
    }
    for (const auto &[field, text] : inputs.typed)
        d.type(QString::fromUtf8(field), QString::fromUtf8(text));
    d.click(QString::fromUtf8(inputs.compute));
    // The value must be readable in two ways, as the description and as the accessible content,
    // and both must equal the visible text.
    for (const Result &row : results) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(resultLabel(row)->text(), QString::fromUtf8(row.value));
        EXPECT_EQ(accessibleText(resultLabel(row), QAccessible::Name), QString::fromUtf8(row.caption));
        EXPECT_EQ(accessibleText(resultLabel(row), QAccessible::Description), QString::fromUtf8(row.value));
        EXPECT_EQ(accessibleContent(resultLabel(row)), QString::fromUtf8(row.value));
    }
    // After clearing, an old value left in the description or the content would still be read out
    // although the label looks empty.
    d.click(QString::fromUtf8(inputs.clear));
    for (const Result &row : results) {
        EXPECT_EQ(accessibleText(resultLabel(row), QAccessible::Description), QString()) << row.label;
        EXPECT_EQ(accessibleContent(resultLabel(row)), QString()) << row.label;
    }
}

// The expected values are worked out from the inputs, for example 5 + 7 = 12 and 5 - 7 = -2. The
// exam row types only the two names, so its average of 1 also relies on untouched grades counting
// as 1.
TEST(CalculatorPages, EachResultReadsAsItsCaptionAndTheValueShownUntilCleared)
{
    expectResultsRead<calculators::SumDifferencePage>(
        {{{"Zadej první číslo:", "5"}, {"Zadej druhé číslo:", "7"}}, "OK", "Vymazat"},
        {{"Label6a", "Součet:", "12"}, {"Label7a", "Rozdíl:", "-2"}});
    expectResultsRead<calculators::TrianglePage>(
        {{{"Zadej první odvěsnu:", "3"}, {"Zadej druhou odvěsnu:", "4"}}, "OK", "Vymazat"},
        {{"Label6b", "Přepona:", "5"}, {"Label7b", "Obvod:", "12"}, {"Label8b", "Obsah:", "6"}});
    expectResultsRead<calculators::WagePage>({{{"Hrubá mzda:", "25000"}}, "Vypočti", "Vynuluj"},
                                             {{"Label6c", "Pojištění", "3125 Kč"},
                                              {"Label7c", "Superhrubá mzda:", "33750 Kč"},
                                              {"Label8c", "Daň:", "2992,5 Kč"},
                                              {"Label9c", "Čistá mzda:", "18882,5 Kč"}});
    expectResultsRead<calculators::ExamPage>(
        {{{"Příjmení", "Nováková"}, {"Jméno", "Eva"}}, "Vypočti", "Vymaž"},
        {{"Label9d", "Průměr:", "1"}, {"Label10d", "Výsledek", "Prospěl s vyznamenáním"}});
}

} // namespace
