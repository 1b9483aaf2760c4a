#include "platform/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace platform {

namespace {

// Liberation Sans has the widths of the common Windows sans faces. Where the
// system lacks the designer's face it is asked for by its own name: a family
// the system lacks costs a look-up of its substitutes for every font made.
QString familyFor(const QString &family)
{
    static const bool hasStandIn = QFontDatabase::hasFamily(QStringLiteral("Liberation Sans"));
    static const bool hasSansSerif = QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"));
    static const bool hasTahoma = QFontDatabase::hasFamily(QStringLiteral("Tahoma"));
    const bool missing = (family == u"MS Sans Serif" && !hasSansSerif) || (family == u"Tahoma" && !hasTahoma);
    return missing && hasStandIn ? QStringLiteral("Liberation Sans") : family;
}

} // namespace

QFont pixelFont(const QString &family, int pixels, Weight weight)
{
    QFont font(familyFor(family));
    font.setPixelSize(pixels);
    font.setBold(weight == Weight::Bold);
    return font;
}

} // namespace platform
