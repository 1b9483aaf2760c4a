#include "platform/text_fit.h"

#include "platform/fonts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTabBar>

#include <algorithm>
#include <functional>

namespace platform {

namespace {

int pixelSizeOf(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
}

// The largest pixel size from smallest up to size whose width fits room, or
// smallest. Widths grow about in proportion to the size, so a first guess
// from one measurement is close, and a step or two settles it: every
// measurement at a new size loads a font engine of its own.
int fittingSize(int size, int smallest, int room, const std::function<int(int)> &widthAt)
{
    const int width = widthAt(size);
    if (width <= room || size <= smallest)
        return size;
    int guess = std::clamp(int(qint64(size) * room / width), smallest, size - 1);
    while (guess > smallest && widthAt(guess) > room)
        --guess;
    while (guess + 1 < size && widthAt(guess + 1) <= room)
        ++guess;
    return guess;
}

} // namespace

void fitLabelText(QLabel &label, int smallestPixelSize)
{
    // Measuring would load the face, a new one for each size and weight, only
    // to find that the text fits; it is loaded when the label is drawn.
    if (isStandIn(label.font()))
        return;
    QFont font = label.font();
    const int size = fittingSize(pixelSizeOf(font), smallestPixelSize, label.contentsRect().width(), [&](int pixels) {
        QFont sized = font;
        sized.setPixelSize(pixels);
        return QFontMetrics(sized).horizontalAdvance(label.text());
    });
    font.setPixelSize(size);
    label.setFont(font);
}

void fitTabs(QTabBar &tabs, int width, int smallestPixelSize)
{
    const QFont font = tabs.font();
    const int original = pixelSizeOf(font);
    // The first measurement is at the inherited font, which stays when it fits.
    const int size = fittingSize(original, smallestPixelSize, width, [&](int pixels) {
        if (pixels != original) {
            QFont sized = font;
            sized.setPixelSize(pixels);
            tabs.setFont(sized);
        }
        return tabs.sizeHint().width();
    });
    if (size != original) {
        QFont fitted = font;
        fitted.setPixelSize(size);
        tabs.setFont(fitted);
    }
}

} // namespace platform
