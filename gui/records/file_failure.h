#pragma once

#include "platform/failure.h"
#include "platform/services.h"

namespace records {

// How the record pages report a failed record or sentence file operation:
// the error sound, then "Soubor nenalezen." + CR + "(EInOutError; <text>)".
inline void reportFileFailure(platform::Services &services, const platform::EInOutError &failure)
{
    platform::showMessage(services, platform::Sound::Error,
                          platform::errorReportText(QStringLiteral("Soubor nenalezen."), failure));
}

} // namespace records
