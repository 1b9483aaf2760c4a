/*
 * Finds the executable's folder and joins fixed names to folders; joinFixedName() adds no
 * separator, so its folder must already end with one, as programFolder() returns it.
 */
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

QString programFolder()
{
    QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder;
}

QString joinFixedName(const QString &folder, const QString &fixedName)
{
    QString name = fixedName;
    name.replace(u'\\', QDir::separator());
    return folder + name;
}

} // namespace platform
