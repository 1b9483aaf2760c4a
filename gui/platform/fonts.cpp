#include "platform/fonts.h"

#include <QStringList>

namespace platform {

namespace {

void insertSubstitutes()
{
    static const bool inserted = [] {
        // Liberation Sans has the widths of the common Windows sans faces.
        for (const char *family : {"MS Sans Serif", "Tahoma"})
            QFont::insertSubstitutions(QString::fromLatin1(family), {QStringLiteral("Liberation Sans")});
        return true;
    }();
    (void)inserted;
}

} // namespace

QFont pixelFont(const QString &family, int pixels, Weight weight)
{
    insertSubstitutes();
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(weight == Weight::Bold);
    return font;
}

} // namespace platform
