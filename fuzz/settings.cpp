// The settings file on disk with arbitrary bytes: every reader ends and reads
// what the bytes hold by the profile rules; a write of a plain value reads back as written, every other key keeps the
// value it had, and no temporary file stays behind.
//
// Input: one byte choosing the key and the length of the value, the value's
// bytes (made printable), then the file.

#include "platform/failure.h"
#include "platform/ini_file.h"
#include "platform/ini_text.h"
#include "scratch_folder.h"

#include <QFile>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

struct Key {
    const char *section, *key;
};
constexpr std::array<Key, 6> keys{
    {{"Skin", "def"}, {"Skin", "defi1"}, {"Skin", "defi3"}, {"egg", "egg1"}, {"egg", "egg2"}, {"egg", "egg3"}}};

// No blank, quote or line break: such a value reads back exactly as written.
QString plainValue(const std::uint8_t *data, std::size_t size)
{
    QString value;
    for (std::size_t i = 0; i < size; ++i) {
        char c = char(0x21 + data[i] % (0x7f - 0x21));
        if (c == '"' || c == '\'')
            c = '_';
        value += QLatin1Char(c);
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const Key &written = keys[data[0] % keys.size()];
    const std::size_t valueSize = std::min<std::size_t>(data[0] / keys.size() % 32, size - 1);
    const QString value = plainValue(data + 1, valueSize);
    const std::size_t fileAt = 1 + valueSize;

    const QString path = scratchFolder() + QStringLiteral("/data.ini");
    putBytes(path, reinterpret_cast<const char *>(data + fileAt), size - fileAt);
    platform::IniFileCache cache;
    platform::IniFile settings(path, cache);
    const platform::IniText bytes(QByteArray(reinterpret_cast<const char *>(data + fileAt), qsizetype(size - fileAt)));
    std::array<QString, keys.size()> before;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        before[i] = settings.readString(keys[i].section, keys[i].key, QStringLiteral("<none>"));
        const std::optional<QByteArray> expected = bytes.value(keys[i].section, keys[i].key);
        if (before[i] != (expected ? QFile::decodeName(*expected) : QStringLiteral("<none>")))
            std::abort();
        settings.readBool(keys[i].section, keys[i].key, false);
    }
    try {
        settings.writeString(written.section, written.key, value);
    } catch (const platform::Failure &) {
        std::abort(); // a regular file in a writable folder
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const QString now = settings.readString(keys[i].section, keys[i].key, QStringLiteral("<none>"));
        if (now != (&keys[i] == &written ? value : before[i]))
            std::abort();
    }
    if (entriesInScratch() != 1)
        std::abort();
    return 0;
}
