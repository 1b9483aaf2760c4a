// What assistive technology reads of a widget, in process through QAccessible
// (no bus). The changes it is told of reach only a platform bridge: the
// AT-SPI tests (tests/atspi/) hear them.
#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>

namespace testing_support {

inline QString accessibleText(QObject *object, QAccessible::Text which)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(which) : QString();
}

// The text a text interface gives, or an empty string when there is none.
inline QString accessibleContent(QObject *object)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    QAccessibleTextInterface *text = face ? face->textInterface() : nullptr;
    return text ? text->text(0, text->characterCount()) : QString();
}

} // namespace testing_support
