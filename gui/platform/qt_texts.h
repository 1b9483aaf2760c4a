// Qt's own texts (the standard dialogs and buttons: "Uložit jako",
// "Zrušit") in Czech, like the program's own, whatever the user's language.
#pragma once

namespace platform {

// Installs Qt's Czech translation into the running application. False when
// the translation is not installed (Debian's qt6-translations-l10n): the
// standard texts then stay in English.
bool installQtCzechTexts();

} // namespace platform
