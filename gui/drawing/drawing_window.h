#pragma once

#include "platform/secondary_window.h"

namespace platform {
class DrawingSurface;
}

namespace drawing {

// A window of the drawing room: caption "Kreslení", the program's dialog
// font, the button-face background, and a drawing surface over all of its client area, beneath
// its buttons.
class DrawingWindow : public platform::SecondaryWindow {
    Q_OBJECT
public:
    platform::DrawingSurface &surface() const { return *surface_; }

protected:
    DrawingWindow(QSize clientSize, QWidget *parent);

private:
    platform::DrawingSurface *surface_;
};

} // namespace drawing
