// What the shell keeps in data.ini: the unlocked eggs and the chosen skin.
// Plain values in and out, no widgets: the main window only applies them.
// Every call opens, uses and closes the file (platform::IniFile).
#pragma once

#include "platform/ini_file.h"
#include "platform/program_layout.h"

#include <QString>
#include <array>

namespace shell {

inline const QString defaultSkin = QStringLiteral("Butterfly");

struct SkinPictures {
    QString main;  // the Home page's picture, key defi1
    QString small; // the title row's picture, key defi3
};

// The pictures of a skin in the layout's skin folder, as the skin commands store them.
SkinPictures skinPictures(const platform::ProgramLayout &layout, const QString &skin);

// What the main window reads before it first shows.
struct StartSettings {
    std::array<bool, 3> eggUnlocked{}; // eggs 1 to 3
    QString skin;                      // key def, as written: it may name no skin
    SkinPictures pictures;             // defaults: the Butterfly pictures
};

// The settings file of a layout, read through the application's cache.
class ShellSettings {
public:
    ShellSettings(platform::ProgramLayout layout, platform::IniFileCache &cache)
        : layout_(std::move(layout)), file_(layout_.settingsFile, cache)
    {
    }

    StartSettings readStart() const;

    // Writes the skin's three keys and returns its two picture paths as the
    // file now gives them. Raises SettingsWriteError, the file then unchanged.
    // A write makes the settings file's folder first where it is missing.
    SkinPictures writeSkin(const QString &skin);

    // Records egg 1, 2 or 3 as unlocked. Raises SettingsWriteError.
    void writeEggUnlocked(int egg);

private:
    platform::IniFile &fileToWrite();

    platform::ProgramLayout layout_;
    platform::IniFile file_;
};

} // namespace shell
