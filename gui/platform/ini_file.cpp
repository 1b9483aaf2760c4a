#include "platform/ini_file.h"

#include "platform/failure.h"
#include "platform/file_replacement.h"
#include "platform/ini_text.h"
#include "platform/os_calls.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

// The section index of a file, with what identifies the version of it that
// was read. Only the positions of the sections are kept: a look-up reads the
// sections it needs from the file again, after checking that the file still
// is this version.
struct IniFileVersion {
    QByteArray osPath;
    IniSections sections;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{}, changed{};
};

IniFileCache::IniFileCache() = default;
IniFileCache::~IniFileCache() = default;

namespace {

bool sameVersion(const IniFileVersion &version, const struct stat &info)
{
    return version.device == info.st_dev && version.inode == info.st_ino && version.size == info.st_size &&
           version.modified.tv_sec == info.st_mtim.tv_sec && version.modified.tv_nsec == info.st_mtim.tv_nsec &&
           version.changed.tv_sec == info.st_ctim.tv_sec && version.changed.tv_nsec == info.st_ctim.tv_nsec;
}

// The settings file opened for reading, closed with this object. Opening
// never waits: a folder, device or pipe is unusable, like a file that cannot
// be opened, or one too large to index.
class OpenedFile {
public:
    enum class Found { Content, Missing, Unusable };

    explicit OpenedFile(const QByteArray &osPath)
    {
        fd_ = os::open(osPath.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) {
            found_ = errno == ENOENT || errno == ENOTDIR ? Found::Missing : Found::Unusable;
            return;
        }
        if (os::fstat(fd_, &info_) == 0 && S_ISREG(info_.st_mode) && info_.st_size <= IniSections::maxSize)
            found_ = Found::Content;
    }
    ~OpenedFile()
    {
        if (fd_ >= 0)
            os::close(fd_);
    }
    OpenedFile(const OpenedFile &) = delete;
    OpenedFile &operator=(const OpenedFile &) = delete;

    Found found() const { return found_; }
    const struct stat &info() const { return info_; }

    // `size` bytes at `offset`, fewer where the file ends; false on a failure.
    bool readAt(char *into, qsizetype size, qsizetype offset, qsizetype &got) const
    {
        got = 0;
        while (got < size) {
            const ssize_t count = os::pread(fd_, into + got, std::size_t(size - got), off_t(offset + got));
            if (count == 0)
                break;
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                return false;
            got += count;
        }
        return true;
    }

    // The whole file as it is when opened: one that grows meanwhile is not followed.
    std::optional<QByteArray> readAll() const
    {
        QByteArray bytes(qsizetype(info_.st_size), Qt::Uninitialized);
        qsizetype got = 0;
        if (!readAt(bytes.data(), bytes.size(), 0, got))
            return std::nullopt;
        bytes.truncate(got);
        return bytes;
    }

    // The file's sections, read in pieces that stay in the processor's caches.
    std::shared_ptr<const IniFileVersion> index(const QByteArray &osPath) const
    {
        auto version = std::make_shared<IniFileVersion>();
        version->osPath = osPath;
        version->sections = IniSections(qsizetype(info_.st_size));
        constexpr qsizetype pieceSize = 256 * 1024;
        std::vector<char> piece(std::size_t(std::min<qsizetype>(pieceSize, std::max<off_t>(info_.st_size, 1))));
        for (qsizetype at = 0; at < info_.st_size;) {
            qsizetype got = 0;
            if (!readAt(piece.data(), std::min<qsizetype>(qsizetype(piece.size()), info_.st_size - at), at, got))
                return nullptr;
            if (got == 0)
                break;
            version->sections.add(piece.data(), got);
            at += got;
        }
        version->sections.finish();
        version->device = info_.st_dev;
        version->inode = info_.st_ino;
        version->size = info_.st_size;
        version->modified = info_.st_mtim;
        version->changed = info_.st_ctim;
        return version;
    }

    // The key's value in this version of the file: the text of the sections
    // whose name hashes alike, read again, holds every section of the name
    // in file order.
    std::optional<QByteArray> value(const IniFileVersion &version, QByteArrayView section, QByteArrayView key) const
    {
        QByteArray text;
        for (const std::size_t s : version.sections.alike(section)) {
            const qsizetype begin = version.sections.header(s), size = version.sections.end(s) - begin;
            const qsizetype before = text.size();
            text.resize(before + size);
            qsizetype got = 0;
            if (!readAt(text.data() + before, size, begin, got))
                return std::nullopt;
            text.truncate(before + got);
        }
        return IniText(text).value(section, key);
    }

private:
    int fd_ = -1;
    Found found_ = Found::Unusable;
    struct stat info_ {};
};

using Found = OpenedFile::Found;

// A version of the file may be kept only when its change time lies further
// back than the file system's time stamps are coarse: a change made after the
// read, within the same tick as the version read, could leave size and times
// as they were, while any change a tick later moves the change time. Stamps
// with sub-second parts come from a clock of a few milliseconds; whole
// seconds may stand for a clock of two.
bool settled(const IniFileVersion &parsed, const timespec &readStarted)
{
    const qint64 nanoseconds = 1'000'000'000;
    const qint64 margin = parsed.changed.tv_nsec != 0 ? nanoseconds / 10 : 3 * nanoseconds;
    const auto count = [&](const timespec &t) { return qint64(t.tv_sec) * nanoseconds + t.tv_nsec; };
    return count(parsed.changed) + margin < count(readStarted);
}

} // namespace

// The value as the file on disk holds it now. The index of the file is kept
// while the file's identity, size and times stay the same, so that a read of
// a key costs an open and the reading of its section.
std::optional<QByteArray> IniFile::value(const QString &section, const QString &key) const
{
    const QByteArray osPath = QFile::encodeName(path_);
    timespec readStarted{};
    ::clock_gettime(CLOCK_REALTIME, &readStarted);
    const OpenedFile file(osPath);
    std::shared_ptr<const IniFileVersion> version = cache_.kept_;
    if (file.found() != Found::Content) {
        cache_.kept_ = nullptr;
        return std::nullopt;
    }
    if (!version || version->osPath != osPath || !sameVersion(*version, file.info())) {
        version = file.index(osPath);
        cache_.kept_ = version && settled(*version, readStarted) ? version : nullptr;
        if (!version)
            return std::nullopt;
    }
    return file.value(*version, QFile::encodeName(section), QFile::encodeName(key));
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const std::optional<QByteArray> found = value(section, key);
    return found ? QFile::decodeName(*found) : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    const std::optional<bool> value = profileBool(QFile::encodeName(readString(section, key, QString())));
    return value.value_or(defaultValue);
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QByteArray sectionBytes = QFile::encodeName(section);
    const QByteArray keyBytes = QFile::encodeName(key);
    const QByteArray valueBytes = QFile::encodeName(value);
    // A line break would split the entry and plant lines of its own in the file.
    const auto hasLineBreak = [](const QByteArray &bytes) { return bytes.contains('\r') || bytes.contains('\n'); };
    if (hasLineBreak(sectionBytes) || hasLineBreak(keyBytes) || hasLineBreak(valueBytes))
        throw SettingsWriteError(path_);

    std::optional<QByteArray> existing;
    {
        const OpenedFile file(QFile::encodeName(path_));
        // Rewriting what we cannot read would lose it; a folder, device or pipe is no settings file to replace.
        if (file.found() == Found::Unusable)
            throw SettingsWriteError(path_);
        existing = file.found() == Found::Content ? file.readAll() : QByteArray();
        if (!existing)
            throw SettingsWriteError(path_);
    }
    const QByteArray result = IniText(*existing).withValue(sectionBytes, keyBytes, valueBytes);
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
