// The settings file on disk, read and written by the profile-file rules of
// platform/ini_text.h, byte for byte. A call that reads or rewrites the file
// opens and closes it within the call: nothing holds it open between events.
// Only a regular file is read, and opening never waits: a pipe, device or
// folder in its place reads as no file, and a write there fails. A read never
// creates the file; anything missing gives the default.
//
// Writing replaces the file through a temporary file in the same folder
// (FileReplacement), so a failed write leaves the file as it was and raises
// SettingsWriteError; so does a file that exists but cannot be read, which a
// rewrite would lose, and one too large to index.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace platform {

struct IniFileVersion;

// Where the sections of a settings file stand, as last read, used again while
// the file's identity, size and times on disk stay as they were: a start that
// reads six keys reads the whole file once and then only the sections it
// looks up, and every read still sees what is on disk. The application owns
// one and hands it to whoever reads settings.
class IniFileCache {
public:
    IniFileCache();
    ~IniFileCache();
    IniFileCache(const IniFileCache &) = delete;
    IniFileCache &operator=(const IniFileCache &) = delete;

private:
    friend class IniFile;
    std::shared_ptr<const IniFileVersion> kept_;
};

class IniFile {
public:
    IniFile(QString path, IniFileCache &cache) : path_(std::move(path)), cache_(cache) {}

    const QString &path() const { return path_; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // An integer other than 0 (decimal, or hexadecimal after "$" or "0x") is
    // true, 0 is false; anything else gives the default.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeBool(const QString &section, const QString &key, bool value);

private:
    std::optional<QByteArray> value(const QString &section, const QString &key) const;

    QString path_;
    IniFileCache &cache_;
};

} // namespace platform
