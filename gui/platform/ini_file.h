// The settings file: an INI file read and written with the Windows profile-file
// rules, byte for byte. A call that reads or rewrites the file opens and
// closes it within the call: nothing holds it open between events. Only a regular
// file is read, and opening never waits: a pipe, device or folder in its place
// reads as no file, and a write there fails. What was read and parsed is kept
// (one file, for the whole process) and used again while the file's identity,
// size and times on disk stay as they were, so a start that reads six keys
// reads the file once, and every read still sees what is on disk.
//
// Reading: section and key names match without regard to ASCII letter case and
// with surrounding blanks ignored; a value loses its surrounding blanks and tabs
// and one pair of matching outer quotes, and is cut to 2047 bytes; the first
// matching key wins. Lines may end in CR LF, LF or CR. A read never creates the
// file; anything missing gives the default.
//
// Writing keeps every byte it does not change: a key that exists is replaced on
// its line, a new key goes after the last key of its section, a new section at
// the end; lines it writes end in CR LF. The new content replaces the file
// through a temporary file in the same folder (FileReplacement), so a failed
// write leaves the file as it was and raises SettingsWriteError; so does a file
// that exists but cannot be read, which a rewrite would lose.
#pragma once

#include <QString>

namespace platform {

class IniFile {
public:
    explicit IniFile(QString path) : path_(std::move(path)) {}

    const QString &path() const { return path_; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // An integer other than 0 (decimal, or hexadecimal after "$" or "0x") is
    // true, 0 is false; anything else gives the default.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeBool(const QString &section, const QString &key, bool value);

private:
    QString path_;
};

} // namespace platform
