#include "drawing/drawing_window.h"

#include "platform/drawing_surface.h"
#include "platform/fonts.h"

namespace drawing {

DrawingWindow::DrawingWindow(QSize clientSize, QWidget *parent)
    : platform::SecondaryWindow(QStringLiteral("Kreslení"), clientSize, CloseBox, parent)
{
    // The program's dialog font; the drawn texts take its face.
    setFont(platform::pixelFont(QStringLiteral("MS Sans Serif"), 11));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // Made before the buttons, so that they stay above it.
    surface_ = new platform::DrawingSurface(*this);
}

} // namespace drawing
