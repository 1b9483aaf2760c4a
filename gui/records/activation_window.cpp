#include "records/activation_window.h"

#include "platform/fonts.h"
#include "platform/handler.h"

#include <QGuiApplication>
#include <QHideEvent>
#include <QWindow>

namespace records {

namespace {

// Message boxes, file dialogs, menus and tips are not windows that take the
// focus from the program's windows in the sense of the handlers.
bool isPassing(const QWindow &window)
{
    return window.modality() != Qt::NonModal || window.type() == Qt::Popup || window.type() == Qt::ToolTip;
}

} // namespace

ActivationWindow::ActivationWindow(platform::Services &services, const QString &caption, QSize clientSize)
    : SecondaryWindow(caption, clientSize), services_(services)
{
    // The program's dialog font, as the main window's.
    setFont(platform::pixelFont(QStringLiteral("MS Sans Serif"), 11));
    focusWatch_ =
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focus) { focusMoved(focus); });
}

ActivationWindow::~ActivationWindow()
{
    // Destroying the window moves the focus; the handlers are gone by then.
    disconnect(focusWatch_);
}

void ActivationWindow::showWindow()
{
    SecondaryWindow::showWindow();
    takeFocus();
}

void ActivationWindow::hideEvent(QHideEvent *event)
{
    SecondaryWindow::hideEvent(event);
    if (!event->spontaneous())
        loseFocus();
}

void ActivationWindow::focusMoved(QWindow *focus)
{
    if (!focus || isPassing(*focus)) // another program, or a box over one of ours
        return;
    if (focus == windowHandle())
        takeFocus();
    else
        loseFocus();
}

void ActivationWindow::takeFocus()
{
    if (active_)
        return;
    active_ = true;
    platform::runHandler(services_, [this] { FormCreate(); });
}

void ActivationWindow::loseFocus()
{
    if (!active_)
        return;
    active_ = false;
    platform::runHandler(services_, [this] { FormDeactivate(); });
}

} // namespace records
