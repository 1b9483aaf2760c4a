// Where the program finds its skins and keeps its settings and work files:
// the one place that decides it, once, from the executable's folder.
//
// Portable, wherever Skins/ lies beside the executable (the build's bin/,
// the unpacked archive): everything lives in the program folder, data.ini,
// the work files and the starter included.
// Installed, anywhere else: the skins come from <prefix>/share/tirvalona/ and
// the starter from <prefix>/libexec/tirvalona/, both found from the
// executable's own folder (so a staged or moved tree runs as it is), data.ini
// lives in $XDG_CONFIG_HOME/tirvalona/ and the work files in
// $XDG_CACHE_HOME/tirvalona/. Nothing is ever written into the install tree.
#pragma once

#include <QString>

namespace platform {

// Every folder ends with the native separator.
struct ProgramLayout {
    QString programFolder; // the executable's: the programs the projects page starts
    QString skinFolder;    // holds Skins/
    QString settingsFile;  // data.ini
    QString workFolder;    // the file tool's work files; may not exist yet
    QString starter;       // tirvalona-start, which a terminal runs to start those programs

    // Everything in one folder, as the portable layout has it.
    static ProgramLayout portable(const QString &folder);
};

// The layout for an executable in executableFolder, with the XDG folders of
// the environment.
ProgramLayout layoutFor(const QString &executableFolder);

// The running executable's layout.
ProgramLayout programLayout();

// Makes the folder with its parents where missing. A failure is left to the
// write that follows, which reports it with its own message.
void makeFolder(const QString &folder);

// A fixed name written with backslashes ("Skins\Butterfly\main.ico") joined
// to a folder with the native separator.
QString joinFixedName(const QString &folder, const QString &fixedName);

} // namespace platform
