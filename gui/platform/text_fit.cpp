#include "platform/text_fit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTabBar>

namespace platform {

namespace {

int pixelSizeOf(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
}

} // namespace

void fitLabelText(QLabel &label, int smallestPixelSize)
{
    QFont font = label.font();
    const int room = label.contentsRect().width();
    while (QFontMetrics(font).horizontalAdvance(label.text()) > room && pixelSizeOf(font) > smallestPixelSize)
        font.setPixelSize(pixelSizeOf(font) - 1);
    label.setFont(font);
}

void fitTabs(QTabBar &tabs, int width, int smallestPixelSize)
{
    QFont font = tabs.font();
    while (tabs.sizeHint().width() > width && pixelSizeOf(font) > smallestPixelSize) {
        font.setPixelSize(pixelSizeOf(font) - 1);
        tabs.setFont(font);
    }
}

} // namespace platform
