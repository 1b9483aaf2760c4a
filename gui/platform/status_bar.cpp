#include "platform/status_bar.h"

#include <QAccessibleWidget>

namespace platform {

namespace {

QAccessibleInterface *statusBarInterface(const QString &className, QObject *object)
{
    Q_UNUSED(className);
    if (auto *bar = qobject_cast<StatusBar *>(object))
        return new QAccessibleWidget(bar, QAccessible::StatusBar);
    return nullptr;
}

} // namespace

StatusBar::StatusBar(QWidget *parent) : QFrame(parent)
{
    static const bool installed = (QAccessible::installFactory(statusBarInterface), true);
    (void)installed;
}

} // namespace platform
