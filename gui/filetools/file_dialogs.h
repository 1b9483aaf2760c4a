// The file page's open dialog, as the page hands it to Services::chooseFile.
#pragma once

#include "platform/services.h"

namespace filetools {

inline const platform::FileDialogSpec OpenDialog1{
    platform::FileDialogSpec::Open, QStringLiteral("Textové soubory|*.txt|Všechny soubory|*.*"), QStringLiteral("txt")};

} // namespace filetools
