// The record pages by keyboard: every labelled field is named by its label
// and reached by its access key, and Tab walks the controls in their order.
#include "records_fixture.h"

#include <QAccessible>

using namespace testing_support;

namespace {

QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

struct Key {
    Qt::Key key;
    const char *field;
    const char *name; // the label's text without "&"
};

using Keyboard = RecordsTest;

TEST_F(Keyboard, EachLabelsAccessKeyFocusesItsFieldWhichItNames)
{
    const struct {
        int page;
        QWidget *window;
        std::vector<Key> keys;
    } windows[] = {
        {5,
         &sentencePage(),
         {{Qt::Key_J, "Edit2e", "Jméno"},
          {Qt::Key_P, "Edit1e", "Příjmení"},
          {Qt::Key_T, "Edit3e", "Třída"},
          {Qt::Key_X, "LabeledEdit1e", "Textový Soubor:"},
          {Qt::Key_D, "LabeledEdit2e", "Databázový Soubor:"}}},
        {7, &databasePage(), {{Qt::Key_O, "LabeledEdit1g", "Soubor:"}}},
        {-1,
         &app->form7().withControls(),
         {{Qt::Key_P, "Edit3g", "Příjmení"},
          {Qt::Key_J, "Edit2g", "Jméno"},
          {Qt::Key_T, "Edit1g", "Třída"},
          {Qt::Key_O, "ComboBox1g", "Obor"}}},
    };
    for (const auto &w : windows) {
        if (w.page >= 0) {
            selectPage(w.page);
        } else {
            app->form7().show();
            activate(app->form7());
        }
        for (const Key &row : w.keys) {
            SCOPED_TRACE(row.field);
            QWidget *field = on<QWidget>(*w.window, row.field);
            EXPECT_EQ(accessibleName(field), QString::fromUtf8(row.name));
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.window, row.key,
                            Qt::AltModifier);
            EXPECT_TRUE(field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()));
        }
    }
    EXPECT_EQ(on<QComboBox>(app->form7(), "ComboBox1g")->currentText(), "") << "no field of study before a selection";
}

TEST_F(Keyboard, TabWalksThePagesInTheirOrder)
{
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
        form1().selectPage(page.window == &databasePage() ? shell::pageIndex("PageG") : shell::pageIndex("PageE"));
        QWidget *first = on<QWidget>(*page.window, qPrintable(page.order.first()));
        first->setFocus(Qt::TabFocusReason);
        QStringList walked{QApplication::focusWidget()->objectName()};
        for (qsizetype i = 1; i < page.order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(walked, page.order);
    }
}

} // namespace
