/*
 * Tests loading a picture from a file and showing it in a fixed-size control. The loader's test
 * builds its input in memory, writes one file per table row, and compares either the size and
 * centre colour of the result or the kind and text of the failure thrown. The control's tests
 * paint it over a magenta parent and probe single pixels, then send it mouse events and count its
 * signals. Icon files are put together byte by byte by the helpers, so their layout must stay
 * consistent with the offsets and sizes they declare.
 */
#include "platform/failure.h"
#include "platform/picture.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <optional>
#include <variant>

// GoogleTest finds PrintTo through the namespace of its argument, so this must stay in the global
// namespace with QSize and not move into the unnamed one below.
inline void PrintTo(const QSize &size, std::ostream *out)
{
    *out << size.width() << "x" << size.height();
}
inline void PrintTo(const QColor &colour, std::ostream *out)
{
    *out << colour.name(QColor::HexArgb).toStdString();
}

using platform::loadPicture;
using platform::PictureControl;

namespace {

QImage filled(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Appends the low bytes of value, lowest first: 48 with size 4 gives 30 00 00 00 in hexadecimal.
// Shifting makes the result the same on any byte order.
void appendLe(QByteArray &bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

// An icon entry as a 32-bit device-independent bitmap with its AND mask.
QByteArray dibEntry(const QImage &image)
{
    QByteArray bytes;
    // The mask has one bit per pixel and its rows are padded to whole 32-bit words: a width of 16
    // takes 4 bytes a row, a width of 48 takes 8.
    const int w = image.width(), h = image.height(), maskRow = ((w + 31) / 32) * 4;
    // The first field is the header's own length: three 4-byte fields, two 2-byte ones and six
    // more 4-byte ones make 40. The height is doubled because an icon's bitmap counts the colour
    // rows and the mask rows together, so a 48-pixel picture says 96.
    for (quint32 v : {40u, quint32(w), quint32(2 * h)})
        appendLe(bytes, v, 4);
    appendLe(bytes, 1, 2);
    appendLe(bytes, 32, 2);
    for (int i = 0; i < 6; ++i)
        appendLe(bytes, 0, 4);
    // Rows are stored from the bottom up. A pixel's 0xAARRGGBB value written lowest byte first
    // comes out as blue, green, red, alpha.
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x)
            appendLe(bytes, image.pixel(x, y), 4);
    bytes.append(QByteArray(maskRow * h, '\0'));
    return bytes;
}

// An icon file holding the pictures in the order given; entries as bitmaps or PNG.
QByteArray iconFile(const std::vector<QImage> &images, bool png)
{
    QByteArray header, data;
    appendLe(header, 0, 2);
    appendLe(header, 1, 2);
    appendLe(header, quint32(images.size()), 2);
    // The picture data begins after the 6-byte header and one 16-byte directory entry per picture,
    // so at 54 for three pictures.
    const int dataStart = 6 + 16 * int(images.size());
    for (const QImage &image : images) {
        const QByteArray entry = png ? encoded(image, "png") : dibEntry(image);
        header.append(char(image.width() & 0xFF)); // 256 is written as 0
        header.append(char(image.height() & 0xFF));
        header.append('\0');
        header.append('\0');
        appendLe(header, 1, 2);
        appendLe(header, 32, 2);
        appendLe(header, quint32(entry.size()), 4);
        // The offset is taken before the entry is appended, so it points at the entry's first
        // byte. Swapping this with the append below would make it point past the entry.
        appendLe(header, quint32(dataStart + data.size()), 4);
        data += entry;
    }
    return header + data;
}

struct Picture {
    QSize size;
    QColor centre;
};
struct Failure {
    const char *kind;
    QString text; // "%1" stands for the file's path
};

} // namespace

TEST(LoadPicture, ChoosesTheKindByExtensionThenOpensThenDecodes)
{
    QTemporaryDir dir;
    // The largest picture stands in the middle, so a loader that simply took the first or the last
    // one would fail the size and colour checks.
    const QByteArray threeSizes =
        iconFile({filled(16, 16, Qt::red), filled(48, 48, Qt::blue), filled(32, 32, Qt::green)}, false);
    const QByteArray jpeg = encoded(filled(8, 6, Qt::white), "jpeg");
    // The explicit length keeps the zero bytes. Without it the array would end at the first one
    // and be empty, the same case as the empty icon.
    const QByteArray garbage("\x00\x01\x02 this is no picture \xff\xfe", 26);
    const QByteArray placeable("\xd7\xcd\xc6\x9a\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);
    struct Row {
        const char *name;
        const char *file;
        std::optional<QByteArray>
            content; // nullopt: no such file; "<dir>": a folder, "<pipe>", "<zero>": a link to /dev/zero
        // The alternative held decides the outcome the row expects: a Picture means the load
        // succeeds, a Failure means it throws.
        std::variant<Picture, Failure> expected;
    } rows[] = {
        {"icon shows its largest picture", "skin.ico", threeSizes, Picture{{48, 48}, Qt::blue}},
        {"extension in capitals", "SKIN.ICO", threeSizes, Picture{{48, 48}, Qt::blue}},
        {"icon with PNG pictures, 256 written as 0", "main.ico",
         iconFile({filled(32, 32, Qt::red), filled(256, 256, Qt::green)}, true), Picture{{256, 256}, Qt::green}},
        {"bitmap", "a.bmp", encoded(filled(5, 3, Qt::red), "bmp"), Picture{{5, 3}, Qt::red}},
        {"jpg", "a.jpg", jpeg, Picture{{8, 6}, Qt::white}},
        {"jpeg", "a.Jpeg", jpeg, Picture{{8, 6}, Qt::white}},
        {"damaged icon", "a.ico", garbage, Failure{"PictureError", "Icon image is not valid"}},
        {"empty icon", "a.ico", QByteArray(), Failure{"PictureError", "Icon image is not valid"}},
        {"icon cut short", "a.ico", threeSizes.first(200), Failure{"PictureError", "Icon image is not valid"}},
        {"damaged bitmap", "a.bmp", garbage, Failure{"PictureError", "Bitmap image is not valid"}},
        {"a JPEG named .bmp", "a.bmp", jpeg, Failure{"PictureError", "Bitmap image is not valid"}},
        {"damaged jpeg", "a.jpg", garbage, Failure{"PictureError", "JPEG image is not valid"}},
        {"metafile", "a.wmf", placeable, Failure{"PictureError", "Metafile pictures cannot be shown"}},
        {"damaged metafile", "a.emf", garbage, Failure{"PictureError", "Metafile is not valid"}},
        {"png is no picture kind here", "a.png", encoded(filled(4, 4, Qt::red), "png"),
         Failure{"PictureError", "Unknown picture file extension (.png)"}},
        {"extension as written", "notes.TXT", garbage,
         Failure{"PictureError", "Unknown picture file extension (.TXT)"}},
        {"no extension", "picture", garbage, Failure{"PictureError", "Unknown picture file extension (.)"}},
        {"dot in a folder name only", "v1.ico.d/picture", std::nullopt,
         Failure{"PictureError", "Unknown picture file extension (.)"}},
        {"extension checked before opening", "missing.gif", std::nullopt,
         Failure{"PictureError", "Unknown picture file extension (.gif)"}},
        {"missing file", "missing.ico", std::nullopt,
         Failure{"EFOpenError", "Cannot open file \"%1\". No such file or directory"}},
        {"missing folder", "Skins/JGirls/main.ico", std::nullopt,
         Failure{"EFOpenError", "Cannot open file \"%1\". No such file or directory"}},
        {"a folder in place of the file", "folder.ico", QByteArray("<dir>"),
         Failure{"EFOpenError", "Cannot open file \"%1\". Is a directory"}},
        // Opening them would wait for a writer, or read without end.
        {"a named pipe", "pipe.ico", QByteArray("<pipe>"),
         Failure{"EFOpenError", "Cannot open file \"%1\". No such device or address"}},
        {"a link to a device", "zero.jpg", QByteArray("<zero>"),
         Failure{"EFOpenError", "Cannot open file \"%1\". No such device or address"}},
    };
    // All rows share one folder and some share a name, so each row first removes what an earlier
    // one left there. The icon cut to 200 bytes keeps its whole 54-byte directory and loses most
    // of its first picture, so only the picture data is damaged.
    for (const Row &row : rows) {
        const QString path = dir.filePath(row.file);
        QFile::remove(path);
        // An optional without a value equals none of these markers and also fails the last test,
        // so a row with nullopt creates nothing.
        if (row.content == QByteArray("<dir>")) {
            ASSERT_TRUE(QDir().mkpath(path));
        } else if (row.content == QByteArray("<pipe>")) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        } else if (row.content == QByteArray("<zero>")) {
            ASSERT_TRUE(QFile::link("/dev/zero", path));
        } else if (row.content) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*row.content);
        }
        try {
            const QPixmap pixmap = loadPicture(path);
            const auto *picture = std::get_if<Picture>(&row.expected);
            // A failed ASSERT returns from the whole test, so the rows after it do not run. It
            // also guards the dereference of picture below.
            ASSERT_TRUE(picture) << row.name << ": loaded, expected " << std::get<Failure>(row.expected).kind;
            EXPECT_EQ(pixmap.size(), picture->size) << row.name;
            const QImage image = pixmap.toImage();
            EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), picture->centre) << row.name;
        } catch (const platform::Failure &failure) {
            // The unqualified Failure is the row's expectation declared above, not the
            // platform::Failure that was caught.
            const auto *expected = std::get_if<Failure>(&row.expected);
            ASSERT_TRUE(expected) << row.name << ": " << failure.text().toStdString();
            EXPECT_EQ(failure.kind(), expected->kind) << row.name;
            EXPECT_EQ(failure.text(), QString(expected->text).replace("%1", path)) << row.name;
        }
        if (row.content == QByteArray("<dir>"))
            QDir(path).removeRecursively();
    }
}

namespace {

// What the control shows over a magenta parent.
QImage shown(PictureControl &control)
{
    // Magenta appears in none of the pictures shown, so wherever it is seen the control left its
    // background unpainted.
    QWidget parent;
    parent.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::magenta);
    parent.setPalette(palette);
    parent.resize(control.size());
    control.setParent(&parent);
    control.move(0, 0);
    const QImage image = parent.grab().toImage();
    // The control belongs to the caller. A QWidget deletes its children when it is destroyed, so
    // the control has to be detached before parent goes out of scope.
    control.setParent(nullptr);
    return image;
}

} // namespace

TEST(PictureControl, CentresScalesDownToFitOrStretchesOverATransparentBackground)
{
    struct Row {
        const char *name;
        QSize picture;
        bool stretch;
        // Points are in the 30x30 control. A 10x10 picture starts at (30 - 10) / 2 = 10 and covers
        // 10 to 19. A 100x50 one shrinks to 30x15 and would start at 7.5, so rows 8 and 21 are
        // checked as inside and 6 and 23 as outside, which holds whichever way the half is
        // rounded. Stretched, row 3 is blue as well.
        std::vector<std::pair<QPoint, QColor>> pixels;
    } rows[] = {
        {"smaller: centred at its own size",
         {10, 10},
         false,
         {{{15, 15}, Qt::blue},
          {{10, 10}, Qt::blue},
          {{19, 19}, Qt::blue},
          {{9, 9}, Qt::magenta},
          {{20, 20}, Qt::magenta},
          {{0, 0}, Qt::magenta}}},
        {"larger: scaled down keeping proportions",
         {100, 50},
         false,
         {{{0, 15}, Qt::blue},
          {{29, 15}, Qt::blue},
          {{15, 8}, Qt::blue},
          {{15, 21}, Qt::blue},
          {{15, 6}, Qt::magenta},
          {{15, 23}, Qt::magenta}}},
        {"stretched over the control",
         {100, 50},
         true,
         {{{0, 0}, Qt::blue}, {{29, 29}, Qt::blue}, {{15, 3}, Qt::blue}}},
        {"smaller, stretched", {10, 10}, true, {{{0, 0}, Qt::blue}, {{29, 29}, Qt::blue}}},
    };
    for (const Row &row : rows) {
        PictureControl control(QSize(30, 30));
        control.setStretch(row.stretch);
        control.setPicture(QPixmap::fromImage(filled(row.picture.width(), row.picture.height(), Qt::blue)));
        const QImage image = shown(control);
        for (const auto &[point, colour] : row.pixels)
            EXPECT_EQ(image.pixelColor(point), colour) << row.name << " at " << point.x() << "," << point.y();
    }

    // Clearing drops the picture but must not change the control's size, which does not depend on
    // what it shows.
    PictureControl control(QSize(30, 30));
    control.setPicture(QPixmap::fromImage(filled(10, 10, Qt::blue)));
    control.clearPicture();
    EXPECT_TRUE(control.picture().isNull());
    EXPECT_EQ(shown(control).pixelColor(15, 15), QColor(Qt::magenta)) << "a cleared control shows what lies behind";
    EXPECT_EQ(control.size(), QSize(30, 30));
    EXPECT_EQ(control.minimumSize(), control.maximumSize()) << "fixed size";
}

TEST(PictureControl, ClickedOnALeftReleaseInsidePressedOnAnyButton)
{
    PictureControl control(QSize(30, 30));
    control.show();
    QSignalSpy clicked(&control, &PictureControl::clicked);
    QSignalSpy pressed(&control, &PictureControl::pressed);

    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicked.count(), 1);
    QTest::mouseClick(&control, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicked.count(), 1) << "right button";
    // The control is 30 pixels wide, so x = 40 lies outside it. That release ends the press
    // without a click, and the lone release after it has no press to complete.
    QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_EQ(clicked.count(), 1) << "released outside";
    QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicked.count(), 1) << "release without a press";

    // Three presses were sent: the left click, the right click and the left press released
    // outside. The lone release adds none.
    ASSERT_EQ(pressed.count(), 3);
    EXPECT_EQ(pressed[0][0].value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(pressed[1][0].value<Qt::MouseButton>(), Qt::RightButton);
}
