// The profile rules on arbitrary bytes, without a file: the index answers
// every look-up as a plain scan of the lines does, and an edit sets its key
// to the value written while every other key keeps the value it had.
//
// Input: one byte choosing the name edited and the length of the value, the
// value's bytes (made printable), then the text.

#include "platform/ini_text.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace {

using platform::IniText;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text.toByteArray();
}

// QByteArray::toLower folds ASCII letters only, as the reader does.
bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.toLower() == b.toLower();
}

struct Entry {
    QByteArray section, key, raw;
};

// Every key of the text with its section, line by line.
std::vector<Entry> scan(const QByteArray &text)
{
    std::vector<Entry> entries;
    std::optional<QByteArray> section;
    QByteArray normalised = text;
    normalised.replace("\r\n", "\n");
    normalised.replace('\r', '\n');
    for (const QByteArray &whole : normalised.split('\n')) {
        const QByteArray line = trimmed(whole);
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            section = trimmed(QByteArrayView(line).sliced(1, (close < 0 ? line.size() : close) - 1));
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals >= 0 && section)
            entries.push_back({*section, trimmed(QByteArrayView(line).first(equals)),
                               QByteArrayView(whole).sliced(whole.indexOf('=') + 1).toByteArray()});
    }
    return entries;
}

// What a reader gets by the plain scan: the first key of that name in a section of that name.
std::optional<QByteArray> expected(const std::vector<Entry> &entries, const QByteArray &section, const QByteArray &key)
{
    for (const Entry &entry : entries) {
        if (sameName(entry.section, section) && sameName(entry.key, key)) {
            QByteArray value = trimmed(entry.raw);
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.sliced(1, value.size() - 2);
            return value.left(2047);
        }
    }
    return std::nullopt;
}

void check(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t valueSize = std::min<std::size_t>(data[0] / 16 % 16, size - 1);
    QByteArray value;
    for (std::size_t i = 0; i < valueSize; ++i) {
        const char c = char(0x21 + data[1 + i] % (0x7f - 0x21));
        value += c == '"' || c == '\'' ? '_' : c;
    }
    const QByteArray text(reinterpret_cast<const char *>(data + 1 + valueSize), qsizetype(size - 1 - valueSize));

    const IniText index(text);
    const std::vector<Entry> entries = scan(text);
    std::vector<std::pair<QByteArray, QByteArray>> names{{"Skin", "def"}, {"egg", "egg1"}};
    for (std::size_t i = 0; i < entries.size() && i < 16; ++i)
        names.push_back({entries[i].section, entries[i].key.toUpper()});
    for (const auto &[section, key] : names)
        check(index.value(section, key) == expected(entries, section, key));

    // Only names that would read back as written: no line break, no "]" in a
    // section name, no "=" in a key, no blanks around either, and no key that
    // would read as a header or a comment.
    const auto &[section, key] = names[data[0] % 16 % names.size()];
    const auto hasLineBreak = [](const QByteArray &name) { return name.contains('\r') || name.contains('\n'); };
    if (hasLineBreak(section) || hasLineBreak(key) || section.contains(']') || key.contains('=') || key.isEmpty() ||
        key.startsWith('[') || key.startsWith(';') || trimmed(key) != key || trimmed(section) != section)
        return 0;
    const IniText edited(index.withValue(section, key, value));
    check(edited.bytes().endsWith('\n') || edited.bytes().endsWith('\r'));
    check(edited.value(section, key) == value);
    for (const auto &[otherSection, otherKey] : names)
        if (!(sameName(otherSection, section) && sameName(otherKey, key)))
            check(edited.value(otherSection, otherKey) == index.value(otherSection, otherKey));
    return 0;
}
