// The designer's fonts, by family and pixel size. Where the system lacks
// "MS Sans Serif" or "Tahoma", a metric-compatible Liberation face stands in
// (tools/setup.sh installs it), so texts keep about the widths they were laid
// out for; without one fontconfig picks a face, and text_fit.h shrinks what
// then no longer fits.
#pragma once

#include <QFont>

namespace platform {

enum class Weight { Regular, Bold };

QFont pixelFont(const QString &family, int pixels, Weight weight = Weight::Regular);

// Whether the font asks for the stand-in face. The program's texts fit their
// boxes in it at the sizes they were laid out for (the tests measure each).
bool isStandIn(const QFont &font);

} // namespace platform
