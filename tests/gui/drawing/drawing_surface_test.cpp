// The drawing surface on its own: shapes by two corners in any order, and
// a picture made for the window's device pixel ratio.
#include "picture_probe.h"
#include "platform/drawing_surface.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::PictureProbe;

namespace {

// The member pointer lets one test body run for both shapes, which take their two corners as the
// same four integers.
struct Shape {
    const char *name;
    void (platform::DrawingSurface::*draw)(int, int, int, int);
};
const Shape shapes[] = {{"rectangle", &platform::DrawingSurface::rectangle},
                        {"ellipse", &platform::DrawingSurface::ellipse}};

// A small window with its surface.
struct Canvas {
    // Runs after both members are built, so the surface is attached first and the window gets its
    // 100 x 80 size afterwards.
    Canvas() { window.setFixedSize(100, 80); }
    // Must be declared before the surface, which is constructed from it and, in reverse order,
    // destroyed first.
    QWidget window;
    platform::DrawingSurface surface{window};
};

// Uses a new canvas for each call, so nothing of an earlier shape is left in the picture. The
// returned image outlives the canvas.
QImage drawn(const Shape &shape, QPoint a, QPoint b)
{
    Canvas canvas;
    platform::DrawingSurface &surface = canvas.surface;
    surface.setPenWidth(3);
    surface.setBrushColor(Qt::yellow);
    (surface.*shape.draw)(a.x(), a.y(), b.x(), b.y());
    return surface.picture();
}

TEST(DrawingSurface, AShapeIsTheSameWhicheverCornersAreGiven)
{
    for (const Shape &shape : shapes) {
        SCOPED_TRACE(shape.name);
        // The reference goes from top left to bottom right. The three calls below give the same
        // box by its other corner pairs.
        const QImage reference = drawn(shape, {10, 20}, {70, 60});
        EXPECT_EQ(drawn(shape, {70, 60}, {10, 20}), reference);
        EXPECT_EQ(drawn(shape, {10, 60}, {70, 20}), reference);
        EXPECT_EQ(drawn(shape, {70, 20}, {10, 60}), reference);
        const PictureProbe p(reference);
        EXPECT_TRUE(p.is(40, 40, testing_support::yellow));
        // The middle of the top edge, x = (10 + 70) / 2 = 40, is the one point there that
        // rectangle and ellipse share.
        EXPECT_TRUE(p.is(40, 20, testing_support::black));
        EXPECT_TRUE(p.empty(40, 10));
    }
}

TEST(DrawingSurface, ALineStartsAtTheCurrentPositionAndMovesIt)
{
    Canvas canvas;
    platform::DrawingSurface &surface = canvas.surface;
    surface.moveTo(10, 10);
    surface.lineTo(50, 10);
    EXPECT_EQ(surface.penPosition(), QPoint(50, 10));
    // No moveTo() comes before this, so the line has to start at (50, 10), where the previous one
    // ended. The probe at (50, 35) lies halfway down it.
    surface.lineTo(50, 60);
    const PictureProbe p(surface.picture());
    EXPECT_TRUE(p.is(10, 10, testing_support::black));
    EXPECT_TRUE(p.is(50, 35, testing_support::black));
    EXPECT_TRUE(p.empty(10, 35));
}

// What showNow() puts on the screen at once, read from the surface's paint events.
struct RepaintWatch : QObject {
    QRegion repainted;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Adds up the regions of all paint events, so the result does not depend on how many
        // events the repaint is split into.
        if (event->type() == QEvent::Paint)
            repainted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

TEST(DrawingSurface, TheRepaintOnScreenCoversAThickLineWhereThePictureHasIt)
{
    const struct {
        const char *name;
        QPoint from, to;
    } lines[] = {{"across", {20, 40}, {80, 40}}, {"down", {50, 10}, {50, 70}}, {"diagonal", {15, 65}, {85, 15}}};
    for (const auto &line : lines) {
        SCOPED_TRACE(line.name);
        Canvas canvas;
        canvas.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas.window));
        // Handles paint events still waiting from the first show, before the watch is installed.
        // They would cover the whole surface and hide a repaint that is too small.
        QCoreApplication::processEvents();
        platform::DrawingSurface &surface = canvas.surface;
        RepaintWatch watch;
        surface.installEventFilter(&watch);
        // A pen 9 wide reaches about 4 pixels to either side of the line, so a repaint of just the
        // span between the end points would miss drawn pixels.
        surface.setPenWidth(9);
        surface.moveTo(line.from.x(), line.from.y());
        surface.lineTo(line.to.x(), line.to.y());
        surface.showNow();
        surface.removeEventFilter(&watch);

        const PictureProbe p(surface.picture());
        int drawn = 0, missed = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x)
                if (!p.empty(x, y)) {
                    ++drawn;
                    missed += !watch.repainted.contains(QPoint(x, y));
                }
        // The shorter lines are 60 long and 9 wide, so over 540 pixels must be drawn. Without this
        // an empty picture would pass with nothing missed.
        EXPECT_GT(drawn, 9 * 60);
        EXPECT_EQ(missed, 0);
    }
}

TEST(DrawingSurface, ThePictureHasTheWindowsDevicePixelRatio)
{
    Canvas canvas;
    platform::DrawingSurface &surface = canvas.surface;
    canvas.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas.window));
    // Drawn once the window is exposed, when the ratio of its screen applies.
    surface.moveTo(0, 0);
    surface.lineTo(10, 10);
    // The high-DPI run of these tests has a screen of ratio 2.
    const qreal ratio = qEnvironmentVariableIntValue("QT_SCALE_FACTOR") == 2 ? 2.0 : 1.0;
    // Checks first that the window itself has the expected ratio, which the picture is then held
    // to. At ratio 2 the picture has 200 x 160 pixels.
    EXPECT_EQ(canvas.window.devicePixelRatioF(), ratio);
    EXPECT_EQ(surface.picture().devicePixelRatio(), ratio);
    EXPECT_EQ(surface.picture().size(), QSize(100, 80) * ratio);
}

} // namespace
