/*
 * Tests a number field by typing into it in a real window, with a button beside it to take the
 * focus. Text passes through three stages: typing drops characters that are not allowed, reading
 * the value turns whatever is left into a number within the bounds, and leaving the field rewrites
 * an integer that is out of bounds. The button's handler records what the field held at the moment
 * of the click, which shows that the rewriting came first.
 */
#include "platform/spin_edit.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "support/qt_print.h"

using platform::SpinEdit;

namespace {

// A leg field of the triangle page and a button to move the focus to.
class SpinEditWindow {
public:
    explicit SpinEditWindow(const QLocale &locale = QLocale(QLocale::Czech, QLocale::Czechia))
    {
        QLocale::setDefault(locale);
        auto *layout = new QVBoxLayout(&window);
        field = new SpinEdit;
        field->setMinValue(1);
        // The maximum has eight digits, just as many as may be typed, so a larger number such as
        // 99999999 can still be entered and has to be bounded.
        field->setMaxValue(16777216);
        field->setMaxLength(8);
        field->setValue(1);
        button = new QPushButton(QStringLiteral("OK"));
        layout->addWidget(field);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, &window, [this] {
            textWhenClicked = field->text();
            valueWhenClicked = field->value();
        });
        window.show();
        window.activateWindow();
        // A widget gets the keyboard focus only in an active window, so the window must be active
        // before the tests send keys.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus(Qt::OtherFocusReason);
    }
    ~SpinEditWindow() { QLocale::setDefault(saved); }

    // Empties the field and fills it by key events, so the text goes through the typing filter,
    // while the field keeps the focus and nothing is corrected yet.
    void retype(const QString &text)
    {
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

    // Initialised before the constructor's body runs, so it holds the default locale from before
    // the change, which the destructor puts back.
    QLocale saved;
    QWidget window;
    SpinEdit *field;
    QPushButton *button;
    QString textWhenClicked;
    int valueWhenClicked = -1;
};

TEST(SpinEdit, OnlyDigitsSignsAndTheDecimalSeparatorCanBeTyped)
{
    // The filter looks at single characters, not at the whole number: "1a2,b-+ 3" loses a, b and
    // the space, and the meaningless "12,-+3" stays.
    struct Row {
        QLocale locale;
        const char *typed, *shown;
    } rows[] = {
        {QLocale(QLocale::Czech, QLocale::Czechia), "1a2,b-+ 3", "12,-+3"},
        {QLocale(QLocale::Czech, QLocale::Czechia), "4.5", "45"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "4.5,6", "4.56"},
        {QLocale(QLocale::Czech, QLocale::Czechia), "123456789", "12345678"}, // MaxLength 8
    };
    for (const auto &row : rows) {
        SpinEditWindow w(row.locale);
        w.retype(QString::fromLatin1(row.typed));
        EXPECT_EQ(w.field->text(), row.shown) << row.typed;
    }
}

// Text is read as a whole: "7-" gives the minimum 1, not 7. An integer is bounded, so 0 gives 1
// and 99999999 gives 16777216.
TEST(SpinEdit, ReadsTextThatIsNoIntegerAsMinValueAndBoundsTheRest)
{
    struct Row {
        const char *text;
        int value;
    } rows[] = {
        {"", 1},
        {",", 1},
        {"1,5", 1},
        {"-", 1},
        {"7-", 1},
        {"0", 1},
        {"-5", 1},
        {"250", 250},
        {"+12", 12},
        {"16777216", 16777216},
        {"99999999", 16777216},
    };
    SpinEditWindow w;
    for (const auto &row : rows) {
        w.field->setText(QString::fromLatin1(row.text));
        EXPECT_EQ(w.field->value(), row.value) << row.text;
    }
}

TEST(SpinEdit, LeavingTheFieldMovesAValueOutsideTheBoundsBeforeTheButtonActs)
{
    struct Row {
        const char *typed, *after;
        int value;
    } rows[] = {
        {"0", "1", 1},     {"99999999", "16777216", 16777216},
        {"-3", "1", 1},    {"", "", 1}, // not an integer: stays as typed, reads as the minimum
        {"1,5", "1,5", 1}, {"77", "77", 77},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        SpinEditWindow w;
        w.retype(QString::fromLatin1(row.typed));
        // The click first takes the focus from the field, which corrects its text, and only then
        // runs the handler.
        QTest::mouseClick(w.button, Qt::LeftButton);
        EXPECT_EQ(w.field->text(), row.after);
        EXPECT_EQ(w.textWhenClicked, row.after);
        EXPECT_EQ(w.valueWhenClicked, row.value);
    }
}

TEST(SpinEdit, TheSameHoldsWhenTheButtonIsPressedFromTheKeyboard)
{
    SpinEditWindow w;
    w.retype(QStringLiteral("0"));
    QTest::keyClick(w.field, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.button);
    QTest::keyClick(w.button, Qt::Key_Space);
    EXPECT_EQ(w.textWhenClicked, "1");
    EXPECT_EQ(w.valueWhenClicked, 1);
}

TEST(SpinEdit, ArrowsStepByOneWithinTheBounds)
{
    SpinEditWindow w;
    w.retype(QStringLiteral("16777215"));
    QTest::keyClick(w.field, Qt::Key_Up);
    QTest::keyClick(w.field, Qt::Key_Up);
    EXPECT_EQ(w.field->text(), "16777216");
    w.retype(QStringLiteral("x,"));
    // "," reads as the minimum 1, so a step down changes nothing and leaves the text alone. The
    // step up then goes from 1 to 2.
    QTest::keyClick(w.field, Qt::Key_Down);
    EXPECT_EQ(w.field->text(), ",") << "at the minimum already";
    QTest::keyClick(w.field, Qt::Key_Up);
    EXPECT_EQ(w.field->text(), "2");
    w.field->setValue(0);
    EXPECT_EQ(w.field->text(), "1");
}

} // namespace
