// The stages' text reader on arbitrary bytes: read in blocks of any size it
// gives the bytes before the first 0x1A; and the add-text stage splits them
// into lines at LF, dropping every CR, with no line after a final break, and
// writes each line again ended by CR LF.

#include "filetools/text_stages.h"
#include "platform/block_file.h"
#include "platform/failure.h"
#include "scratch_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = scratchFolder() + QStringLiteral("/text.txt");
    const QString copy = scratchFolder() + QStringLiteral("/copy.txt");
    putBytes(path, file.constData(), size);
    const qsizetype end = file.indexOf('\x1A');
    const QByteArray text = end < 0 ? file : file.first(end);

    QByteArray joined;
    if (!text.isEmpty()) {
        QList<QByteArray> lines = text.split('\n');
        if (text.endsWith('\n'))
            lines.removeLast();
        for (QByteArray &line : lines)
            joined += line.replace("\r", "") + "\r\n";
    }

    try {
        // A block size from the input's first byte, so that breaks and 0x1A fall on every boundary.
        const std::size_t block = size ? 1 + data[0] % 16 : 1;
        platform::BlockReader reader;
        reader.open(path);
        QByteArray bytes;
        char buffer[16];
        while (const std::size_t got = reader.read(buffer, block))
            bytes.append(buffer, qsizetype(got));
        if (bytes != text)
            std::abort();

        auto keepGoing = [](qint64, qint64) { return true; };
        if (!filetools::addTextToLines(path, copy, "", filetools::TextPlace::LineEnd, keepGoing, block) ||
            bytesOf(copy) != joined)
            std::abort();
    } catch (const platform::Failure &) {
        std::abort();
    }
    return 0;
}
