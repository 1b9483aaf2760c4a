#include "platform/ini_text.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// A hash of a name that ignores ASCII letter case, eight bytes at a time:
// each byte with bit 5 set, so that "A" and "a" hash alike (and "[" and "{",
// which the comparison of the names then tells apart).
std::uint32_t hashOf(QByteArrayView name)
{
    constexpr quint64 caseBits = 0x2020202020202020ULL, multiplier = 0x9E3779B97F4A7C15ULL;
    quint64 hash = quint64(name.size()) * multiplier;
    qsizetype at = 0;
    for (; at + 8 <= name.size(); at += 8) {
        quint64 word;
        std::memcpy(&word, name.data() + at, 8);
        hash = (hash ^ (word | caseBits)) * multiplier;
        hash ^= hash >> 29;
    }
    if (at < name.size()) {
        // Byte by byte: a copy of a variable length would be a call of its own.
        quint64 word = 0;
        for (qsizetype i = at; i < name.size(); ++i)
            word |= quint64(std::uint8_t(name[i])) << (8 * (i - at));
        hash = (hash ^ (word | caseBits)) * multiplier;
        hash ^= hash >> 29;
    }
    return std::uint32_t(hash >> 32);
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

// The first CR or LF at or after `from`, or the end: sixteen bytes at a time
// where the processor has SSE2, else eight.
qsizetype findLineBreak(const char *bytes, qsizetype from, qsizetype size)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; from + 16 <= size; from += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + from));
        const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)));
        if (found)
            return from + std::countr_zero(unsigned(found));
    }
#endif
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

// A section's line as a key: its name, trimmed, where its "=" and its line
// break stand; nullopt for a line without "=".
struct KeyLine {
    QByteArrayView name;
    qsizetype equals, lineEnd;
};
std::optional<KeyLine> keyLine(const QByteArray &text, qsizetype begin)
{
    const char *bytes = text.constData();
    const qsizetype lineEnd = findLineBreak(bytes, begin, text.size());
    const auto *equals = static_cast<const char *>(std::memchr(bytes + begin, '=', std::size_t(lineEnd - begin)));
    if (!equals)
        return std::nullopt;
    const qsizetype at = equals - bytes;
    return KeyLine{trimmed(QByteArrayView(bytes + begin, at - begin)), at, lineEnd};
}

} // namespace

IniSections::IniSections(qsizetype expectedSize)
{
    // Room for sections of a few short lines; what is not filled is never touched.
    const auto room = std::size_t(std::clamp<qsizetype>(expectedSize, 0, maxSize) / 64);
    hashes_.reserve(room);
    headers_.reserve(room);
}

// A piece may end inside a line: that line's start waits for the next piece.
void IniSections::add(const char *bytes, qsizetype size)
{
    qsizetype from = 0;
    if (!partLine_.isEmpty()) {
        const qsizetype lineEnd = findLineBreak(bytes, 0, size);
        partLine_.append(bytes, std::min(lineEnd + 1, size));
        if (lineEnd == size) {
            size_ += size;
            return;
        }
        addLines(partLine_.constData(), partLine_.size(), partLineAt_);
        from = lineEnd + 1;
    }
    qsizetype whole = size;
    while (whole > from && !isLineBreak(bytes[whole - 1]))
        --whole;
    addLines(bytes + from, whole - from, size_ + from);
    partLine_ = QByteArray(bytes + whole, size - whole);
    partLineAt_ = size_ + whole;
    size_ += size;
}

void IniSections::finish()
{
    addLines(partLine_.constData(), partLine_.size(), partLineAt_);
    partLine_.clear();
}

// Bytes that begin a line and end with a line break or the text. A header is
// a line whose first byte after any blanks is "[": the pass looks for "["
// alone (memchr is fast) and checks what stands before it.
void IniSections::addLines(const char *bytes, qsizetype size, qsizetype offset)
{
    for (qsizetype from = 0; from < size;) {
        const auto *found = static_cast<const char *>(std::memchr(bytes + from, '[', std::size_t(size - from)));
        if (!found)
            break;
        const qsizetype at = found - bytes;
        qsizetype lineBegin = at;
        while (lineBegin > 0 && isBlank(bytes[lineBegin - 1]))
            --lineBegin;
        if (lineBegin > 0 && !isLineBreak(bytes[lineBegin - 1])) {
            from = at + 1;
            continue;
        }
        const qsizetype lineEnd = findLineBreak(bytes, at + 1, size);
        // A header without "]" names the rest of its line.
        const auto *close = static_cast<const char *>(std::memchr(bytes + at + 1, ']', std::size_t(lineEnd - at - 1)));
        const qsizetype nameEnd = close ? close - bytes : lineEnd;
        hashes_.push_back(hashOf(trimmed(QByteArrayView(bytes + at + 1, nameEnd - at - 1))));
        headers_.push_back(std::uint32_t(offset + at));
        from = lineEnd;
    }
}

qsizetype IniSections::end(std::size_t section) const
{
    return section + 1 < headers_.size() ? qsizetype(headers_[section + 1]) : size_;
}

std::vector<std::size_t> IniSections::alike(QByteArrayView name) const
{
    const std::uint32_t hash = hashOf(name);
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < hashes_.size(); ++i)
        if (hashes_[i] == hash)
            found.push_back(i);
    return found;
}

IniText::IniText(QByteArray text) : text_(std::move(text)), sections_(text_.size())
{
    if (text_.size() > maxSize)
        return;
    sections_.add(text_.constData(), text_.size());
    sections_.finish();
}

QByteArrayView IniText::sectionName(std::size_t section) const
{
    const char *bytes = text_.constData();
    const qsizetype from = sections_.header(section) + 1;
    qsizetype to = from;
    while (to < text_.size() && bytes[to] != ']' && !isLineBreak(bytes[to]))
        ++to;
    return trimmed(QByteArrayView(bytes + from, to - from));
}

qsizetype IniText::bodyBegin(std::size_t section) const
{
    const char *bytes = text_.constData();
    return pastLineBreak(bytes, findLineBreak(bytes, sections_.header(section), text_.size()), text_.size());
}

// Where the next header's line begins, or the end.
qsizetype IniText::bodyEnd(std::size_t section) const
{
    qsizetype end = sections_.end(section);
    if (end == text_.size())
        return end;
    while (end > 0 && isBlank(text_[end - 1]))
        --end;
    return end;
}

const std::vector<IniText::Key> &IniText::keysOf(std::size_t section) const
{
    if (const auto listed = keys_.find(section); listed != keys_.end())
        return listed->second;
    std::vector<Key> keys;
    const char *bytes = text_.constData();
    const qsizetype end = bodyEnd(section);
    for (qsizetype begin = bodyBegin(section); (begin = skipLineBreaks(bytes, begin, end)) < end;) {
        qsizetype at = begin;
        while (at < end && isBlank(bytes[at]))
            ++at;
        const qsizetype lineEnd = findLineBreak(bytes, at, end);
        if (at < lineEnd && bytes[at] != ';') {
            if (const std::optional<KeyLine> key = keyLine(text_, at))
                keys.push_back({std::uint32_t(at), hashOf(key->name)});
        }
        begin = pastLineBreak(bytes, lineEnd, text_.size());
    }
    return keys_.emplace(section, std::move(keys)).first->second;
}

// Past the line break of the section's last key, or of its header.
qsizetype IniText::sectionEnd(std::size_t section) const
{
    const std::vector<Key> &keys = keysOf(section);
    if (keys.empty())
        return bodyBegin(section);
    return pastLineBreak(text_.constData(), keyLine(text_, keys.back().begin)->lineEnd, text_.size());
}

IniText::Found IniText::find(QByteArrayView section, QByteArrayView key) const
{
    Found found;
    const std::uint32_t hash = hashOf(key);
    for (const std::size_t s : sections_.alike(section)) {
        if (!sameName(sectionName(s), section))
            continue;
        if (!found.section)
            found.section = s;
        for (const Key &candidate : keysOf(s)) {
            if (candidate.hash == hash && sameName(keyLine(text_, candidate.begin)->name, key)) {
                found.key = candidate.begin;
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
    const KeyLine line = *keyLine(text_, *found.key);
    return readValue(QByteArrayView(text_.constData() + line.equals + 1, line.lineEnd - line.equals - 1));
}

QByteArray IniText::withValue(QByteArrayView section, QByteArrayView key, QByteArrayView value) const
{
    const Found found = find(section, key);
    const char *bytes = text_.constData();
    QByteArray result;
    result.reserve(text_.size() + section.size() + key.size() + value.size() + 8);
    if (found.key) {
        const KeyLine line = *keyLine(text_, *found.key);
        const qsizetype nameEnd = line.name.data() + line.name.size() - bytes;
        result.append(bytes, nameEnd).append('=').append(value).append(lineBreak);
        result.append(QByteArrayView(text_).sliced(pastLineBreak(bytes, line.lineEnd, text_.size())));
    } else if (found.section) {
        const qsizetype end = sectionEnd(*found.section);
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
