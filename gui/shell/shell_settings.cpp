#include "shell/shell_settings.h"

#include "platform/ini_file.h"

#include <QFileInfo>

namespace shell {

namespace {

const QString eggSection = QStringLiteral("egg");
const QString skinSection = QStringLiteral("Skin");
const QString skinKey = QStringLiteral("def");
const QString mainPictureKey = QStringLiteral("defi1");
const QString smallPictureKey = QStringLiteral("defi3");

QString eggKey(int egg)
{
    return QStringLiteral("egg%1").arg(egg);
}

// The settings file, its folder made first: the installed layout's may not exist yet.
platform::IniFile fileToWrite(const platform::ProgramLayout &layout)
{
    platform::makeFolder(QFileInfo(layout.settingsFile).path());
    return platform::IniFile(layout.settingsFile);
}

} // namespace

SkinPictures skinPictures(const platform::ProgramLayout &layout, const QString &skin)
{
    const QString folder = QStringLiteral("Skins\\") + skin;
    return {platform::joinFixedName(layout.skinFolder, folder + QStringLiteral("\\main.ico")),
            platform::joinFixedName(layout.skinFolder, folder + QStringLiteral("\\icon.ico"))};
}

StartSettings readStartSettings(const platform::ProgramLayout &layout)
{
    const platform::IniFile file(layout.settingsFile);
    StartSettings settings;
    for (int egg = 1; egg <= 3; ++egg)
        settings.eggUnlocked[egg - 1] = file.readBool(eggSection, eggKey(egg), false);
    settings.skin = file.readString(skinSection, skinKey, defaultSkin);
    const SkinPictures fallback = skinPictures(layout, defaultSkin);
    settings.pictures = {file.readString(skinSection, mainPictureKey, fallback.main),
                         file.readString(skinSection, smallPictureKey, fallback.small)};
    return settings;
}

SkinPictures writeSkin(const platform::ProgramLayout &layout, const QString &skin)
{
    platform::IniFile file = fileToWrite(layout);
    const SkinPictures written = skinPictures(layout, skin);
    file.writeString(skinSection, mainPictureKey, written.main);
    file.writeString(skinSection, smallPictureKey, written.small);
    file.writeString(skinSection, skinKey, skin);
    // Read back on purpose: the pictures load from the paths as the profile
    // rules return them, as the next start will. A path longer than the 2047
    // bytes a read returns loads cut short, here and then alike.
    return {file.readString(skinSection, mainPictureKey, QString()),
            file.readString(skinSection, smallPictureKey, QString())};
}

void writeEggUnlocked(const platform::ProgramLayout &layout, int egg)
{
    fileToWrite(layout).writeBool(eggSection, eggKey(egg), true);
}

} // namespace shell
