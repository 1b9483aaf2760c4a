// The three stages of the file page, as plain functions on files: counting
// character classes, replacing one byte, adding a text to every line.
//
// Each streams its source through blocks of a fixed size, so memory stays the
// same whatever the file's size. The source is read as text (it ends at the
// end of the file or at the first 0x1A). Failures are EInOutError and end the
// stage with every file it opened closed. Between blocks a stage tells its
// progress, and a "stop" answer ends it at once: it returns nothing and
// removes the file it was writing. A finished stage returns the file it
// made, so that what follows reads or saves that file and no other.
#pragma once

#include "platform/file_calls.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>

namespace platform {
class BlockReader;
}

namespace filetools {

inline constexpr std::size_t stageBlockSize = 256 * 1024;

// Answers false to stop the stage. total is -1 when the source has no size.
using StageProgress = std::function<bool(qint64 done, qint64 total)>;

struct CharacterCounts {
    qint64 upper = 0;    // A-Z
    qint64 lower = 0;    // a-z
    qint64 digits = 0;   // 0-9
    qint64 special = 0;  // the other printable ASCII bytes, the space included
    qint64 all = 0;      // 0x20-0x7E: the sum of the four above
    qint64 searched = 0; // the searched byte, when there is one
    bool operator==(const CharacterCounts &) const = default;
};

// Counts the bytes of an open reader's text to its end. Nothing when stopped.
std::optional<CharacterCounts> countCharacters(platform::BlockReader &source, std::optional<char> searched,
                                               const StageProgress &progress, std::size_t blockSize = stageBlockSize);

// The two ways of counting: compares of every byte with each class's range
// (SSE2, AVX2), and a table lookup of 64 bytes at once where the processor
// has AVX-512 VBMI. The stage takes the fastest one the processor can run;
// these let the tests hold each to the same counts on any processor.
enum class CountingWay { Compares, TableLookup };
bool canCount(CountingWay way);
CharacterCounts countBytes(QByteArrayView bytes, std::optional<char> searched, CountingWay way);

// Writes the source's text into a new file at target with every byte `find`
// replaced by `replacement` (nothing deletes it); no find copies the text.
std::optional<platform::MadeFile> replaceCharacter(const QString &source, const QString &target,
                                                   std::optional<char> find, QByteArrayView replacement,
                                                   const StageProgress &progress,
                                                   std::size_t blockSize = stageBlockSize);

enum class TextPlace { LineStart, LineEnd };

// Writes every line of the source's text into a new file at target with
// `text` before or after it, each ending with CR LF. A line ends at LF or
// CR LF; a CR anywhere else is dropped. An empty source gives an empty file.
// The source is a file of the user's or one an earlier stage made.
std::optional<platform::MadeFile> addTextToLines(const QString &source, const QString &target, QByteArrayView text,
                                                 TextPlace place, const StageProgress &progress,
                                                 std::size_t blockSize = stageBlockSize);
std::optional<platform::MadeFile> addTextToLines(const platform::MadeFile &source, const QString &target,
                                                 QByteArrayView text, TextPlace place, const StageProgress &progress,
                                                 std::size_t blockSize = stageBlockSize);

} // namespace filetools
