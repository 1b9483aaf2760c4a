#include "platform/secondary_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

namespace platform {

SecondaryWindow::SecondaryWindow(const QString &caption, QSize clientSize, TitleButtons buttons, QWidget *parent)
    : QWidget(parent)
{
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
