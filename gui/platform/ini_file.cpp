#include "platform/ini_file.h"

#include "platform/failure.h"
#include "platform/file_replacement.h"
#include "platform/os_calls.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

QByteArrayView trimmed(QByteArrayView text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Only ASCII letters fold: the bytes above 127 belong to whatever encoding the
// file system uses, and folding them as Latin-1 would join unrelated names.
bool sameName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

struct Line {
    enum Kind { Other, Section, Key };
    Kind kind = Other;
    qsizetype begin = 0;      // first byte of the line
    qsizetype contentEnd = 0; // first byte of its line break, or the end of the file
    qsizetype end = 0;        // past its line break
    QByteArrayView name;      // section or key name, trimmed
    qsizetype nameEnd = 0;    // of a key: where its trimmed name ends
    QByteArrayView value;     // of a key: everything after the first "="
};

Line classify(const QByteArray &text, qsizetype begin, qsizetype contentEnd)
{
    Line line;
    line.begin = begin;
    line.contentEnd = contentEnd;
    qsizetype p = begin;
    while (p < contentEnd && isBlank(text[p]))
        ++p;
    if (p == contentEnd || text[p] == ';')
        return line;
    const QByteArrayView rest(text.constData() + p, contentEnd - p);
    if (rest.front() == '[') {
        // A header without "]" names the rest of its line.
        qsizetype close = rest.indexOf(']');
        if (close < 0)
            close = rest.size();
        line.kind = Line::Section;
        line.name = trimmed(rest.sliced(1, close - 1));
        return line;
    }
    const qsizetype equals = rest.indexOf('=');
    if (equals < 0)
        return line;
    line.kind = Line::Key;
    line.name = trimmed(rest.first(equals));
    line.nameEnd = p + line.name.size();
    line.value = rest.sliced(equals + 1);
    return line;
}

std::vector<Line> parse(const QByteArray &text)
{
    std::vector<Line> lines;
    const qsizetype size = text.size();
    qsizetype begin = 0;
    while (begin < size) {
        qsizetype p = begin;
        while (p < size && !isLineBreak(text[p]))
            ++p;
        Line line = classify(text, begin, p);
        if (p < size)
            p += (text[p] == '\r' && p + 1 < size && text[p + 1] == '\n') ? 2 : 1;
        line.end = p;
        lines.push_back(line);
        begin = p;
    }
    return lines;
}

struct Lookup {
    std::optional<std::size_t> key;    // the first matching key in a matching section
    std::optional<std::size_t> anchor; // the last key (or the header) of the first matching section
};

// Sections of the same name count as one, in file order.
Lookup find(const std::vector<Line> &lines, QByteArrayView section, QByteArrayView key)
{
    Lookup found;
    bool inSection = false, inFirstSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line &line = lines[i];
        if (line.kind == Line::Section) {
            inSection = sameName(line.name, section);
            inFirstSection = inSection && !found.anchor;
            if (inFirstSection)
                found.anchor = i;
        } else if (line.kind == Line::Key && inSection) {
            if (inFirstSection)
                found.anchor = i;
            if (!found.key && sameName(line.name, key))
                found.key = i;
        }
    }
    return found;
}

QByteArray readValue(QByteArrayView raw)
{
    QByteArrayView value = trimmed(raw);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.first(std::min(value.size(), maxValueBytes)).toByteArray();
}

enum class Found { Content, Missing, Unusable };

struct FileText {
    Found found = Found::Missing;
    QByteArray bytes;
};

// The whole file. Only a regular file is read, and opening never waits: a
// folder, device or pipe in the file's place is unusable, like one that
// cannot be opened or read.
FileText readFile(const QString &path)
{
    const int fd = os::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {errno == ENOENT || errno == ENOTDIR ? Found::Missing : Found::Unusable, {}};
    FileText text{Found::Unusable, {}};
    struct stat status {};
    if (os::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        text.found = Found::Content;
        text.bytes.reserve(qsizetype(status.st_size));
        char buffer[65536];
        for (;;) {
            const ssize_t count = os::read(fd, buffer, sizeof buffer);
            if (count == 0)
                break;
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0) {
                text = {Found::Unusable, {}};
                break;
            }
            text.bytes.append(buffer, count);
        }
    }
    os::close(fd);
    return text;
}

// Decimal within 32 bits, or up to 32 bits of hexadecimal after "$" or "0x",
// each with an optional sign; whether it is zero.
std::optional<bool> parseIntegerIsZero(QByteArrayView text)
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
        const char c = text[p];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && asciiLower(c) >= 'a' && asciiLower(c) <= 'f')
            digit = asciiLower(c) - 'a' + 10;
        else
            return std::nullopt;
        value = value * base + digit;
        if (value > limit)
            return std::nullopt;
    }
    return value == 0;
}

bool hasLineBreak(const QByteArray &bytes)
{
    return bytes.contains('\r') || bytes.contains('\n');
}

} // namespace

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const FileText text = readFile(path_);
    if (text.found != Found::Content)
        return defaultValue;
    const std::vector<Line> lines = parse(text.bytes);
    const Lookup found = find(lines, QFile::encodeName(section), QFile::encodeName(key));
    if (!found.key)
        return defaultValue;
    return QFile::decodeName(readValue(lines[*found.key].value));
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    const QByteArray value = QFile::encodeName(readString(section, key, QString()));
    const std::optional<bool> isZero = parseIntegerIsZero(value);
    return isZero ? !*isZero : defaultValue;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QByteArray sectionBytes = QFile::encodeName(section);
    const QByteArray keyBytes = QFile::encodeName(key);
    const QByteArray valueBytes = QFile::encodeName(value);
    // A line break would split the entry and plant lines of its own in the file.
    if (hasLineBreak(sectionBytes) || hasLineBreak(keyBytes) || hasLineBreak(valueBytes))
        throw SettingsWriteError(path_);

    FileText existing = readFile(path_);
    // Rewriting what we cannot read would lose it.
    if (existing.found == Found::Unusable)
        throw SettingsWriteError(path_);
    const QByteArray text = std::move(existing.bytes);

    const std::vector<Line> lines = parse(text);
    const Lookup found = find(lines, sectionBytes, keyBytes);
    const QByteArray entry = keyBytes + '=' + valueBytes + lineBreak;
    QByteArray result;
    if (found.key) {
        const Line &line = lines[*found.key];
        result = text.first(line.nameEnd) + '=' + valueBytes + lineBreak + text.sliced(line.end);
    } else if (found.anchor) {
        const Line &line = lines[*found.anchor];
        result = text.first(line.end);
        if (line.end == line.contentEnd)
            result += lineBreak;
        result += entry + text.sliced(line.end);
    } else {
        result = text;
        if (!result.isEmpty() && !isLineBreak(result.back()))
            result += lineBreak;
        result += '[' + sectionBytes + ']' + lineBreak + entry;
    }
    if (!isLineBreak(result.back()))
        result += lineBreak;

    try {
        FileReplacement file(path_);
        file.write(result);
        file.commit();
    } catch (const EInOutError &) {
        throw SettingsWriteError(path_);
    }
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace platform
