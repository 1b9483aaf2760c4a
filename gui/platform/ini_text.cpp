#include "platform/ini_text.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform {

namespace {

constexpr qsizetype maxValueBytes = 2047;
constexpr char lineBreak[] = "\r\n";

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}
bool isLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

// Only ASCII letters fold: the bytes above 127 belong to whatever encoding the
// file system uses, and folding them as Latin-1 would join unrelated names.
char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool sameName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

// FNV-1a over the folded bytes, so that names equal but for case hash alike.
constexpr std::uint32_t hashBasis = 2166136261u;
std::uint32_t hashStep(std::uint32_t hash, char c)
{
    return (hash ^ std::uint8_t(asciiLower(c))) * 16777619u;
}
std::uint32_t hashOf(QByteArrayView name)
{
    std::uint32_t hash = hashBasis;
    for (char c : name)
        hash = hashStep(hash, c);
    return hash;
}

QByteArrayView trimmed(QByteArrayView text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// Eight bytes at a time: a settings file may hold millions of short lines.
constexpr quint64 ones = 0x0101010101010101ULL;
quint64 zeroBytes(quint64 v) // 0x80 in each byte of v that is 0, exactly
{
    constexpr quint64 high = 0x8080808080808080ULL, low = 0x7F7F7F7F7F7F7F7FULL;
    return ~(((v & low) + low) | v) & high;
}
quint64 lineBreakBytes(const char *at)
{
    quint64 word;
    std::memcpy(&word, at, 8);
    return zeroBytes(word ^ ('\r' * ones)) | zeroBytes(word ^ ('\n' * ones));
}

// The first CR or LF at or after `from`, or the end.
qsizetype findLineBreak(const char *bytes, qsizetype from, qsizetype size)
{
    if constexpr (std::endian::native == std::endian::little) {
        for (; from + 8 <= size; from += 8)
            if (const quint64 found = lineBreakBytes(bytes + from))
                return from + std::countr_zero(found) / 8;
    }
    while (from < size && !isLineBreak(bytes[from]))
        ++from;
    return from;
}

// Where a run of line breaks (empty lines, nothing to index) ends.
qsizetype skipLineBreaks(const char *bytes, qsizetype from, qsizetype size)
{
    while (from + 8 <= size && lineBreakBytes(bytes + from) == 0x8080808080808080ULL)
        from += 8;
    while (from < size && isLineBreak(bytes[from]))
        ++from;
    return from;
}

// Past the line break at `at` (CR LF, CR or LF), or `at` at the end.
qsizetype pastLineBreak(const char *bytes, qsizetype at, qsizetype size)
{
    if (at >= size)
        return at;
    return at + ((bytes[at] == '\r' && at + 1 < size && bytes[at + 1] == '\n') ? 2 : 1);
}

QByteArray readValue(QByteArrayView raw)
{
    QByteArrayView value = trimmed(raw);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.first(std::min(value.size(), maxValueBytes)).toByteArray();
}

// A key's line from the start of its name: the name, trimmed, and the "=".
struct KeyLine {
    QByteArrayView name;
    qsizetype equals;
};
KeyLine keyLine(const QByteArray &text, qsizetype name)
{
    const char *bytes = text.constData();
    const auto *equals = static_cast<const char *>(std::memchr(bytes + name, '=', std::size_t(text.size() - name)));
    const qsizetype at = equals - bytes;
    return {trimmed(QByteArrayView(bytes + name, at - name)), at};
}

} // namespace

IniText::IniText(QByteArray text) : text_(std::move(text))
{
    if (text_.size() <= maxSize)
        index();
}

// Only section headers and keys are indexed: blank lines, comments and other
// lines are kept byte for byte by an edit without being listed.
void IniText::index()
{
    const char *bytes = text_.constData();
    const qsizetype size = text_.size();
    qsizetype begin = 0;
    while ((begin = skipLineBreaks(bytes, begin, size)) < size) {
        qsizetype at = begin;
        while (at < size && isBlank(bytes[at]))
            ++at;
        qsizetype lineEnd;
        if (at < size && bytes[at] == '[') {
            lineEnd = findLineBreak(bytes, at + 1, size);
            // A header without "]" names the rest of its line.
            const auto *close =
                static_cast<const char *>(std::memchr(bytes + at + 1, ']', std::size_t(lineEnd - at - 1)));
            const qsizetype nameEnd = close ? close - bytes : lineEnd;
            const QByteArrayView name = trimmed(QByteArrayView(bytes + at + 1, nameEnd - at - 1));
            sections_.push_back({hashOf(name), std::uint32_t(at), std::uint32_t(pastLineBreak(bytes, lineEnd, size)),
                                 std::uint32_t(keys_.size()), -1, -1});
        } else if (at < size && bytes[at] != ';' && !isLineBreak(bytes[at])) {
            // A key's name runs to its first "="; blanks before it are not hashed.
            std::uint32_t hash = hashBasis, trimmedHash = hashBasis;
            qsizetype p = at;
            for (; p < size && bytes[p] != '=' && !isLineBreak(bytes[p]); ++p) {
                hash = hashStep(hash, bytes[p]);
                if (!isBlank(bytes[p]))
                    trimmedHash = hash;
            }
            const bool isKey = p < size && bytes[p] == '=';
            lineEnd = isKey ? findLineBreak(bytes, p + 1, size) : p;
            if (isKey && !sections_.empty()) {
                keys_.push_back({trimmedHash, std::uint32_t(at)});
                sections_.back().end = std::uint32_t(pastLineBreak(bytes, lineEnd, size));
            }
        } else {
            lineEnd = findLineBreak(bytes, at, size);
        }
        begin = pastLineBreak(bytes, lineEnd, size);
    }
    indexSectionNames();
}

void IniText::indexSectionNames()
{
    std::size_t capacity = 8;
    while (capacity < 2 * sections_.size())
        capacity *= 2;
    slots_.assign(capacity, -1);
    const std::size_t mask = capacity - 1;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        Section &section = sections_[i];
        const QByteArrayView name = sectionName(section);
        for (std::size_t slot = section.hash & mask;; slot = (slot + 1) & mask) {
            const std::int32_t first = slots_[slot];
            if (first < 0) {
                slots_[slot] = std::int32_t(i);
                section.last = std::int32_t(i);
                break;
            }
            Section &head = sections_[std::size_t(first)];
            if (head.hash == section.hash && sameName(sectionName(head), name)) {
                sections_[std::size_t(head.last)].next = std::int32_t(i);
                head.last = std::int32_t(i);
                break;
            }
        }
    }
}

QByteArrayView IniText::sectionName(const Section &section) const
{
    const char *bytes = text_.constData();
    const qsizetype from = qsizetype(section.header) + 1;
    qsizetype to = from;
    while (to < text_.size() && bytes[to] != ']' && !isLineBreak(bytes[to]))
        ++to;
    return trimmed(QByteArrayView(bytes + from, to - from));
}

std::uint32_t IniText::keysEnd(std::size_t section) const
{
    return section + 1 < sections_.size() ? sections_[section + 1].firstKey : std::uint32_t(keys_.size());
}

std::optional<std::int32_t> IniText::findSection(QByteArrayView name) const
{
    if (sections_.empty())
        return std::nullopt;
    const std::uint32_t hash = hashOf(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask; slots_[slot] >= 0; slot = (slot + 1) & mask) {
        const Section &head = sections_[std::size_t(slots_[slot])];
        if (head.hash == hash && sameName(sectionName(head), name))
            return slots_[slot];
    }
    return std::nullopt;
}

IniText::Found IniText::find(QByteArrayView section, QByteArrayView key) const
{
    Found found;
    found.section = findSection(section);
    if (!found.section)
        return found;
    const std::uint32_t hash = hashOf(key);
    for (std::int32_t s = *found.section; s >= 0; s = sections_[std::size_t(s)].next) {
        for (std::uint32_t k = sections_[std::size_t(s)].firstKey, end = keysEnd(std::size_t(s)); k < end; ++k) {
            if (keys_[k].hash == hash && sameName(keyLine(text_, keys_[k].name).name, key)) {
                found.key = keys_[k].name;
                return found;
            }
        }
    }
    return found;
}

std::optional<QByteArray> IniText::value(QByteArrayView section, QByteArrayView key) const
{
    const Found found = find(section, key);
    if (!found.key)
        return std::nullopt;
    const qsizetype valueBegin = keyLine(text_, *found.key).equals + 1;
    const qsizetype valueEnd = findLineBreak(text_.constData(), valueBegin, text_.size());
    return readValue(QByteArrayView(text_.constData() + valueBegin, valueEnd - valueBegin));
}

QByteArray IniText::withValue(QByteArrayView section, QByteArrayView key, QByteArrayView value) const
{
    const Found found = find(section, key);
    const char *bytes = text_.constData();
    QByteArray result;
    result.reserve(text_.size() + section.size() + key.size() + value.size() + 8);
    if (found.key) {
        const KeyLine line = keyLine(text_, *found.key);
        const qsizetype nameEnd = line.name.data() + line.name.size() - bytes;
        const qsizetype lineEnd = findLineBreak(bytes, line.equals + 1, text_.size());
        result.append(bytes, nameEnd).append('=').append(value).append(lineBreak);
        result.append(QByteArrayView(text_).sliced(pastLineBreak(bytes, lineEnd, text_.size())));
    } else if (found.section) {
        const qsizetype end = sections_[std::size_t(*found.section)].end;
        result.append(bytes, end);
        if (!isLineBreak(bytes[end - 1]))
            result.append(lineBreak);
        result.append(key).append('=').append(value).append(lineBreak);
        result.append(QByteArrayView(text_).sliced(end));
    } else {
        result = text_;
        if (!result.isEmpty() && !isLineBreak(result.back()))
            result.append(lineBreak);
        result.append('[').append(section).append(']').append(lineBreak);
        result.append(key).append('=').append(value).append(lineBreak);
    }
    if (!isLineBreak(result.back()))
        result.append(lineBreak);
    return result;
}

std::optional<bool> profileBool(QByteArrayView text)
{
    qsizetype p = 0;
    if (p < text.size() && (text[p] == '+' || text[p] == '-'))
        ++p;
    const bool negative = p > 0 && text[0] == '-';
    int base = 10;
    if (p < text.size() && text[p] == '$') {
        base = 16;
        ++p;
    } else if (p + 1 < text.size() && text[p] == '0' && (text[p + 1] == 'x' || text[p + 1] == 'X')) {
        base = 16;
        p += 2;
    }
    if (p == text.size())
        return std::nullopt;
    const qint64 limit = base == 16 ? 0xFFFFFFFFLL : (negative ? 0x80000000LL : 0x7FFFFFFFLL);
    qint64 value = 0;
    for (; p < text.size(); ++p) {
        const char c = asciiLower(text[p]);
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return std::nullopt;
        value = value * base + digit;
        if (value > limit)
            return std::nullopt;
    }
    return value != 0;
}

} // namespace platform
