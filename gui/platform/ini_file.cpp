#include "platform/ini_file.h"

#include "platform/failure.h"
#include "platform/file_replacement.h"
#include "platform/os_calls.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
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
    qsizetype contentEnd = 0; // first byte of its line break, or the end of the file
    qsizetype end = 0;        // past its line break
    QByteArrayView name;      // section or key name, trimmed
    qsizetype nameEnd = 0;    // of a key: where its trimmed name ends
    QByteArrayView value;     // of a key: everything after the first "="
};

Line classify(const QByteArray &text, qsizetype begin, qsizetype contentEnd)
{
    Line line;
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

// Only the section headers and keys: blank lines, comments and other lines
// are kept byte for byte by the writer without being listed, so a file of
// bare line breaks costs no memory beyond its bytes.
// Where a run of line breaks (empty lines, nothing to list) starting at
// `from` ends; eight bytes at a time, as a file may hold millions of them.
qsizetype skipLineBreaks(const char *bytes, qsizetype from, qsizetype size)
{
    constexpr quint64 ones = 0x0101010101010101ULL, high = 0x8080808080808080ULL, low = 0x7F7F7F7F7F7F7F7FULL;
    const auto zeroBytes = [&](quint64 v) { return ~(((v & low) + low) | v) & high; }; // 0x80 where a byte is 0
    while (from + 8 <= size) {
        quint64 word;
        std::memcpy(&word, bytes + from, 8);
        if ((zeroBytes(word ^ ('\r' * ones)) | zeroBytes(word ^ ('\n' * ones))) != high)
            break;
        from += 8;
    }
    while (from < size && isLineBreak(bytes[from]))
        ++from;
    return from;
}

std::vector<Line> parse(const QByteArray &text)
{
    std::vector<Line> lines;
    const char *bytes = text.constData();
    const qsizetype size = text.size();
    qsizetype begin = 0;
    while ((begin = skipLineBreaks(bytes, begin, size)) < size) {
        qsizetype p = begin;
        while (p < size && !isLineBreak(bytes[p]))
            ++p;
        Line line = classify(text, begin, p);
        if (p < size)
            p += (bytes[p] == '\r' && p + 1 < size && bytes[p + 1] == '\n') ? 2 : 1;
        line.end = p;
        if (line.kind != Line::Other)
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

// A file read and parsed, with what identifies the version of it that was read.
struct Parsed {
    Found found = Found::Missing;
    QByteArray text;
    std::vector<Line> lines; // views into text
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{}, changed{};
};

bool sameVersion(const Parsed &parsed, const struct stat &info)
{
    return parsed.device == info.st_dev && parsed.inode == info.st_ino && parsed.size == info.st_size &&
           parsed.modified.tv_sec == info.st_mtim.tv_sec && parsed.modified.tv_nsec == info.st_mtim.tv_nsec &&
           parsed.changed.tv_sec == info.st_ctim.tv_sec && parsed.changed.tv_nsec == info.st_ctim.tv_nsec;
}

// Reads the whole of a regular file of the size fstat gave; opening never
// waits. A folder, device or pipe is unusable, like a file that cannot be
// opened or read.
std::shared_ptr<Parsed> readAndParse(const QByteArray &osPath)
{
    auto parsed = std::make_shared<Parsed>();
    const int fd = os::open(osPath.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        parsed->found = errno == ENOENT || errno == ENOTDIR ? Found::Missing : Found::Unusable;
        return parsed;
    }
    parsed->found = Found::Unusable;
    struct stat info {};
    if (os::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        // What the file holds when it is opened: one that grows meanwhile is not followed.
        QByteArray text(qsizetype(info.st_size), Qt::Uninitialized);
        qsizetype got = 0;
        bool failed = false;
        while (got < text.size()) {
            const ssize_t count = os::read(fd, text.data() + got, std::size_t(text.size() - got));
            if (count == 0)
                break;
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0) {
                failed = true;
                break;
            }
            got += count;
        }
        if (!failed) {
            text.truncate(got);
            parsed->found = Found::Content;
            parsed->text = std::move(text);
            parsed->lines = parse(parsed->text);
            parsed->device = info.st_dev;
            parsed->inode = info.st_ino;
            parsed->size = info.st_size;
            parsed->modified = info.st_mtim;
            parsed->changed = info.st_ctim;
        }
    }
    os::close(fd);
    return parsed;
}

// A version of the file may be kept only when its change time lies further
// back than the file system's time stamps are coarse: a change made after the
// read, within the same tick as the version read, could leave size and times
// as they were, while any change a tick later moves the change time. Stamps
// with sub-second parts come from a clock of a few milliseconds; whole
// seconds may stand for a clock of two.
bool settled(const Parsed &parsed, const timespec &readStarted)
{
    const qint64 nanoseconds = 1'000'000'000;
    const qint64 margin = parsed.changed.tv_nsec != 0 ? nanoseconds / 10 : 3 * nanoseconds;
    const auto count = [&](const timespec &t) { return qint64(t.tv_sec) * nanoseconds + t.tv_nsec; };
    return count(parsed.changed) + margin < count(readStarted);
}

// The settings file as it is on disk now. A start reads several keys, so the
// parse of the last file read is kept and used again while the file's
// identity, size and times stay the same: each read costs one stat.
std::shared_ptr<const Parsed> current(const QString &path)
{
    struct Kept {
        QByteArray osPath;
        std::shared_ptr<const Parsed> parsed;
    };
    static Kept kept;
    const QByteArray osPath = QFile::encodeName(path);
    struct stat info {};
    if (os::stat(osPath.constData(), &info) == 0 && S_ISREG(info.st_mode) && kept.parsed && kept.osPath == osPath &&
        sameVersion(*kept.parsed, info))
        return kept.parsed;
    timespec readStarted{};
    ::clock_gettime(CLOCK_REALTIME, &readStarted);
    std::shared_ptr<const Parsed> parsed = readAndParse(osPath);
    if (parsed->found == Found::Content && settled(*parsed, readStarted))
        kept = {osPath, parsed};
    else
        kept = {};
    return parsed;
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
    const std::shared_ptr<const Parsed> file = current(path_);
    if (file->found != Found::Content)
        return defaultValue;
    const Lookup found = find(file->lines, QFile::encodeName(section), QFile::encodeName(key));
    if (!found.key)
        return defaultValue;
    return QFile::decodeName(readValue(file->lines[*found.key].value));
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

    const std::shared_ptr<const Parsed> existing = current(path_);
    // Rewriting what we cannot read would lose it; a folder, device or pipe is no settings file to replace.
    if (existing->found == Found::Unusable)
        throw SettingsWriteError(path_);
    const QByteArray &text = existing->text;
    const std::vector<Line> &lines = existing->lines;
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
