// The record pages by keyboard: every labelled field is named by its label,
// whose caption has no access key, and Tab walks the controls in their order.
#include "records_fixture.h"

#include <QAccessible>
#include <QLabel>

using namespace testing_support;

namespace {

// The name as assistive technology would read it. A widget without an accessible interface gives
// an empty string, which fails the comparison instead of crashing.
QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

struct Labelled {
    const char *field;
    const char *caption; // shown exactly so, with no access key; the field's name
};

using Keyboard = RecordsTest;

TEST_F(Keyboard, EachFieldIsNamedByItsLabelWhoseCaptionHasNoAccessKey)
{
    const struct {
        // An index of -1 marks a window that is no page of the main window; it is opened with
        // show() instead.
        int page;
        QWidget *window;
        std::vector<Labelled> fields;
    } windows[] = {
        {5,
         &sentencePage(),
         {{"Edit2e", "Jméno"},
          {"Edit1e", "Příjmení"},
          {"Edit3e", "Třída"},
          {"LabeledEdit1e", "Textový Soubor:"},
          {"LabeledEdit2e", "Databázový Soubor:"}}},
        {7, &databasePage(), {{"LabeledEdit1g", "Soubor:"}}},
        {-1,
         &app->form7().withControls(),
         {{"Edit3g", "Příjmení"}, {"Edit2g", "Jméno"}, {"Edit1g", "Třída"}, {"ComboBox1g", "Obor"}}},
    };
    for (const auto &w : windows) {
        if (w.page >= 0)
            selectPage(w.page);
        else
            app->form7().show();
        for (const Labelled &row : w.fields) {
            SCOPED_TRACE(row.field);
            QWidget *field = on<QWidget>(*w.window, row.field);
            EXPECT_EQ(accessibleName(field), QString::fromUtf8(row.caption));
            QStringList captions;
            // All labels tied to the field are collected, so a missing label fails as surely as a
            // second one. The raw caption would still contain the "&" of an access key, which an
            // accessible name leaves out.
            for (const QLabel *label : w.window->findChildren<QLabel *>())
                if (label->buddy() == field)
                    captions << label->text();
            EXPECT_EQ(captions, QStringList{QString::fromUtf8(row.caption)});
        }
    }
    EXPECT_EQ(on<QComboBox>(app->form7(), "ComboBox1g")->currentText(), "") << "no field of study before a selection";
}

TEST_F(Keyboard, TabWalksThePagesInTheirOrder)
{
    // Memo1e stands in the middle of the first order, so Tab has to leave the text field and not
    // write a tab into it.
    const struct {
        QWidget *window;
        QStringList order;
    } pages[] = {
        {&sentencePage(),
         {"Edit2e", "Edit1e", "Edit3e", "CheckBox1e", "RadioButton1e", "RadioButton4e", "Memo1e", "BitBtn1e",
          "BitBtn2e", "LabeledEdit1e", "BitBtn4e", "BitBtn3e", "LabeledEdit2e", "BitBtn5e", "BitBtn6e", "BitBtn8e",
          "BitBtn7e"}},
        {&databasePage(),
         {"LabeledEdit1g", "BitBtn4g", "BitBtn5g", "ListBox1g", "BitBtn1g", "BitBtn3g", "BitBtn2g", "BitBtn6g"}},
    };
    for (const auto &page : pages) {
        // The page must be showing before one of its fields can take the focus.
        form1().selectPage(page.window == &databasePage() ? shell::pageIndex("PageG") : shell::pageIndex("PageE"));
        QWidget *first = on<QWidget>(*page.window, qPrintable(page.order.first()));
        first->setFocus(Qt::TabFocusReason);
        // The walk starts with the widget that really has the focus, so a refused setFocus() shows
        // up in the comparison.
        QStringList walked{QApplication::focusWidget()->objectName()};
        for (qsizetype i = 1; i < page.order.size(); ++i) {
            // Each Tab goes to wherever the last one landed. The first name needs none, so 17
            // names take 16 presses and 8 names take 7.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(walked, page.order);
    }
}

} // namespace
