#include "platform/secondary_window.h"

#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

namespace platform {

namespace {

// Assistive technology meets these windows as dialogs, which they are, not as
// the filler a plain widget would be.
QAccessibleInterface *dialogInterface(const QString &className, QObject *object)
{
    Q_UNUSED(className);
    if (auto *window = qobject_cast<SecondaryWindow *>(object))
        return new QAccessibleWidget(window, QAccessible::Dialog);
    return nullptr;
}

void announceAsDialogs()
{
    static const bool installed = (QAccessible::installFactory(dialogInterface), true);
    (void)installed;
}

} // namespace

SecondaryWindow::SecondaryWindow(const QString &caption, QSize clientSize, TitleButtons buttons, QWidget *parent)
    : QWidget(parent)
{
    announceAsDialogs();
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (buttons == CloseBox)
        flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setWindowTitle(caption);
    setAccessibleName(caption);
    setFixedSize(clientSize);
}

void SecondaryWindow::showWindow()
{
    if (!placed_) {
        placed_ = true;
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(), size());
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    show();
    raise();
    activateWindow();
}

void SecondaryWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        emit shownFromHidden();
}

} // namespace platform
