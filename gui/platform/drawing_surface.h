// A window's drawing surface: what a handler paints on a window during a
// click stays there.
//
// The surface covers the whole client area of its window, beneath the
// window's controls, and keeps everything drawn on it in a retained picture
// (at the screen's device pixel ratio, so it is sharp on a high-DPI screen).
// The window shows that picture whenever it repaints, so a figure survives
// the window being covered, hidden and shown again. Nothing is ever erased:
// the picture starts transparent, over the window's own background.
//
// The drawing state is that of a classic canvas: a pen (colour, width) for
// lines and outlines, a brush (colour, style) for fills, a font (colour, size
// in points, the window's own face) for text, and a current position for
// lines. Coordinates are client-area pixels, origin top left, y downwards.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QWidget>

class QPainter;

namespace platform {

// The named colours of the classic palette that drawings use.
namespace colors {
inline const QColor red{255, 0, 0};
inline const QColor blue{0, 0, 255};
inline const QColor gray{128, 128, 128};
inline const QColor black{0, 0, 0};
inline const QColor green{0, 128, 0};
inline const QColor yellow{255, 255, 0};
} // namespace colors

enum class BrushStyle {
    Solid,
    DiagonalCross, // only the hatch lines are drawn; what lies below stays visible between them
};

class DrawingSurface : public QWidget {
    Q_OBJECT
public:
    explicit DrawingSurface(QWidget &window);

    void setPenColor(const QColor &color) { penColor_ = color; }
    void setPenWidth(int width) { penWidth_ = width < 1 ? 1 : width; }
    void setBrushColor(const QColor &color) { brushColor_ = color; }
    void setBrushStyle(BrushStyle style) { brushStyle_ = style; }
    void setFontColor(const QColor &color) { fontColor_ = color; }
    void setFontSize(int points) { fontPoints_ = points; }

    QPoint penPosition() const { return position_; }
    void moveTo(int x, int y) { position_ = QPoint(x, y); }
    // A line from the current position to (x, y), which becomes the current position.
    void lineTo(int x, int y);
    // By two opposite corners in any order: filled with the brush, outlined with the pen.
    void rectangle(int x1, int y1, int x2, int y2);
    void ellipse(int x1, int y1, int x2, int y2);
    // Text with its top-left corner at (x, y); on a box of the brush colour
    // under a solid brush, with no background under a hatched one.
    void textOut(int x, int y, const QString &text);

    // Puts what has been drawn so far on the screen at once, for drawing
    // that animates inside one handler (where the event loop does not run).
    void showNow();

    // The retained picture in device pixels; its device pixel ratio maps
    // client coordinates onto it. Empty until the surface is first drawn on
    // or painted.
    const QImage &picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Keeps the picture at the surface's size and device pixel ratio,
    // carrying over what was drawn.
    void fitPicture();
    template <class Draw> void draw(Draw &&body);
    // A rectangle or ellipse in its bounding box, filled and outlined.
    void shape(const QRectF &box, void (*drawShape)(QPainter &, const QRectF &));
    void changed(const QRect &area);

    QImage picture_;
    QRegion notShown_;          // drawn since the last showNow()
    bool waitedForMap_ = false; // for the window to reach the screen, since it last did
    QColor penColor_ = Qt::black;
    int penWidth_ = 1;
    QColor brushColor_ = Qt::white;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    QColor fontColor_ = Qt::black;
    int fontPoints_ = 8;
    QPoint position_;
};

} // namespace platform
