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
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

// A file read and indexed, with what identifies the version of it that was read.
struct IniFileVersion {
    enum class Found { Content, Missing, Unusable };
    QByteArray osPath;
    Found found = Found::Missing;
    IniText text;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{}, changed{};
};

IniFileCache::IniFileCache() = default;
IniFileCache::~IniFileCache() = default;

using Found = IniFileVersion::Found;

namespace {

bool sameVersion(const IniFileVersion &parsed, const struct stat &info)
{
    return parsed.device == info.st_dev && parsed.inode == info.st_ino && parsed.size == info.st_size &&
           parsed.modified.tv_sec == info.st_mtim.tv_sec && parsed.modified.tv_nsec == info.st_mtim.tv_nsec &&
           parsed.changed.tv_sec == info.st_ctim.tv_sec && parsed.changed.tv_nsec == info.st_ctim.tv_nsec;
}

// Memory for the bytes of a file. A large one goes into memory of its own in
// huge pages where the system has them: faulting in a fresh 10 MB buffer
// 4 KiB by 4 KiB as read() fills it costs more than the read.
struct Buffer {
    char *bytes;
    std::shared_ptr<const void> storage;
};
Buffer bufferOf(std::size_t size)
{
    constexpr std::size_t huge = 2 << 20;
    if (size >= huge / 2) {
        // Aligned to the huge page, so that the system may back it with them.
        const std::size_t length = (size + huge - 1) / huge * huge;
        void *mapped = ::mmap(nullptr, length + huge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped != MAP_FAILED) {
            const auto start = (reinterpret_cast<std::uintptr_t>(mapped) + huge - 1) / huge * huge;
            const std::size_t before = start - reinterpret_cast<std::uintptr_t>(mapped);
            if (before > 0)
                ::munmap(mapped, before);
            if (huge - before > 0)
                ::munmap(reinterpret_cast<char *>(start) + length, huge - before);
            auto *bytes = reinterpret_cast<char *>(start);
            ::madvise(bytes, length, MADV_HUGEPAGE);
            return {bytes, std::shared_ptr<const void>(
                               bytes, [length](const void *at) { ::munmap(const_cast<void *>(at), length); })};
        }
    }
    auto owned = std::make_shared<std::vector<char>>(std::max<std::size_t>(size, 1));
    return {owned->data(), owned};
}

// Reads the whole of a regular file of the size fstat gave; opening never
// waits. A folder, device or pipe is unusable, like a file that cannot be
// opened or read, or one too large to index.
std::shared_ptr<IniFileVersion> readAndIndex(const QByteArray &osPath)
{
    auto parsed = std::make_shared<IniFileVersion>();
    parsed->osPath = osPath;
    const int fd = os::open(osPath.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        parsed->found = errno == ENOENT || errno == ENOTDIR ? Found::Missing : Found::Unusable;
        return parsed;
    }
    parsed->found = Found::Unusable;
    struct stat info {};
    if (os::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= IniText::maxSize) {
        // What the file holds when it is opened: one that grows meanwhile is not followed.
        const Buffer buffer = bufferOf(std::size_t(info.st_size));
        qsizetype got = 0;
        bool failed = false;
        while (got < info.st_size) {
            const ssize_t count = os::read(fd, buffer.bytes + got, std::size_t(info.st_size - got));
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
            parsed->found = Found::Content;
            parsed->text = IniText(QByteArray::fromRawData(buffer.bytes, got), buffer.storage);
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
bool settled(const IniFileVersion &parsed, const timespec &readStarted)
{
    const qint64 nanoseconds = 1'000'000'000;
    const qint64 margin = parsed.changed.tv_nsec != 0 ? nanoseconds / 10 : 3 * nanoseconds;
    const auto count = [&](const timespec &t) { return qint64(t.tv_sec) * nanoseconds + t.tv_nsec; };
    return count(parsed.changed) + margin < count(readStarted);
}

} // namespace

// The settings file as it is on disk now: the version kept while the file's
// identity, size and times stay the same, so that each read costs one stat.
std::shared_ptr<const IniFileVersion> IniFile::current() const
{
    const QByteArray osPath = QFile::encodeName(path_);
    const std::shared_ptr<const IniFileVersion> &kept = cache_.kept_;
    struct stat info {};
    if (os::stat(osPath.constData(), &info) == 0 && S_ISREG(info.st_mode) && kept && kept->osPath == osPath &&
        sameVersion(*kept, info))
        return kept;
    timespec readStarted{};
    ::clock_gettime(CLOCK_REALTIME, &readStarted);
    std::shared_ptr<const IniFileVersion> version = readAndIndex(osPath);
    const bool keep = version->found == Found::Content && settled(*version, readStarted);
    cache_.kept_ = keep ? version : nullptr;
    return version;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const std::shared_ptr<const IniFileVersion> file = current();
    if (file->found != Found::Content)
        return defaultValue;
    const std::optional<QByteArray> value = file->text.value(QFile::encodeName(section), QFile::encodeName(key));
    return value ? QFile::decodeName(*value) : defaultValue;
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

    const std::shared_ptr<const IniFileVersion> existing = current();
    // Rewriting what we cannot read would lose it; a folder, device or pipe is no settings file to replace.
    if (existing->found == Found::Unusable)
        throw SettingsWriteError(path_);
    const QByteArray result = existing->text.withValue(sectionBytes, keyBytes, valueBytes);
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
