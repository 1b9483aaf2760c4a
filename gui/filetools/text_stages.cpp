#include "filetools/text_stages.h"

#include "platform/block_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace filetools {

namespace {

// --- counting ---

// Every byte value has one word of class flags, one 12-bit lane per count;
// adding the words of a run of bytes counts all classes at once. A lane holds
// 4095, so each of the four interleaved sums is emptied into the totals
// before it can carry into its neighbour.
constexpr int laneBits = 12;
constexpr std::uint64_t laneMask = (std::uint64_t(1) << laneBits) - 1;
enum Lane { UpperLane, LowerLane, DigitLane, SpecialLane, SearchedLane };
constexpr std::size_t bytesPerFlush = 4 * 4000;

using FlagTable = std::array<std::uint64_t, 256>;

constexpr std::uint64_t flag(Lane lane)
{
    return std::uint64_t(1) << (lane * laneBits);
}

FlagTable flagTable(std::optional<char> searched)
{
    FlagTable table{};
    for (int byte = 0; byte < 256; ++byte) {
        std::uint64_t flags = 0;
        if (byte >= 'A' && byte <= 'Z')
            flags |= flag(UpperLane);
        else if (byte >= 'a' && byte <= 'z')
            flags |= flag(LowerLane);
        else if (byte >= '0' && byte <= '9')
            flags |= flag(DigitLane);
        else if (byte >= 0x20 && byte <= 0x7E)
            flags |= flag(SpecialLane);
        if (searched && byte == static_cast<unsigned char>(*searched))
            flags |= flag(SearchedLane);
        table[std::size_t(byte)] = flags;
    }
    return table;
}

std::uint64_t lane(std::uint64_t sum, Lane which)
{
    return (sum >> (which * laneBits)) & laneMask;
}

void addLanes(std::uint64_t sum, CharacterCounts &counts)
{
    counts.upper += qint64(lane(sum, UpperLane));
    counts.lower += qint64(lane(sum, LowerLane));
    counts.digits += qint64(lane(sum, DigitLane));
    counts.special += qint64(lane(sum, SpecialLane));
    counts.searched += qint64(lane(sum, SearchedLane));
}

void countBlock(const unsigned char *bytes, std::size_t size, const FlagTable &table, CharacterCounts &counts)
{
    while (size > 0) {
        const std::size_t run = std::min(size, bytesPerFlush);
        std::uint64_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        std::size_t i = 0;
        for (; i + 4 <= run; i += 4) {
            s0 += table[bytes[i]];
            s1 += table[bytes[i + 1]];
            s2 += table[bytes[i + 2]];
            s3 += table[bytes[i + 3]];
        }
        for (; i < run; ++i)
            s0 += table[bytes[i]];
        for (const std::uint64_t sum : {s0, s1, s2, s3})
            addLanes(sum, counts);
        bytes += run;
        size -= run;
    }
}

// --- writing ---

// Collects small pieces into one large write.
class CollectedOutput {
public:
    CollectedOutput(platform::BlockWriter &file, std::size_t size) : file_(file), buffer_(size) {}

    void append(const char *bytes, std::size_t count)
    {
        if (count > buffer_.size() - used_) {
            flush();
            if (count >= buffer_.size()) {
                file_.write(bytes, count);
                return;
            }
        }
        std::memcpy(buffer_.data() + used_, bytes, count);
        used_ += count;
    }
    void append(QByteArrayView bytes) { append(bytes.data(), std::size_t(bytes.size())); }

    void flush()
    {
        if (used_ > 0)
            file_.write(buffer_.data(), std::exchange(used_, 0));
    }

private:
    platform::BlockWriter &file_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
};

// A stage's source and result. A stage that is stopped leaves no result.
class StageFiles {
public:
    StageFiles(const QString &source, const QString &target, std::size_t blockSize) : target_(target), block_(blockSize)
    {
        reader_.open(source);
        writer_.create(target);
    }

    // The next block of text, or an empty one at its end; nothing when stopped.
    std::optional<std::size_t> next(const StageProgress &progress)
    {
        if (!progress(done_, reader_.size())) {
            stop();
            return std::nullopt;
        }
        const std::size_t got = reader_.read(block_.data(), block_.size());
        done_ += qint64(got);
        return got;
    }
    char *block() { return block_.data(); }
    platform::BlockWriter &writer() { return writer_; }
    void finish()
    {
        reader_.close();
        writer_.close();
    }

private:
    void stop()
    {
        reader_.close();
        try {
            writer_.close();
        } catch (const std::exception &) {
            // The result is unwanted anyway.
        }
        platform::removeFile(target_);
    }

    QString target_;
    platform::BlockReader reader_;
    platform::BlockWriter writer_;
    std::vector<char> block_;
    qint64 done_ = 0;
};

// Appends bytes with every CR left out.
void appendWithoutCr(CollectedOutput &out, const char *from, const char *to)
{
    while (from < to) {
        const auto *cr = static_cast<const char *>(std::memchr(from, '\r', std::size_t(to - from)));
        const char *stop = cr ? cr : to;
        out.append(from, std::size_t(stop - from));
        from = cr ? cr + 1 : to;
    }
}

} // namespace

std::optional<CharacterCounts> countCharacters(platform::BlockReader &source, std::optional<char> searched,
                                               const StageProgress &progress, std::size_t blockSize)
{
    const FlagTable table = flagTable(searched);
    std::vector<char> block(blockSize);
    CharacterCounts counts;
    qint64 done = 0;
    for (;;) {
        if (!progress(done, source.size()))
            return std::nullopt;
        const std::size_t got = source.read(block.data(), block.size());
        if (got == 0)
            break;
        countBlock(reinterpret_cast<const unsigned char *>(block.data()), got, table, counts);
        done += qint64(got);
    }
    counts.all = counts.upper + counts.lower + counts.digits + counts.special;
    return counts;
}

bool replaceCharacter(const QString &source, const QString &target, std::optional<char> find,
                      QByteArrayView replacement, const StageProgress &progress, std::size_t blockSize)
{
    StageFiles files(source, target, blockSize);
    CollectedOutput out(files.writer(), replacement.size() > 1 ? blockSize : 0);
    while (const std::optional<std::size_t> got = files.next(progress)) {
        if (*got == 0) {
            out.flush();
            files.finish();
            return true;
        }
        char *begin = files.block();
        char *end = begin + *got;
        if (!find) {
            files.writer().write(begin, *got);
        } else if (replacement.size() == 1) {
            const char from = *find, to = replacement[0];
            for (char *p = begin; p < end; ++p)
                *p = *p == from ? to : *p;
            files.writer().write(begin, *got);
        } else if (replacement.isEmpty()) {
            end = std::remove(begin, end, *find);
            files.writer().write(begin, std::size_t(end - begin));
        } else {
            for (const char *p = begin; p < end;) {
                const auto *hit = static_cast<const char *>(std::memchr(p, *find, std::size_t(end - p)));
                const char *stop = hit ? hit : end;
                out.append(p, std::size_t(stop - p));
                if (hit)
                    out.append(replacement);
                p = hit ? hit + 1 : end;
            }
        }
    }
    return false;
}

bool addTextToLines(const QString &source, const QString &target, QByteArrayView text, TextPlace place,
                    const StageProgress &progress, std::size_t blockSize)
{
    StageFiles files(source, target, blockSize);
    CollectedOutput out(files.writer(), std::max<std::size_t>(blockSize, 64 * 1024));
    const QByteArrayView before = place == TextPlace::LineStart ? text : QByteArrayView();
    const QByteArrayView after = place == TextPlace::LineEnd ? text : QByteArrayView();
    bool inLine = false; // a line has begun and its break is still to come
    while (const std::optional<std::size_t> got = files.next(progress)) {
        if (*got == 0) {
            if (inLine) {
                out.append(after);
                out.append("\r\n");
            }
            out.flush();
            files.finish();
            return true;
        }
        const char *p = files.block();
        const char *end = p + *got;
        while (p < end) {
            if (!inLine) {
                out.append(before);
                inLine = true;
            }
            const auto *lf = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)));
            appendWithoutCr(out, p, lf ? lf : end);
            if (!lf)
                break;
            out.append(after);
            out.append("\r\n");
            inLine = false;
            p = lf + 1;
        }
    }
    return false;
}

} // namespace filetools
