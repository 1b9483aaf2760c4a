// Reading a retained picture (or a grab of a window) in client coordinates,
// whatever its device pixel ratio: colours at points, the thickness of a
// stroke, the bounds of what has a colour, and whether an area is hatched.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QtMath>
#include <functional>

namespace testing_support {

inline const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), gray = qRgb(128, 128, 128), black = qRgb(0, 0, 0),
                  green = qRgb(0, 128, 0), yellow = qRgb(255, 255, 0);

class PictureProbe {
public:
    explicit PictureProbe(QImage picture) : image_(std::move(picture)) {}

    // The colour at client pixel (x, y), read from its top-left device
    // pixel; fully transparent where nothing was drawn.
    QRgb at(int x, int y) const
    {
        const qreal ratio = image_.devicePixelRatio();
        const int dx = qFloor(x * ratio), dy = qFloor(y * ratio);
        if (dx < 0 || dy < 0 || dx >= image_.width() || dy >= image_.height())
            return 0;
        return image_.pixelColor(dx, dy).rgba();
    }
    bool is(int x, int y, QRgb colour) const { return at(x, y) == (colour | 0xff000000u); }
    bool empty(int x, int y) const { return qAlpha(at(x, y)) == 0; }

    // The length of the run of colour through (x, y), across the rows
    // (vertical) or along a row (horizontal).
    int thickness(int x, int y, Qt::Orientation direction, QRgb colour) const
    {
        if (!is(x, y, colour))
            return 0;
        const int sx = direction == Qt::Horizontal, sy = direction == Qt::Vertical;
        int run = 1;
        for (int step = 1; is(x + sx * step, y + sy * step, colour); ++step)
            ++run;
        for (int step = 1; is(x - sx * step, y - sy * step, colour); ++step)
            ++run;
        return run;
    }

    // The smallest rectangle within area holding every point that matches.
    QRect bounds(const QRect &area, const std::function<bool(QRgb)> &matches) const
    {
        QRect found;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (matches(at(x, y)))
                    found |= QRect(x, y, 1, 1);
        return found;
    }
    int count(const QRect &area, QRgb colour) const
    {
        return count(area, [colour](QRgb c) { return c == (colour | 0xff000000u); });
    }
    int count(const QRect &area, const std::function<bool(QRgb)> &matches) const
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += matches(at(x, y));
        return n;
    }

    // An 8 x 8 block crossed by diagonal hatch lines of colour, with below
    // showing between them: each row and each column of the block holds
    // two hatch points, and every hatch point continues diagonally.
    bool diagonalHatch(QPoint topLeft, QRgb colour, QRgb below) const
    {
        for (int i = 0; i < 8; ++i) {
            int inRow = 0, inColumn = 0;
            for (int j = 0; j < 8; ++j) {
                inRow += is(topLeft.x() + j, topLeft.y() + i, colour);
                inColumn += is(topLeft.x() + i, topLeft.y() + j, colour);
            }
            if (inRow != 2 || inColumn != 2)
                return false;
        }
        for (int y = topLeft.y(); y < topLeft.y() + 8; ++y)
            for (int x = topLeft.x(); x < topLeft.x() + 8; ++x) {
                if (!is(x, y, colour)) {
                    if (at(x, y) != below)
                        return false;
                } else if (!is(x - 1, y + 1, colour) && !is(x + 1, y + 1, colour)) {
                    return false;
                }
            }
        return true;
    }

private:
    QImage image_;
};

} // namespace testing_support
