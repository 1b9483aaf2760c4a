// The role in which assistive technology meets a class of widgets that Qt
// knows only as plain widgets (a filler or a frame to a screen reader).
#pragma once

#include <QAccessibleWidget>

namespace platform {

// From the first call on (in the class's constructor), every widget of class
// Widget reads as Role.
template <class Widget, QAccessible::Role Role> void announceAs()
{
    static const bool installed =
        (QAccessible::installFactory([](const QString &, QObject *object) {
             auto *widget = qobject_cast<Widget *>(object);
             return widget ? static_cast<QAccessibleInterface *>(new QAccessibleWidget(widget, Role)) : nullptr;
         }),
         true);
    (void)installed;
}

} // namespace platform
