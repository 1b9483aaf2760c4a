// Drives a calculator page as a user does: finds fields by their accessible
// names and buttons by their captions, types with the keyboard, clicks with
// the mouse, and reads what the labels show.
#pragma once

#include "calculators/resources.h"
#include "support/recording_services.h"
#include "support/typing.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace testing_support {

inline QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

template <class Page> class PageDriver {
public:
    explicit PageDriver(const QLocale &locale = czech()) : locale_(locale), page(services)
    {
        page.show();
        page.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
    }

    QWidget *field(const QString &name)
    {
        for (QWidget *child : page.template findChildren<QWidget *>())
            if (child->focusPolicy() != Qt::NoFocus && !child->isWindow() && accessibleName(child) == name)
                return child;
        ADD_FAILURE() << "no field named " << name.toStdString();
        return nullptr;
    }

    QPushButton *button(const QString &caption)
    {
        for (QPushButton *child : page.template findChildren<QPushButton *>())
            if (accessibleName(child) == caption)
                return child;
        ADD_FAILURE() << "no button " << caption.toStdString();
        return nullptr;
    }

    // Clicks into the field, replaces its text by typing, and leaves the
    // focus there.
    void type(const QString &fieldName, const QString &text)
    {
        QWidget *target = field(fieldName);
        if (!target)
            return;
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(8, target->height() / 2));
        QWidget *typing = QApplication::focusWidget();
        ASSERT_NE(typing, nullptr);
        typeOver(typing, text);
    }

    void click(const QString &caption)
    {
        if (QPushButton *target = button(caption))
            QTest::mouseClick(target, Qt::LeftButton);
    }

    QString fieldText(const QString &fieldName)
    {
        QWidget *target = field(fieldName);
        return target ? target->property("text").toString() : QString();
    }

    QString label(const char *objectName)
    {
        auto *shown = page.template findChild<QLabel *>(QString::fromLatin1(objectName));
        EXPECT_NE(shown, nullptr) << objectName;
        return shown ? shown->text() : QString();
    }

private:
    LocaleScope locale_;
    // The pages' pictures, which the application object would register.
    bool resourcesRegistered_ = (calculators::initResources(), true);

public:
    RecordingServices services;
    Page page;
};

} // namespace testing_support
