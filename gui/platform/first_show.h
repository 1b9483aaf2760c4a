// Work a widget needs only once it is seen, such as decoding the pictures of
// a window that is hidden at start: done at its first show, not at start-up.
#pragma once

#include <functional>

class QWidget;

namespace platform {

// Runs work once, as the widget is first shown (before it is painted).
void atFirstShow(QWidget &widget, std::function<void()> work);

} // namespace platform
