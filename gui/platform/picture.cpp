/*
 * Decodes picture files into pixmaps and paints them in a widget. loadPicture() maps the extension
 * to a Kind, has openForReading() open the file, then passes the open QFile to the decoder for
 * that kind; failures on this path leave as exceptions. PictureControl keeps the source picture
 * and a cached copy at the drawn size: its setters drop the copy and paintEvent() makes it again.
 */
#include "platform/picture.h"

#include "platform/accessible_role.h"
#include "platform/failure.h"
#include "platform/os_calls.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

enum class Kind { Unknown, Icon, Bitmap, Jpeg, Metafile };

Kind kindOf(const QString &extension)
{
    const QString lower = extension.toLower();
    if (lower == u"ico")
        return Kind::Icon;
    if (lower == u"bmp")
        return Kind::Bitmap;
    if (lower == u"jpg" || lower == u"jpeg")
        return Kind::Jpeg;
    if (lower == u"wmf" || lower == u"emf")
        return Kind::Metafile;
    return Kind::Unknown;
}

// The extension of the file name alone, as written; empty without a dot.
QString extensionOf(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

// Opens for reading without ever waiting on a pipe or device. Only a regular
// file opens: a folder, device or pipe counts as a file that cannot be opened.
void openForReading(QFile &file, const QString &path)
{
    // O_NONBLOCK keeps the open from waiting for a pipe's writer, O_NOCTTY keeps a terminal from
    // becoming the controlling one, and O_CLOEXEC keeps the descriptor out of programs started
    // later.
    const int fd = os::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw EFOpenError::forPath(path, errno);
    struct stat status {};
    const bool known = os::fstat(fd, &status) == 0;
    if (!known || !S_ISREG(status.st_mode)) {
        // The error is taken before os::close(), which may change errno.
        const int error = !known ? errno : S_ISDIR(status.st_mode) ? EISDIR : ENXIO;
        os::close(fd);
        throw EFOpenError::forPath(path, error);
    }
    // The QFile owns the descriptor only once this open succeeds; the failing paths close it by
    // hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        os::close(fd);
        throw EFOpenError::forPath(path, EIO);
    }
}

QImage readImage(QFile &file, const char *format, const QString &damaged)
{
    QImageReader reader(&file, format);
    // The extension chose the kind; a file of another kind is a damaged one.
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull())
        throw PictureError(damaged);
    return image;
}

QImage readLargestIcon(QFile &file)
{
    const QString damaged = QStringLiteral("Icon image is not valid");
    QImageReader reader(&file, "ico");
    reader.setAutoDetectImageFormat(false);
    const int count = reader.imageCount();
    if (count <= 0)
        throw PictureError(damaged);
    QImage largest;
    for (int i = 0; i < count; ++i) {
        // One unreadable entry rejects the whole icon file, even when a larger picture was already
        // decoded.
        if (!reader.jumpToImage(i))
            throw PictureError(damaged);
        QImage image = reader.read();
        if (image.isNull())
            throw PictureError(damaged);
        // Areas are multiplied as qint64 so that large sizes cannot overflow int. The null image
        // counts as 0, so the first picture is taken; a later one must be strictly larger: of
        // 16x16 (256), 32x32 (1024) and another 32x32, the second stays.
        if (qint64(image.width()) * image.height() > qint64(largest.width()) * largest.height())
            largest = std::move(image);
    }
    return largest;
}

bool hasMetafileSignature(const QByteArray &head)
{
    // Plain char may be signed, and 0xD7 would then compare as -41. Each test below checks the
    // size first, as at() needs an index within the array.
    auto byte = [&](int i) { return uchar(head.at(i)); };
    if (head.size() >= 4 && byte(0) == 0xD7 && byte(1) == 0xCD && byte(2) == 0xC6 && byte(3) == 0x9A)
        return true; // placeable metafile
    if (head.size() >= 6 && (byte(0) == 1 || byte(0) == 2) && byte(1) == 0 && byte(2) == 9 && byte(3) == 0 &&
        byte(4) == 0 && (byte(5) == 1 || byte(5) == 3))
        return true; // plain metafile header
    return head.size() >= 44 && byte(0) == 1 && byte(1) == 0 && byte(2) == 0 && byte(3) == 0 &&
           head.mid(40, 4) == " EMF"; // enhanced metafile header record
}

} // namespace

QPixmap loadPicture(const QString &path)
{
    const QString extension = extensionOf(path);
    const Kind kind = kindOf(extension);
    // A name without a dot gives an empty extension and ends here too, with "(.)" in the message.
    if (kind == Kind::Unknown)
        throw PictureError(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));

    QFile file;
    openForReading(file, path);
    QImage image;
    switch (kind) {
    case Kind::Icon: image = readLargestIcon(file); break;
    case Kind::Bitmap: image = readImage(file, "bmp", QStringLiteral("Bitmap image is not valid")); break;
    case Kind::Jpeg: image = readImage(file, "jpeg", QStringLiteral("JPEG image is not valid")); break;
    case Kind::Metafile:
        // No metafile renderer exists here: say so rather than show nothing.
        if (!hasMetafileSignature(file.read(44)))
            throw PictureError(QStringLiteral("Metafile is not valid"));
        // Both outcomes for a metafile throw, so this case never reaches the conversion below.
        throw PictureError(QStringLiteral("Metafile pictures cannot be shown"));
    case Kind::Unknown: break;
    }
    return QPixmap::fromImage(std::move(image));
}

PictureControl::PictureControl(QWidget *parent) : QWidget(parent)
{
    // A picture (named by its window), not the filler a plain widget would be.
    announceAs<PictureControl, QAccessible::Graphic>();
}

PictureControl::PictureControl(QSize size, QWidget *parent) : PictureControl(parent)
{
    setFixedSize(size);
}

void PictureControl::setPicture(const QPixmap &picture)
{
    picture_ = picture;
    // paintEvent() compares only sizes, so without this a new picture drawn at the same size as
    // the last would show the old one.
    shown_ = QPixmap();
    update();
}

void PictureControl::setStretch(bool stretch)
{
    stretch_ = stretch;
    shown_ = QPixmap();
    update();
}

void PictureControl::paintEvent(QPaintEvent *)
{
    if (picture_.isNull())
        return;
    // A 200x100 picture in a 100x100 control is drawn at 100x50 from (0, 25); stretched, it fills
    // 100x100. One that fits keeps its own size.
    QSize size = picture_.size();
    if (stretch_)
        size = this->size();
    else if (size.width() > width() || size.height() > height())
        size = size.scaled(this->size(), Qt::KeepAspectRatio);
    // Scaling can round a side down to nothing: 1000x1 fitted into 100x100 gives 100x0.
    if (size.isEmpty())
        return;
    // At its own size the picture is used unscaled; otherwise the smooth scaling runs only when
    // the drawn size has changed, and other repaints reuse the copy.
    if (size == picture_.size())
        shown_ = picture_;
    else if (shown_.size() != size)
        shown_ = picture_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(this);
    painter.drawPixmap((width() - size.width()) / 2, (height() - size.height()) / 2, shown_);
}

void PictureControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        leftPressed_ = true;
    emit pressed(event->button());
}

void PictureControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !leftPressed_)
        return;
    // Cleared before the position test, so a release outside the control ends the press without a
    // click.
    leftPressed_ = false;
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace platform
