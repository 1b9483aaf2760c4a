#include "platform/secondary_window.h"

#include "platform/accessible_role.h"
#include "platform/first_show.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#if QT_CONFIG(xcb) && defined(TIRVALONA_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace platform {

namespace {

// Qt's flags for a title bar without buttons leave the decorations to the
// window manager, and many then draw every button. The window manager's own
// hints say it outright: a border and a title, and no function but moving
// (so no minimise, maximise or close button). Only an X11 window manager reads
// them.
void askForTitleWithoutButtons(QWidget &window)
{
#if QT_CONFIG(xcb) && defined(TIRVALONA_XCB)
    // The offscreen platform answers as X11 too, with no connection.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 && QGuiApplication::platformName() == u"xcb" ? x11->connection() : nullptr;
    if (!connection)
        return;
    static const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    if (!atom)
        return;
    enum : uint32_t { Functions = 1, Decorations = 2, FunctionMove = 4, DecorBorder = 2, DecorTitle = 8 };
    const uint32_t hints[5] = {Functions | Decorations, FunctionMove, DecorBorder | DecorTitle, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), atom->atom, atom->atom, 32, 5,
                        hints);
    xcb_flush(connection);
    std::free(atom);
#else
    Q_UNUSED(window);
#endif
}

} // namespace

SecondaryWindow::SecondaryWindow(const QString &caption, QSize clientSize, TitleButtons buttons, QWidget *parent)
    : QWidget(parent)
{
    // Dialogs, which they are, not the filler a plain widget would be.
    announceAs<SecondaryWindow, QAccessible::Dialog>();
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (buttons == CloseBox)
        flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    titleButtons_ = buttons;
    setWindowTitle(caption);
    setAccessibleName(caption);
    setFixedSize(clientSize);
    atFirstShow(*this, [this] { withControls(); });
}

SecondaryWindow &SecondaryWindow::withControls()
{
    if (!controlsMade_) {
        controlsMade_ = true;
        makeControls();
        showMadeControls(*this);
    }
    return *this;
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
    // Before the window is mapped, so that the window manager frames it so.
    if (titleButtons_ == NoButtons && !event->spontaneous())
        askForTitleWithoutButtons(*this);
    QWidget::showEvent(event);
    if (!event->spontaneous())
        emit shownFromHidden();
}

} // namespace platform
