// What the shell keeps in data.ini: the unlocked eggs and the chosen skin.
// Plain values in and out, no widgets: the main window only applies them.
// Every call opens, uses and closes the file (platform::IniFile).
#pragma once

#include <QString>
#include <array>

namespace shell {

inline const QString defaultSkin = QStringLiteral("Butterfly");

QString settingsPath(const QString &programFolder);

struct SkinPictures {
    QString main;  // the Home page's picture, key defi1
    QString small; // the title row's picture, key defi3
};

// The pictures of a skin in the program folder, as the skin commands store them.
SkinPictures skinPictures(const QString &programFolder, const QString &skin);

// What the main window reads before it first shows.
struct StartSettings {
    std::array<bool, 3> eggUnlocked{}; // eggs 1 to 3
    QString skin;                      // key def, as written: it may name no skin
    SkinPictures pictures;             // defaults: the Butterfly pictures
};
StartSettings readStartSettings(const QString &programFolder);

// Writes the skin's three keys and returns its two picture paths as the file
// now gives them. Raises SettingsWriteError, the file then unchanged.
SkinPictures writeSkin(const QString &programFolder, const QString &skin);

// Records egg 1, 2 or 3 as unlocked. Raises SettingsWriteError.
void writeEggUnlocked(const QString &programFolder, int egg);

} // namespace shell
