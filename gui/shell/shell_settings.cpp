#include "shell/shell_settings.h"

#include "platform/ini_file.h"
#include "platform/program_folder.h"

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

} // namespace

QString settingsPath(const QString &programFolder)
{
    return programFolder + QStringLiteral("data.ini");
}

SkinPictures skinPictures(const QString &programFolder, const QString &skin)
{
    const QString folder = QStringLiteral("Skins\\") + skin;
    return {platform::joinFixedName(programFolder, folder + QStringLiteral("\\main.ico")),
            platform::joinFixedName(programFolder, folder + QStringLiteral("\\icon.ico"))};
}

StartSettings readStartSettings(const QString &programFolder)
{
    const platform::IniFile file(settingsPath(programFolder));
    StartSettings settings;
    for (int egg = 1; egg <= 3; ++egg)
        settings.eggUnlocked[egg - 1] = file.readBool(eggSection, eggKey(egg), false);
    settings.skin = file.readString(skinSection, skinKey, defaultSkin);
    const SkinPictures fallback = skinPictures(programFolder, defaultSkin);
    settings.pictures = {file.readString(skinSection, mainPictureKey, fallback.main),
                         file.readString(skinSection, smallPictureKey, fallback.small)};
    return settings;
}

SkinPictures writeSkin(const QString &programFolder, const QString &skin)
{
    platform::IniFile file(settingsPath(programFolder));
    const SkinPictures written = skinPictures(programFolder, skin);
    file.writeString(skinSection, mainPictureKey, written.main);
    file.writeString(skinSection, smallPictureKey, written.small);
    file.writeString(skinSection, skinKey, skin);
    // Read back on purpose: the pictures load from the paths as the profile
    // rules return them, as the next start will. A path longer than the 2047
    // bytes a read returns loads cut short, here and then alike.
    return {file.readString(skinSection, mainPictureKey, QString()),
            file.readString(skinSection, smallPictureKey, QString())};
}

void writeEggUnlocked(const QString &programFolder, int egg)
{
    platform::IniFile(settingsPath(programFolder)).writeBool(eggSection, eggKey(egg), true);
}

} // namespace shell
