// The Windows-1250 code page: any bytes survive a decode and encode unchanged,
// and encoding any text gives one byte per character (a surrogate pair is one).

#include "platform/cp1250.h"

#include <QList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const QString text = platform::fromCp1250(bytes);
    if (text.size() != bytes.size() || platform::toCp1250(text) != bytes)
        std::abort();
    const QString utf16 = QString::fromUtf8(bytes);
    if (platform::toCp1250(utf16).size() != utf16.toUcs4().size())
        std::abort();
    return 0;
}
