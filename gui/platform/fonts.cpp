#include "platform/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>

namespace platform {

namespace {

// Whether a face of the family is installed, from Qt's list of the system's
// families. QFontDatabase::hasFamily() would first pass each name through
// fontconfig's substitution rules, a look-up that costs about as much as
// loading a face, to find the same installed family under the same name.
bool systemHas(const QString &family)
{
    static const QStringList installed = QFontDatabase::families();
    // A family made by more than one foundry is listed as "Family [Foundry]".
    const QString fromAFoundry = family + QStringLiteral(" [");
    return std::any_of(installed.begin(), installed.end(), [&](const QString &name) {
        return name.compare(family, Qt::CaseInsensitive) == 0 || name.startsWith(fromAFoundry, Qt::CaseInsensitive);
    });
}

// Liberation Sans has the widths of the common Windows sans faces.
const QString standIn = QStringLiteral("Liberation Sans");

// Where the system lacks the designer's face the stand-in is asked for by its
// own name: a family the system lacks costs a look-up of its substitutes for
// every font made.
QString familyFor(const QString &family)
{
    static const bool hasStandIn = systemHas(standIn);
    static const bool hasSansSerif = systemHas(QStringLiteral("MS Sans Serif"));
    static const bool hasTahoma = systemHas(QStringLiteral("Tahoma"));
    const bool missing = (family == u"MS Sans Serif" && !hasSansSerif) || (family == u"Tahoma" && !hasTahoma);
    return missing && hasStandIn ? standIn : family;
}

} // namespace

QFont pixelFont(const QString &family, int pixels, Weight weight)
{
    QFont font(familyFor(family));
    font.setPixelSize(pixels);
    font.setBold(weight == Weight::Bold);
    return font;
}

bool isStandIn(const QFont &font)
{
    return font.family() == standIn;
}

} // namespace platform
