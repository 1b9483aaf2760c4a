#include "filetools/text_stages.h"

#include "platform/block_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace filetools {

namespace {

// --- counting ---

// The class flags of 32 bytes at once (a compare gives -1 per matching byte),
// summed in byte-wide counters for up to 255 rounds before they are added to
// the totals. Plain vector code: the compiler makes it SSE2 everywhere and,
// where the processor has it, AVX2 in a second copy chosen at start.
using Bytes = unsigned char __attribute__((vector_size(32)));
using SignedBytes = signed char __attribute__((vector_size(32)));
constexpr std::size_t vectorBytes = sizeof(Bytes);
constexpr std::size_t roundsPerSum = 255;

struct ClassTotals {
    qint64 upper = 0, lower = 0, digits = 0, printable = 0, searched = 0;
};

void addScalar(unsigned char byte, unsigned char searched, ClassTotals &totals)
{
    totals.upper += unsigned(byte - 'A') < 26u;
    totals.lower += unsigned(byte - 'a') < 26u;
    totals.digits += unsigned(byte - '0') < 10u;
    totals.printable += unsigned(byte - 0x20) < 95u;
    totals.searched += byte == searched;
}

#if defined(__x86_64__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
// Counts the text up to its end, the first 0x1A, which it looks for in the
// same pass: returns how many bytes that is (size when there is no 0x1A).
std::size_t
countClassesInVectors(const unsigned char *bytes, std::size_t size, unsigned char searched, ClassTotals &totals)
{
    // A byte in [from, from + count) is one whose value + (0x80 - from), taken
    // as signed, lies below count - 0x80: one add and one compare.
    using Byte = unsigned char;
    const Bytes none{};
    const Bytes upperShift = none + Byte(0x80 - 'A'), lowerShift = none + Byte(0x80 - 'a'),
                digitShift = none + Byte(0x80 - '0'), printableShift = none + Byte(0x80 - 0x20),
                wanted = none + searched, endOfText = none + Byte(0x1A);
    const SignedBytes signedNone{};
    const SignedBytes letters = signedNone + (signed char)(26 - 0x80), digits = signedNone + (signed char)(10 - 0x80),
                      printables = signedNone + (signed char)(95 - 0x80);
    auto laneSum = [](const Bytes &sums) {
        qint64 total = 0;
        for (std::size_t i = 0; i < vectorBytes; ++i)
            total += sums[i];
        return total;
    };
    std::size_t at = 0;
    while (size - at >= vectorBytes) {
        const std::size_t rounds = std::min((size - at) / vectorBytes, roundsPerSum);
        Bytes upper{}, lower{}, digit{}, printable{}, found{}, ends{};
        const std::size_t roundStart = at;
        for (std::size_t r = 0; r < rounds; ++r, at += vectorBytes) {
            Bytes v;
            std::memcpy(&v, bytes + at, vectorBytes);
            upper -= (Bytes)((SignedBytes)(v + upperShift) < letters);
            lower -= (Bytes)((SignedBytes)(v + lowerShift) < letters);
            digit -= (Bytes)((SignedBytes)(v + digitShift) < digits);
            printable -= (Bytes)((SignedBytes)(v + printableShift) < printables);
            found -= (Bytes)(v == wanted);
            ends |= (Bytes)(v == endOfText);
        }
        if (laneSum(ends) != 0) {
            // The text ends in this round: its sums are dropped and its bytes
            // up to the end counted one by one.
            const auto *end =
                static_cast<const unsigned char *>(std::memchr(bytes + roundStart, 0x1A, at - roundStart));
            for (const unsigned char *p = bytes + roundStart; p < end; ++p)
                addScalar(*p, searched, totals);
            return std::size_t(end - bytes);
        }
        totals.upper += laneSum(upper);
        totals.lower += laneSum(lower);
        totals.digits += laneSum(digit);
        totals.printable += laneSum(printable);
        totals.searched += laneSum(found);
    }
    for (; at < size; ++at) {
        if (bytes[at] == 0x1A)
            return at;
        addScalar(bytes[at], searched, totals);
    }
    return size;
}

#if defined(__x86_64__)
// Where the processor can look bytes up in a table of 128 (AVX-512 VBMI), one
// lookup gives 64 bytes at once their weight in a pair of 4-bit counters
// (upper-case letters and lower-case letters, digits and the other printable
// bytes), added up for 15 rounds before the counters could overflow: about
// half the vector work of the compares above.
struct WeightTables {
    alignas(64) unsigned char letters[128];
    alignas(64) unsigned char others[128];
};

constexpr WeightTables weightTables()
{
    WeightTables tables{};
    for (int b = 0; b < 128; ++b) {
        tables.letters[b] = b >= 'A' && b <= 'Z' ? 0x01 : b >= 'a' && b <= 'z' ? 0x10 : 0;
        tables.others[b] = b >= '0' && b <= '9' ? 0x01 : b >= 0x20 && b < 0x7F && !tables.letters[b] ? 0x10 : 0;
    }
    return tables;
}

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) std::size_t
countClassesByTable(const unsigned char *bytes, std::size_t size, unsigned char searched, ClassTotals &totals)
{
    static constexpr WeightTables tables = weightTables();
    constexpr std::size_t width = 64, roundsPerNibble = 15;
    const __m512i lettersLow = _mm512_load_si512(tables.letters), lettersHigh = _mm512_load_si512(tables.letters + 64),
                  othersLow = _mm512_load_si512(tables.others), othersHigh = _mm512_load_si512(tables.others + 64),
                  wanted = _mm512_set1_epi8(char(searched)), endOfText = _mm512_set1_epi8(0x1A),
                  one = _mm512_set1_epi8(1), nibble = _mm512_set1_epi8(0x0F), zero = _mm512_setzero_si512();
    __m512i upper = zero, lower = zero, digits = zero, special = zero, found = zero; // 64-bit sums
    auto addNibbles = [&](__m512i pairs, __m512i & low, __m512i & high) __attribute__((target("avx512f,avx512bw")))
    {
        low = _mm512_add_epi64(low, _mm512_sad_epu8(_mm512_and_si512(pairs, nibble), zero));
        high = _mm512_add_epi64(high, _mm512_sad_epu8(_mm512_and_si512(_mm512_srli_epi16(pairs, 4), nibble), zero));
    };
    std::size_t at = 0;
    while (size - at >= width) {
        const std::size_t rounds = std::min((size - at) / width, roundsPerNibble);
        const std::size_t roundStart = at;
        __m512i letters = zero, others = zero, hits = zero;
        __mmask64 ends = 0;
        for (std::size_t r = 0; r < rounds; ++r, at += width) {
            const __m512i v = _mm512_loadu_si512(bytes + at);
            const __mmask64 ascii = ~_mm512_movepi8_mask(v); // bytes from 0x80 up weigh nothing
            letters = _mm512_add_epi8(letters, _mm512_maskz_permutex2var_epi8(ascii, lettersLow, v, lettersHigh));
            others = _mm512_add_epi8(others, _mm512_maskz_permutex2var_epi8(ascii, othersLow, v, othersHigh));
            hits = _mm512_mask_add_epi8(hits, _mm512_cmpeq_epi8_mask(v, wanted), hits, one);
            ends |= _mm512_cmpeq_epi8_mask(v, endOfText);
        }
        if (ends) {
            // The text ends in this round: its sums are dropped and its bytes
            // up to the end counted one by one.
            const auto *end =
                static_cast<const unsigned char *>(std::memchr(bytes + roundStart, 0x1A, at - roundStart));
            for (const unsigned char *p = bytes + roundStart; p < end; ++p)
                addScalar(*p, searched, totals);
            at = std::size_t(end - bytes);
            break;
        }
        addNibbles(letters, upper, lower);
        addNibbles(others, digits, special);
        found = _mm512_add_epi64(found, _mm512_sad_epu8(hits, zero));
    }
    auto sum = [](__m512i lanes) __attribute__((target("avx512f")))
    {
        alignas(64) qint64 each[8];
        _mm512_store_si512(each, lanes);
        return each[0] + each[1] + each[2] + each[3] + each[4] + each[5] + each[6] + each[7];
    };
    const qint64 upperCount = sum(upper), lowerCount = sum(lower), digitCount = sum(digits);
    totals.upper += upperCount;
    totals.lower += lowerCount;
    totals.digits += digitCount;
    totals.printable += upperCount + lowerCount + digitCount + sum(special);
    totals.searched += sum(found);
    if (at < size && bytes[at] == 0x1A)
        return at;
    for (; at < size; ++at) {
        if (bytes[at] == 0x1A)
            return at;
        addScalar(bytes[at], searched, totals);
    }
    return size;
}
#endif

using CountClasses = std::size_t (*)(const unsigned char *, std::size_t, unsigned char, ClassTotals &);

bool hasTableLookup()
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
#else
    return false;
#endif
}

CountClasses countingBy(CountingWay way)
{
#if defined(__x86_64__)
    if (way == CountingWay::TableLookup)
        return countClassesByTable;
#endif
    Q_UNUSED(way);
    return countClassesInVectors;
}

const CountClasses countClasses = countingBy(hasTableLookup() ? CountingWay::TableLookup : CountingWay::Compares);

CharacterCounts countsOf(const ClassTotals &totals, std::optional<char> searched)
{
    CharacterCounts counts;
    counts.upper = totals.upper;
    counts.lower = totals.lower;
    counts.digits = totals.digits;
    counts.special = totals.printable - totals.upper - totals.lower - totals.digits;
    counts.all = totals.printable;
    counts.searched = searched ? totals.searched : 0;
    return counts;
}

// --- writing ---

// Collects small pieces into one large write.
class CollectedOutput {
public:
    CollectedOutput(platform::BlockWriter &file, std::size_t size) : file_(file), buffer_(size) {}

    void append(const char *bytes, std::size_t count)
    {
        if (count == 0) // an empty text may have no bytes at all behind it
            return;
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
    platform::PageAlignedBuffer buffer_;
    std::size_t used_ = 0;
};

// A stage's source and result. A stage that is stopped or fails leaves no
// result behind: only a finished one is closed and kept.
class StageFiles {
public:
    template <class Source>
    StageFiles(const Source &source, const QString &target, std::size_t blockSize) : block_(blockSize)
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
    platform::MadeFile finish()
    {
        reader_.close();
        writer_.close();
        return writer_.made();
    }

private:
    void stop()
    {
        reader_.close();
        writer_.abandon();
    }

    platform::BlockReader reader_;
    platform::BlockWriter writer_;
    platform::PageAlignedBuffer block_;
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
    platform::PageAlignedBuffer block(blockSize);
    // With no searched byte the vector still compares with one; its count is dropped.
    const auto wanted = static_cast<unsigned char>(searched.value_or(0));
    ClassTotals totals;
    qint64 done = 0;
    for (;;) {
        if (!progress(done, source.size()))
            return std::nullopt;
        // Every byte, the end of the text found while counting.
        const std::size_t got = source.readBytes(block.data(), block.size());
        if (got == 0)
            break;
        const std::size_t text =
            countClasses(reinterpret_cast<const unsigned char *>(block.data()), got, wanted, totals);
        done += qint64(got);
        if (text < got)
            break;
    }
    return countsOf(totals, searched);
}

bool canCount(CountingWay way)
{
    return way == CountingWay::Compares || hasTableLookup();
}

CharacterCounts countBytes(QByteArrayView bytes, std::optional<char> searched, CountingWay way)
{
    ClassTotals totals;
    countingBy(way)(reinterpret_cast<const unsigned char *>(bytes.data()), std::size_t(bytes.size()),
                    static_cast<unsigned char>(searched.value_or(0)), totals);
    return countsOf(totals, searched);
}

std::optional<platform::MadeFile> replaceCharacter(const QString &source, const QString &target,
                                                   std::optional<char> find, QByteArrayView replacement,
                                                   const StageProgress &progress, std::size_t blockSize)
{
    StageFiles files(source, target, blockSize);
    CollectedOutput out(files.writer(), replacement.size() > 1 ? blockSize : 0);
    while (const std::optional<std::size_t> got = files.next(progress)) {
        if (*got == 0) {
            out.flush();
            return files.finish();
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
    return std::nullopt;
}

namespace {

template <class Source>
std::optional<platform::MadeFile> addText(const Source &source, const QString &target, QByteArrayView text,
                                          TextPlace place, const StageProgress &progress, std::size_t blockSize)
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
            return files.finish();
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
    return std::nullopt;
}

} // namespace

std::optional<platform::MadeFile> addTextToLines(const QString &source, const QString &target, QByteArrayView text,
                                                 TextPlace place, const StageProgress &progress, std::size_t blockSize)
{
    return addText(source, target, text, place, progress, blockSize);
}

std::optional<platform::MadeFile> addTextToLines(const platform::MadeFile &source, const QString &target,
                                                 QByteArrayView text, TextPlace place, const StageProgress &progress,
                                                 std::size_t blockSize)
{
    return addText(source, target, text, place, progress, blockSize);
}

} // namespace filetools
