#include "shell/shell_settings.h"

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

} // namespace

SkinPictures skinPictures(const platform::ProgramLayout &layout, const QString &skin)
{
    const QString folder = QStringLiteral("Skins\\") + skin;
    return {platform::joinFixedName(layout.skinFolder, folder + QStringLiteral("\\main.ico")),
            platform::joinFixedName(layout.skinFolder, folder + QStringLiteral("\\icon.ico"))};
}

platform::IniFile &ShellSettings::fileToWrite()
{
    // The installed layout's folder may not exist yet.
    platform::makeFolder(QFileInfo(layout_.settingsFile).path());
    return file_;
}

StartSettings ShellSettings::readStart() const
{
    StartSettings settings;
    for (int egg = 1; egg <= 3; ++egg)
        settings.eggUnlocked[egg - 1] = file_.readBool(eggSection, eggKey(egg), false);
    settings.skin = file_.readString(skinSection, skinKey, defaultSkin);
    const SkinPictures fallback = skinPictures(layout_, defaultSkin);
    settings.pictures = {file_.readString(skinSection, mainPictureKey, fallback.main),
                         file_.readString(skinSection, smallPictureKey, fallback.small)};
    return settings;
}

SkinPictures ShellSettings::writeSkin(const QString &skin)
{
    platform::IniFile &file = fileToWrite();
    const SkinPictures written = skinPictures(layout_, skin);
    file.writeString(skinSection, mainPictureKey, written.main);
    file.writeString(skinSection, smallPictureKey, written.small);
    file.writeString(skinSection, skinKey, skin);
    // Read back on purpose: the pictures load from the paths as the profile
    // rules return them, as the next start will. A path longer than the 2047
    // bytes a read returns loads cut short, here and then alike.
    return {file.readString(skinSection, mainPictureKey, QString()),
            file.readString(skinSection, smallPictureKey, QString())};
}

void ShellSettings::writeEggUnlocked(int egg)
{
    fileToWrite().writeBool(eggSection, eggKey(egg), true);
}

} // namespace shell
