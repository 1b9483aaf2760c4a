/*
 * Checks keyboard and accessibility behaviour on four calculator pages. One test presses Alt with
 * a letter and expects the focus on the field of the given accessible name. The other expects
 * result labels that are still empty to be announced by their caption. Both hand tables to a
 * template helper, which builds one PageDriver for each call.
 */
#include "calculators/exam_page.h"
#include "calculators/sum_difference_page.h"
#include "calculators/triangle_page.h"
#include "calculators/wage_page.h"
#include "page_driver.h"

using testing_support::PageDriver;

namespace {

struct AccessKey {
    Qt::Key key;
    const char *field; // the label's text without "&", the field's accessible name
};

// One page serves the whole table, so the focus left by one row is where the next begins. Listing
// the second field before the first means that P has to bring the focus back from where D put it.
template <class Page> void expectAccessKeys(std::initializer_list<AccessKey> keys)
{
    PageDriver<Page> d;
    for (const auto &row : keys) {
        QTest::keyClick(&d.page, row.key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), d.field(QString::fromUtf8(row.field))) << row.field;
    }
}

TEST(CalculatorPages, EachFieldLabelsAccessKeyFocusesItsField)
{
    expectAccessKeys<calculators::SumDifferencePage>(
        {{Qt::Key_D, "Zadej druhé číslo:"}, {Qt::Key_P, "Zadej první číslo:"}});
    expectAccessKeys<calculators::TrianglePage>(
        {{Qt::Key_D, "Zadej druhou odvěsnu:"}, {Qt::Key_P, "Zadej první odvěsnu:"}});
    expectAccessKeys<calculators::WagePage>({{Qt::Key_H, "Hrubá mzda:"}});
    // Letters must be distinct within a page, and need not start the caption: Z comes from "Jazyk"
    // in "Český Jazyk", which leaves C for "Cizí Jazyk".
    expectAccessKeys<calculators::ExamPage>({
        {Qt::Key_J, "Jméno"},
        {Qt::Key_P, "Příjmení"},
        {Qt::Key_Z, "Český Jazyk"},
        {Qt::Key_C, "Cizí Jazyk"},
        {Qt::Key_T, "Matematika"},
        {Qt::Key_O, "Odborný blok"},
        {Qt::Key_K, "Praktická zkouška"},
    });
}

// A failed ASSERT leaves only this helper, so the calling test still goes on to its next page.
template <class Page> void expectResultNames(std::initializer_list<std::pair<const char *, const char *>> results)
{
    PageDriver<Page> d;
    for (const auto &[result, caption] : results) {
        auto *label = d.page.template findChild<QLabel *>(QString::fromLatin1(result));
        ASSERT_NE(label, nullptr) << result;
        // An empty text is a precondition: a label's own text could otherwise supply the name, and
        // the caption would prove nothing.
        ASSERT_TRUE(label->text().isEmpty()) << result;
        EXPECT_EQ(testing_support::accessibleName(label), QString::fromUtf8(caption)) << result;
    }
}

TEST(CalculatorPages, AnEmptyResultIsNamedAfterItsCaption)
{
    expectResultNames<calculators::SumDifferencePage>({{"Label6a", "Součet:"}, {"Label7a", "Rozdíl:"}});
    expectResultNames<calculators::TrianglePage>(
        {{"Label6b", "Přepona:"}, {"Label7b", "Obvod:"}, {"Label8b", "Obsah:"}});
    expectResultNames<calculators::WagePage>(
        {{"Label6c", "Pojištění"}, {"Label7c", "Superhrubá mzda:"}, {"Label8c", "Daň:"}, {"Label9c", "Čistá mzda:"}});
    expectResultNames<calculators::ExamPage>({{"Label9d", "Průměr:"}, {"Label10d", "Výsledek"}});
}

} // namespace
