#pragma once

#include <QString>

namespace platform {

// The running executable's folder with a trailing native separator.
QString programFolder();

// A fixed name written with backslashes ("Skins\Butterfly\main.ico") joined
// to a folder with the native separator.
QString joinFixedName(const QString &folder, const QString &fixedName);

} // namespace platform
