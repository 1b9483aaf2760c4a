// The picture loader on arbitrary bytes under each picture extension: it
// gives a picture or raises the platform's failure, nothing else, and never
// reads past what it was given.
//
// Input: one byte choosing the extension, then the file.

#include "platform/picture.h"
#include "platform/failure.h"
#include "scratch_folder.h"

#include <QGuiApplication>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Pictures become pixmaps, which need the offscreen windowing system.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    static constexpr std::array<const char *, 5> extensions{"ico", "bmp", "jpg", "jpeg", "wmf"};
    const QString path =
        scratchFolder() + QStringLiteral("/picture.") + QString::fromLatin1(extensions[data[0] % extensions.size()]);
    putBytes(path, reinterpret_cast<const char *>(data + 1), size - 1);
    try {
        const QPixmap picture = platform::loadPicture(path);
        if (picture.isNull())
            std::abort();
    } catch (const platform::Failure &failure) {
        if (failure.kind() != QStringLiteral("PictureError"))
            std::abort(); // the file is there: only its content can fail
    }
    return 0;
}
