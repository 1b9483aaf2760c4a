// The drawing-test window: the figure "Kresli!" paints, on the retained
// picture and on the window as shown.
#include "drawing/drawing_test_window.h"
#include "picture_probe.h"
#include "platform/drawing_surface.h"
#include "support/recording_services.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

class FigureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    void draw() { QTest::mouseClick(form.BitBtn5h(), Qt::LeftButton); }
    PictureProbe picture() const { return PictureProbe(form.surface().picture()); }
    PictureProbe shown() { return PictureProbe(form.grab().toImage()); }

    RecordingServices services;
    drawing::TForm8 form{services};
};

TEST_F(FigureTest, TheWindowIsEmptyUntilTheClick)
{
    const PictureProbe before = picture();
    EXPECT_TRUE(before.bounds(QRect(0, 0, 480, 320), [](QRgb c) { return qAlpha(c) != 0; }).isEmpty());
    EXPECT_EQ(form.BitBtn5h()->geometry(), QRect(320, 244, 137, 27));
    EXPECT_EQ(form.BitBtn6h()->geometry(), QRect(320, 276, 137, 27));
    EXPECT_EQ(form.BitBtn5h()->text(), QStringLiteral("Kresli!"));
    EXPECT_EQ(form.BitBtn6h()->text(), QStringLiteral("Hotovo"));
}

TEST_F(FigureTest, TheDiagonalsAreRedAndBlueAndFourWide)
{
    draw();
    const PictureProbe p = picture();
    // A line of slope 2/3 and width 4 is 4 / cos(atan(2/3)) = 4.8 pixels tall in a column.
    for (const int x : {30, 60, 120, 380, 450}) {
        SCOPED_TRACE(x);
        const int redY = x * 320 / 480, blueY = 320 - x * 320 / 480;
        EXPECT_GE(p.thickness(x, redY, Qt::Vertical, red), 4);
        EXPECT_LE(p.thickness(x, redY, Qt::Vertical, red), 5);
        EXPECT_GE(p.thickness(x, blueY, Qt::Vertical, blue), 4);
        EXPECT_LE(p.thickness(x, blueY, Qt::Vertical, blue), 5);
        EXPECT_TRUE(p.empty(x, redY - 6));
        EXPECT_TRUE(p.empty(x, blueY + 6));
    }
    // Both run corner to corner.
    EXPECT_TRUE(p.is(1, 1, red));
    EXPECT_TRUE(p.is(478, 318, red));
    EXPECT_TRUE(p.is(1, 318, blue));
    EXPECT_TRUE(p.is(478, 1, blue));
}

TEST_F(FigureTest, TheRectangleHasABlackOutlineAndAGrayCrossHatchOverTheDiagonals)
{
    draw();
    const PictureProbe p = picture();
    // Outline 6 wide, centred on left 165, top 110, right 315, bottom 210.
    EXPECT_EQ(p.thickness(165, 135, Qt::Horizontal, black), 6);
    EXPECT_EQ(p.thickness(315, 185, Qt::Horizontal, black), 6);
    EXPECT_EQ(p.thickness(200, 110, Qt::Vertical, black), 6);
    EXPECT_EQ(p.thickness(280, 210, Qt::Vertical, black), 6);
    const QRect outline = p.bounds(QRect(150, 95, 180, 130), [](QRgb c) { return c == black; });
    EXPECT_NEAR(outline.left(), 162, 1);
    EXPECT_NEAR(outline.right(), 317, 1);
    EXPECT_NEAR(outline.top(), 107, 1);
    EXPECT_NEAR(outline.bottom(), 212, 1);

    // Inside, away from the diagonals and the circle: gray hatch lines with nothing between them.
    EXPECT_TRUE(p.diagonalHatch(QPoint(176, 128), gray, 0));
    EXPECT_TRUE(p.diagonalHatch(QPoint(290, 140), gray, 0));
    // Outside the rectangle there is no hatch.
    EXPECT_EQ(p.count(QRect(100, 120, 50, 80), gray), 0);

    // Along the diagonals inside the rectangle, the hatch lies over them and
    // they show between its lines.
    int redUnder = 0, grayOver = 0, blueUnder = 0, grayOverBlue = 0;
    for (int x = 172; x < 214; ++x) {
        redUnder += p.is(x, x * 2 / 3, red);
        grayOver += p.is(x, x * 2 / 3, gray);
        blueUnder += p.is(x, 320 - x * 2 / 3, blue);
        grayOverBlue += p.is(x, 320 - x * 2 / 3, gray);
    }
    EXPECT_GT(redUnder, 20);
    EXPECT_GT(grayOver, 3);
    EXPECT_GT(blueUnder, 20);
    EXPECT_GT(grayOverBlue, 3);
}

TEST_F(FigureTest, TheCircleAtTheCentreIsRedHatchedAndOutlinedInBlack)
{
    draw();
    const PictureProbe p = picture();
    // Diameter 40 around (240, 160), outline 6 wide.
    for (const QPoint edge : {QPoint(240, 140), QPoint(240, 180), QPoint(220, 160), QPoint(260, 160)})
        EXPECT_TRUE(p.is(edge.x(), edge.y(), black)) << edge.x() << "," << edge.y();
    EXPECT_EQ(p.thickness(240, 140, Qt::Vertical, black), 6);
    EXPECT_EQ(p.thickness(260, 160, Qt::Horizontal, black), 6);
    const QRect ring = p.bounds(QRect(200, 120, 80, 80), [](QRgb c) { return c == black; });
    EXPECT_NEAR(ring.center().x(), 240, 1);
    EXPECT_NEAR(ring.center().y(), 160, 1);
    EXPECT_NEAR(ring.width(), 46, 2);

    // Inside, red hatch has replaced the gray one, with the diagonals still visible.
    EXPECT_TRUE(p.diagonalHatch(QPoint(237, 146), red, 0));
    EXPECT_EQ(p.count(QRect(226, 146, 28, 28), gray), 0);
    EXPECT_TRUE(p.is(240, 160, blue) || p.is(240, 160, red));
    EXPECT_GT(p.count(QRect(228, 150, 24, 20), blue), 10);
}

TEST_F(FigureTest, TheGreenCaptionStartsAtItsCornerWithoutABackground)
{
    draw();
    const PictureProbe p = picture();
    const auto greenish = [](QRgb c) { return qAlpha(c) > 0 && qGreen(c) > qRed(c) + 40 && qGreen(c) > qBlue(c) + 40; };
    const QRect text = p.bounds(QRect(0, 0, 480, 110), greenish);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_GE(text.left(), 122);
    EXPECT_LE(text.left(), 128);
    EXPECT_GE(text.top(), 20);
    EXPECT_LE(text.top(), 32);
    // 25 points, about 33 pixels, over sixteen letters.
    EXPECT_GT(text.width(), 180);
    EXPECT_LT(text.bottom(), 20 + 45);
    EXPECT_TRUE(p.is(text.center().x(), text.center().y(), green) || p.empty(text.center().x(), text.center().y()));
    // Between the letters nothing was painted: the hatched brush gives no box.
    EXPECT_GT(p.count(text, [](QRgb c) { return qAlpha(c) == 0; }), text.width() * text.height() / 3);
}

TEST_F(FigureTest, TheButtonsStayAboveTheDrawing)
{
    draw();
    // The red diagonal runs beneath "Kresli!".
    const QPoint underButton(390, 260);
    EXPECT_TRUE(picture().is(underButton.x(), underButton.y(), red));
    EXPECT_FALSE(shown().is(underButton.x(), underButton.y(), red));
    EXPECT_TRUE(shown().is(60, 40, red));
}

TEST_F(FigureTest, ASecondClickDrawsTheSameFigure)
{
    draw();
    const QImage once = form.surface().picture();
    draw();
    const QImage twice = form.surface().picture();
    ASSERT_EQ(once.size(), twice.size());
    // Only the caption's smoothed edges may deepen where it is drawn over itself.
    const PictureProbe a(once), b(twice);
    int elsewhere = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 480; ++x)
            if (a.at(x, y) != b.at(x, y) && !(y < 110 && qAlpha(a.at(x, y)) > 0 && qAlpha(a.at(x, y)) < 255))
                ++elsewhere;
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(FigureTest, HotovoHidesAndTheFigureIsStillThereWhenShownAgain)
{
    draw();
    QTest::mouseClick(form.BitBtn6h(), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    form.showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const PictureProbe p = shown();
    EXPECT_TRUE(p.is(60, 40, red));
    EXPECT_TRUE(p.is(165, 150, black));
    EXPECT_TRUE(p.is(240, 140, black));
}

} // namespace
