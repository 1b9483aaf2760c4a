// The program with its main window on page "Kreslení", driven as a user
// does: fields found by their accessible names, typed into with the
// keyboard, buttons clicked with the mouse. The test services also let a
// test look at the chart window at every pause of its animation.
#pragma once

#include "drawing/chart_window.h"
#include "drawing/drawing_test_window.h"
#include "picture_probe.h"
#include "platform/drawing_surface.h"
#include "support/application_fixture.h"
#include "support/typing.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace testing_support {

class PausingServices : public RecordingServices {
public:
    void sleep(int milliseconds) override
    {
        RecordingServices::sleep(milliseconds);
        if (onPause)
            onPause();
    }
    int pauses() const
    {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [](const Event &e) { return e.kind == Event::Sleep; }));
    }
    std::function<void()> onPause;
};

class DrawingPageTest : public ApplicationTest<PausingServices> {
protected:
    void SetUp() override
    {
        start("PageH");
        services.clear(); // the missing skins of a bare program folder
        form1().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form1()));
    }

    QWidget &page() const { return pageNamed("PageH"); }

    QWidget *field(const QString &name) const
    {
        for (QWidget *child : page().findChildren<QWidget *>()) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(child);
            if (child->focusPolicy() != Qt::NoFocus && face && face->text(QAccessible::Name) == name)
                return child;
        }
        ADD_FAILURE() << "no field named " << name.toStdString();
        return nullptr;
    }
    static QString nameField(int row) { return QStringLiteral("Název %1").arg(row); }
    static QString percentField(int row) { return QStringLiteral("Procenta %1").arg(row); }

    // Clicks into the field and replaces its text by typing.
    void type(const QString &fieldName, const QString &text)
    {
        QWidget *target = field(fieldName);
        ASSERT_NE(target, nullptr);
        // As a user does, first back from a window the page has shown.
        if (!form1().isActiveWindow()) {
            form1().activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form1()));
        }
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(8, target->height() / 2));
        QWidget *typing = QApplication::focusWidget();
        ASSERT_NE(typing, nullptr);
        testing_support::typeOver(typing, text);
    }
    QString text(const QString &fieldName) const
    {
        QWidget *target = field(fieldName);
        return target ? target->property("text").toString() : QString();
    }

    void click(const QString &caption)
    {
        for (QPushButton *button : page().findChildren<QPushButton *>())
            if (button->text() == caption) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << caption.toStdString();
    }

    void fillRows(const QStringList &names, const QList<int> &percents)
    {
        for (int row = 1; row <= 5; ++row) {
            type(nameField(row), names.value(row - 1));
            type(percentField(row), QString::number(percents.value(row - 1)));
        }
    }

    drawing::TForm9 &chart() const { return app->form9(); }
    PictureProbe chartPicture() const { return PictureProbe(chart().surface().picture()); }

    // The topmost y of bar i (1 to 5) above the axis, or -1 where it has none.
    static int barTop(const PictureProbe &p, int bar)
    {
        const int x = 100 * bar + 25;
        for (int y = 0; y < 468; ++y)
            if (p.is(x, y, black) || p.is(x, y, blue))
                return y;
        return -1;
    }

    // The program is made for a Czech locale, where the decimal separator is a comma.
    LocaleScope locale{czech()};
};

} // namespace testing_support
