// The database files the record benchmarks work on: 66-byte records with
// Windows-1250 names, laid out by hand from the format's offsets.
#pragma once

#include <QByteArray>

namespace bench {

// `count` students named "Žák<i> Eva", but every `novakEvery`-th one (counting
// from the middle of the file) is "Novák Jan"; 0 makes the one in the middle
// the only Novák Jan.
inline QByteArray studentDatabase(int count, int novakEvery = 0)
{
    const auto field = [](const QByteArray &text, int capacity) {
        const QByteArray cut = text.left(capacity);
        return char(cut.size()) + cut.leftJustified(capacity, '\0');
    };
    QByteArray bytes;
    bytes.reserve(qsizetype(count) * 66);
    for (int i = 0; i < count; ++i) {
        const int fromMiddle = i - count / 2;
        const bool novak = novakEvery > 0 ? fromMiddle % novakEvery == 0 : fromMiddle == 0;
        bytes += field(novak ? "Nov\xE1k" : "\x8E\xE1k" + QByteArray::number(i), 15);
        bytes += field(novak ? "Jan" : "Eva", 15);
        bytes += field(novak ? "mu\x9E"
                             : "\x9E"
                               "ena",
                       9);
        bytes += field("4.B", 5);
        bytes += field("Stroj\xEDrenstv\xED", 16);
        bytes += char(i % 2);
    }
    return bytes;
}

} // namespace bench
