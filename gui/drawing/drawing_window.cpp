#include "drawing/drawing_window.h"

#include "platform/drawing_surface.h"

DrawingWindow::DrawingWindow(QSize clientSize, QWidget *parent)
    : platform::SecondaryWindow(QStringLiteral("Kreslení"), clientSize, CloseBox, parent)
{
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // Made before the buttons, so that they stay above it.
    surface_ = new platform::DrawingSurface(*this);
}
