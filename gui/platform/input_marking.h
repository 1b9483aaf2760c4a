// Marking a required text field that was left empty: a pure red background,
// and back to the window colour before each check.
#pragma once

#include <QColor>

class QWidget;

namespace platform {

// clRed.
inline constexpr QColor missingInputColour{255, 0, 0};

void markMissingInput(QWidget &field);
// The system's window colour of text fields (clWindow).
void clearInputMark(QWidget &field);

} // namespace platform
