// Work a widget needs only once it is seen, such as decoding the pictures of
// a window that is hidden at start: done at its first show, not at start-up.
#pragma once

#include <functional>

class QWidget;

namespace platform {

// Runs work once, as the widget is first shown (before it is painted).
void atFirstShow(QWidget &widget, std::function<void()> work);

// Shows the controls just made on a widget that is already visible, as its
// show would have: a control made on a shown widget stays hidden otherwise.
// Those hidden on purpose stay hidden; on a hidden widget it does nothing.
void showMadeControls(QWidget &widget);

} // namespace platform
