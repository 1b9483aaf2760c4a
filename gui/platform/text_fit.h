#pragma once

class QLabel;
class QTabBar;

namespace platform {

// The fixed boxes were laid out for the designer's fonts; where the fonts of
// this system are wider, the text is drawn smaller rather than cut off. A
// label in the stand-in face of fonts.h keeps its size: its text fits.
void fitLabelText(QLabel &label, int smallestPixelSize = 8);
void fitTabs(QTabBar &tabs, int width, int smallestPixelSize = 8);

} // namespace platform
