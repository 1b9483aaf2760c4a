#include "platform/program_layout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

// The starter's file name, set by the build.
constexpr QLatin1String starterName(TIRVALONA_STARTER_NAME);

QString withSeparator(const QString &folder)
{
    QString native = QDir::toNativeSeparators(folder);
    if (!native.endsWith(QDir::separator()))
        native += QDir::separator();
    return native;
}

// An XDG base folder: the variable when it holds an absolute path (the base
// directory rules ignore anything else), or else its default under home.
QString xdgFolder(const char *variable, const QString &homeDefault)
{
    const QString set = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(set) ? set : QDir::homePath() + u'/' + homeDefault;
}

} // namespace

ProgramLayout ProgramLayout::portable(const QString &folder)
{
    const QString own = withSeparator(folder);
    return {own, own, own + QStringLiteral("data.ini"), own, own + starterName};
}

ProgramLayout layoutFor(const QString &executableFolder)
{
    const QString programFolder = withSeparator(executableFolder);
    if (QFileInfo(programFolder + QStringLiteral("Skins")).isDir())
        return ProgramLayout::portable(programFolder);
    // The installed data and starter folders as seen from the installed bin/, set by the build.
    const QString dataFolder = QDir::cleanPath(programFolder + QStringLiteral(TIRVALONA_DATA_FROM_BIN));
    const QString starterFolder = QDir::cleanPath(programFolder + QStringLiteral(TIRVALONA_STARTER_FROM_BIN));
    const QString settingsFolder =
        withSeparator(xdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config")) + "/tirvalona");
    return {programFolder, withSeparator(dataFolder), settingsFolder + QStringLiteral("data.ini"),
            withSeparator(xdgFolder("XDG_CACHE_HOME", QStringLiteral(".cache")) + "/tirvalona"),
            withSeparator(starterFolder) + starterName};
}

ProgramLayout programLayout()
{
    return layoutFor(QCoreApplication::applicationDirPath());
}

void makeFolder(const QString &folder)
{
    const QString path = QDir::cleanPath(folder);
    if (QFileInfo(path).isDir())
        return;
    const QString parent = QFileInfo(path).path();
    if (parent != path)
        makeFolder(parent);
    // Private to the user, as the base directory rules ask of folders made for writing.
    QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString joinFixedName(const QString &folder, const QString &fixedName)
{
    QString name = fixedName;
    name.replace(u'\\', QDir::separator());
    return folder + name;
}

} // namespace platform
