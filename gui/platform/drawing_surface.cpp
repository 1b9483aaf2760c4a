#include "platform/drawing_surface.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

namespace platform {

namespace {

// The windows are laid out in pixels for a 96 dpi screen; their text keeps
// that size whatever the screen's logical resolution is.
int pixelsOfPoints(int points)
{
    return (points * 96 + 36) / 72;
}

// By two opposite corners in any order, as the outline's centre line.
QRectF boxOf(int x1, int y1, int x2, int y2)
{
    return QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
}

// How long a window shown in the same handler may take to reach the screen.
constexpr int mapTimeoutMs = 1000;

} // namespace

DrawingSurface::DrawingSurface(QWidget &window) : QWidget(&window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(window.rect());
    lower();
    window.installEventFilter(this);
    // The picture is made when first drawn on or shown: a window hidden at
    // start costs no picture until then.
}

bool DrawingSurface::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void DrawingSurface::fitPicture()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(qCeil(width() * ratio), qCeil(height() * ratio));
    if (picture_.size() == pixels && picture_.devicePixelRatio() == ratio)
        return;
    QImage fitted(pixels, QImage::Format_ARGB32_Premultiplied);
    fitted.setDevicePixelRatio(ratio);
    fitted.fill(Qt::transparent);
    if (!picture_.isNull()) {
        QPainter painter(&fitted);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QPointF(0, 0), picture_);
    }
    picture_ = std::move(fitted);
}

template <class Draw> void DrawingSurface::draw(Draw &&body)
{
    fitPicture();
    QRect area;
    {
        QPainter painter(&picture_);
        // Hatching scales with the device pixel ratio like everything else.
        painter.setRenderHint(QPainter::NonCosmeticBrushPatterns);
        painter.setPen(QPen(penColor_, penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(
            QBrush(brushColor_, brushStyle_ == BrushStyle::Solid ? Qt::SolidPattern : Qt::DiagCrossPattern));
        area = body(painter);
    }
    changed(area);
}

void DrawingSurface::changed(const QRect &area)
{
    const QRect visible = area & rect();
    notShown_ += visible;
    update(visible);
}

void DrawingSurface::lineTo(int x, int y)
{
    const QPoint from = position_;
    position_ = QPoint(x, y);
    draw([&](QPainter &painter) {
        painter.drawLine(from, position_);
        const int reach = penWidth_ / 2 + 2;
        return QRect(from, position_).normalized().adjusted(-reach, -reach, reach, reach);
    });
}

void DrawingSurface::rectangle(int x1, int y1, int x2, int y2)
{
    shape(boxOf(x1, y1, x2, y2), [](QPainter &painter, const QRectF &box) { painter.drawRect(box); });
}

void DrawingSurface::ellipse(int x1, int y1, int x2, int y2)
{
    shape(boxOf(x1, y1, x2, y2), [](QPainter &painter, const QRectF &box) { painter.drawEllipse(box); });
}

void DrawingSurface::shape(const QRectF &box, void (*drawShape)(QPainter &, const QRectF &))
{
    draw([&](QPainter &painter) {
        drawShape(painter, box);
        const int reach = penWidth_ / 2 + 2;
        return box.toAlignedRect().adjusted(-reach, -reach, reach, reach);
    });
}

void DrawingSurface::textOut(int x, int y, const QString &text)
{
    draw([&](QPainter &painter) {
        QFont face = font();
        face.setPixelSize(pixelsOfPoints(fontPoints_));
        painter.setFont(face);
        const QFontMetrics metrics = painter.fontMetrics();
        const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
        if (brushStyle_ == BrushStyle::Solid)
            painter.fillRect(box, brushColor_);
        painter.setPen(fontColor_);
        const QPoint baseline(x, y + metrics.ascent());
        painter.drawText(baseline, text);
        // Glyphs may reach a little beyond their advance.
        return box | metrics.boundingRect(text).translated(baseline).adjusted(-2, -2, 2, 2);
    });
}

void DrawingSurface::showNow()
{
    // A window shown in this same handler reaches the screen only once the
    // window system has mapped it; until then a repaint would not show. A
    // window that stays unmapped (minimised, on another desktop) is waited
    // for once, not at every step.
    QWidget *top = window();
    if (top->testAttribute(Qt::WA_Mapped)) {
        waitedForMap_ = false;
    } else if (!waitedForMap_ && top->isVisible() && !top->isMinimized()) {
        waitedForMap_ = true;
        const QDeadlineTimer deadline(mapTimeoutMs);
        while (top->isVisible() && !top->testAttribute(Qt::WA_Mapped) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (notShown_.isEmpty())
        return;
    repaint(notShown_);
    notShown_ = QRegion();
}

void DrawingSurface::paintEvent(QPaintEvent *)
{
    fitPicture();
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), picture_);
}

} // namespace platform
