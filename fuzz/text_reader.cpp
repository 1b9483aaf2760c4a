// The text reader on arbitrary bytes: read byte by byte it gives the bytes
// before the first 0x1A; read line by line it splits them at LF, dropping
// every CR, with no line after a final break; and the lines written again
// come out each ended by CR LF.

#include "platform/failure.h"
#include "platform/text_file.h"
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

    QList<QByteArray> expected;
    if (!text.isEmpty()) {
        expected = text.split('\n');
        if (text.endsWith('\n'))
            expected.removeLast();
        for (QByteArray &line : expected)
            line.replace("\r", "");
    }

    try {
        platform::TextFile reader;
        reader.reset(path);
        QByteArray bytes;
        while (const auto byte = reader.readByte())
            bytes.append(*byte);
        if (bytes != text || !reader.eof())
            std::abort();

        reader.reset(path);
        QList<QByteArray> lines;
        while (!reader.eof())
            lines.append(reader.readLine());
        reader.close();
        if (lines != expected)
            std::abort();

        platform::TextFile writer;
        writer.rewrite(copy);
        for (const QByteArray &line : lines)
            writer.writeLine(line);
        writer.close();
        QByteArray joined;
        for (const QByteArray &line : lines)
            joined += line + "\r\n";
        if (bytesOf(copy) != joined)
            std::abort();
    } catch (const platform::Failure &) {
        std::abort();
    }
    return 0;
}
