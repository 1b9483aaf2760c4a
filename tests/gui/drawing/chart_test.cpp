// Page "Kreslení" and the bar chart it paints in TForm9.
#include "drawing_fixture.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

using namespace testing_support;

namespace {

// The heights of 100, 80, 60, 40 and 20 percent, from y = 470 - 4 * percent: 80 percent gives 470
// - 320 = 150.
const int gridLines[] = {70, 150, 230, 310, 390};

// With no percentages entered there is no bar to grow and hence no pause, which leaves the parts
// drawn for every chart: grid, axes and name boxes.
TEST_F(DrawingPageTest, EmptyEntriesGiveTheFrameAndFiveBlankNamesOnYellow)
{
    click(QStringLiteral("Vykreslit Graf"));
    EXPECT_TRUE(chart().isVisible());
    // The space is written back into the entry field itself, not just drawn in the chart.
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(text(nameField(row)), QStringLiteral(" ")) << row;
    EXPECT_EQ(services.pauses(), 0);

    const PictureProbe p = chartPicture();
    for (const int y : gridLines) {
        SCOPED_TRACE(y);
        // x = 250 lies clear of the vertical axis, so the full thickness of the line can be
        // measured there.
        EXPECT_EQ(p.thickness(250, y, Qt::Vertical, gray), 1);
        EXPECT_TRUE(p.is(32, y, gray));
        EXPECT_TRUE(p.is(599, y, gray));
        EXPECT_TRUE(p.empty(601, y));
    }
    // The axes: 3 wide, up from (30, 470) to y = 20 and right to x = 600.
    EXPECT_EQ(p.thickness(30, 200, Qt::Horizontal, black), 3);
    EXPECT_EQ(p.thickness(300, 470, Qt::Vertical, black), 3);
    EXPECT_TRUE(p.is(30, 21, black));
    // The axis ends at y = 20 and its 3 pixel pen may reach slightly past that, so the empty point
    // is taken a few pixels further on. The same holds for x = 604 below.
    EXPECT_TRUE(p.empty(30, 16));
    EXPECT_TRUE(p.is(599, 470, black));
    EXPECT_TRUE(p.empty(604, 470));
    // No bars, but each name's box.
    EXPECT_EQ(p.count(QRect(33, 20, 570, 448), blue), 0);
    for (int bar = 1; bar <= 5; ++bar) {
        SCOPED_TRACE(bar);
        // The search starts 10 pixels left of and above the expected corner, so a box placed too
        // early is noticed as well.
        const QRect box = p.bounds(QRect(100 * bar - 10, 490, 60, 40), [](QRgb c) { return c == yellow; });
        EXPECT_EQ(box.topLeft(), QPoint(100 * bar, 500));
        // Only a rough range, since the height of a line depends on the installed font. The test
        // of the name size below compares it exactly.
        EXPECT_GT(box.height(), 15);
        EXPECT_LT(box.height(), 30);
    }
}

TEST_F(DrawingPageTest, EachBarTopsAtFourPixelsAPointAboveTheAxis)
{
    // The tops come out at y = 470, 390, 270, 70 and -90, so the table has a bar of no height and
    // one that leaves the window. The points add up to the 310 pauses expected below.
    const QList<int> percents = {0, 20, 50, 100, 140};
    fillRows({QStringLiteral("ABCDE"), QStringLiteral("b"), QStringLiteral("ččččč"), QStringLiteral("d"),
              QStringLiteral("e")},
             percents);
    click(QStringLiteral("Vykreslit Graf"));

    // One pause of 10 ms per point.
    EXPECT_EQ(services.pauses(), 310);
    for (const Event &e : services.events)
        EXPECT_EQ(e, (Event{Event::Sleep, QStringLiteral("10")}));

    const PictureProbe p = chartPicture();
    for (int bar = 1; bar <= 5; ++bar) {
        const int percent = percents[bar - 1], x = 100 * bar + 25, top = 470 - 4 * percent;
        SCOPED_TRACE(percent);
        if (percent == 0) {
            EXPECT_EQ(barTop(p, bar), -1);
        } else if (top >= 0) {
            EXPECT_TRUE(p.is(x, top, black));
            // The 3 pixel edge is centred on top and covers top - 1 to top + 1. That is why the
            // bar's highest pixel is at top - 1 and the fill is probed at top + 3.
            EXPECT_EQ(p.thickness(x, top, Qt::Vertical, black), 3);
            EXPECT_TRUE(p.is(x, top + 3, blue));
            EXPECT_EQ(barTop(p, bar), top - 1);
        } else {
            // Runs past the top of the client area.
            EXPECT_EQ(p.thickness(x, 0, Qt::Vertical, blue), 469);
        }
        if (percent > 0) {
            // 50 wide between black sides on x = 100 i and 100 i + 50.
            EXPECT_EQ(p.thickness(x, 460, Qt::Horizontal, blue), 47);
            EXPECT_TRUE(p.is(100 * bar, 460, black));
            EXPECT_TRUE(p.is(100 * bar + 50, 460, black));
            EXPECT_TRUE(p.empty(100 * bar - 3, 460));
            EXPECT_TRUE(p.empty(100 * bar + 53, 460));
        }
    }
    // 100 % reaches the top grid line, 50 % lies midway between the 60 and 40 % lines.
    EXPECT_TRUE(p.is(425, 70, black));
    EXPECT_TRUE(p.is(325, 270, black));

    // Blue names on yellow boxes; five letters are written in full.
    const auto anyBlue = [](QRgb c) { return qBlue(c) > 150 && qRed(c) < 100 && qGreen(c) < 100; };
    // The bars whose names have five letters. The search is 95 wide and ends before the next
    // name's box.
    for (const int bar : {1, 3}) {
        SCOPED_TRACE(bar);
        const QRect box = p.bounds(QRect(100 * bar - 10, 490, 95, 40), [](QRgb c) { return c == yellow; });
        const QRect letters = p.bounds(box, anyBlue);
        EXPECT_EQ(box.topLeft(), QPoint(100 * bar, 500));
        ASSERT_FALSE(letters.isEmpty());
        // Letters close to both ends of the box, and more than 40 pixels across, rule out a
        // shortened name.
        EXPECT_LT(letters.left(), box.left() + 5);
        EXPECT_GT(letters.right(), box.right() - 5);
        EXPECT_GT(letters.width(), 40);
    }
}

// At 96 dpi, 14 points are 14 * 96 / 72 = 18.67 pixels, rounded to 19.
TEST_F(DrawingPageTest, TheNamesAre14PointsThatIs19PixelsAsAt96Dpi)
{
    // An empty name is drawn as one space: its box has no glyph in it.
    const QStringList names = {"WWWWW", "Mmmmm", "", "ččččč", ""};
    fillRows(names, {0, 0, 0, 0, 0});
    click(QStringLiteral("Vykreslit Graf"));

    // Each name's box is one line of the window's face at 19 pixels, as wide
    // as the name: read along its top row, above the glyphs, and down a box
    // with no glyph.
    QFont face = chart().surface().font();
    face.setPixelSize(19);
    // The metrics are taken from a painter on an image with the same device pixel ratio as the
    // chart's picture, so that they are rounded for the same kind of device.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(chart().surface().picture().devicePixelRatio());
    QPainter painter(&scratch);
    painter.setFont(face);
    const QFontMetrics metrics = painter.fontMetrics();
    const PictureProbe p = chartPicture();
    for (int bar = 1; bar <= 5; ++bar) {
        const QString shown = names[bar - 1].isEmpty() ? QStringLiteral(" ") : names[bar - 1];
        SCOPED_TRACE(shown.toStdString());
        EXPECT_TRUE(p.is(100 * bar, 500, yellow));
        EXPECT_FALSE(p.is(100 * bar, 499, yellow));
        EXPECT_EQ(p.thickness(100 * bar, 500, Qt::Horizontal, yellow), metrics.horizontalAdvance(shown));
        // Letters would interrupt the yellow run down the box, so the height is measured just on
        // the blank names.
        if (shown == " ") {
            EXPECT_EQ(p.thickness(100 * bar, 500, Qt::Vertical, yellow), metrics.height());
        }
    }
}

TEST_F(DrawingPageTest, TheBarsGrowOnScreenOneAfterAnotherWithAPauseBeforeEachStep)
{
    // Small percentages keep the list of pauses short: 3 + 2 + 0 + 1 + 0 = 6. The zeros show that
    // such a bar is passed over without a pause.
    fillRows({"a", "b", "c", "d", "e"}, {3, 2, 0, 1, 0});
    // What the chart looked like at one pause: its visibility, the paint events counted so far,
    // the top of each bar and whether its name box is there.
    struct Pause {
        bool chartVisible;
        int paints;
        int tops[5];
        bool named[5];
    };
    std::vector<Pause> seen;
    int paints = 0;
    struct Counter : QObject {
        int &count;
        explicit Counter(int &n) : count(n) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            count += event->type() == QEvent::Paint;
            // Returning false lets the surface still handle the event. Returning true would stop
            // the very painting that is being counted.
            return false;
        }
    } counter(paints);
    chart().surface().installEventFilter(&counter);
    // PausingServices calls this from within sleep(), in the middle of the animation, so the
    // picture is probed half drawn.
    services.onPause = [&] {
        const PictureProbe p = chartPicture();
        Pause pause{chart().isVisible(), paints, {}, {}};
        for (int bar = 1; bar <= 5; ++bar) {
            pause.tops[bar - 1] = barTop(p, bar);
            pause.named[bar - 1] = p.count(QRect(100 * bar, 500, 8, 18), yellow) > 0;
        }
        seen.push_back(pause);
    };
    click(QStringLiteral("Vykreslit Graf"));

    // Before the pause of step j of bar i, bar i stands j - 1 points high,
    // the bars before it are complete and the ones after it not begun.
    const struct {
        int bar, step;
    } steps[] = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {4, 1}};
    // The 3, 2 and 1 percent bars end at 457, 461 and 465: 4 pixels a point, and 1 more for the
    // upper half of the edge.
    const int finalTop[5] = {470 - 12 - 1, 470 - 8 - 1, -1, 470 - 4 - 1, -1};
    // Asserted, since the loop uses the same index for both lists.
    ASSERT_EQ(seen.size(), std::size(steps));
    for (std::size_t k = 0; k < seen.size(); ++k) {
        const auto [bar, step] = steps[k];
        SCOPED_TRACE(::testing::Message() << "bar " << bar << " step " << step);
        EXPECT_TRUE(seen[k].chartVisible);
        for (int other = 1; other <= 5; ++other) {
            // At step 3 of bar 1 two points are drawn, so its top is 470 - 8 - 1 = 461. At step 1
            // nothing of the bar is there yet.
            const int expected = other < bar    ? finalTop[other - 1]
                                 : other == bar ? (step == 1 ? -1 : 470 - 4 * (step - 1) - 1)
                                                : -1;
            EXPECT_EQ(seen[k].tops[other - 1], expected) << "bar " << other;
            // A name is drawn before its bar's first pause. Name 3 is already there when bar 4
            // begins, though bar 3 has no height and no pause.
            EXPECT_EQ(seen[k].named[other - 1], other <= bar) << "name " << other;
        }
        // What the previous step drew reached the screen before this pause.
        if (k > 0) {
            EXPECT_GT(seen[k].paints, seen[k - 1].paints);
        }
    }
}

TEST_F(DrawingPageTest, ANewChartIsPaintedOverTheOldOne)
{
    fillRows({"a", "b", "c", "d", "e"}, {100, 0, 0, 0, 0});
    click(QStringLiteral("Vykreslit Graf"));
    // The new bar must be the lower one, or it would cover the old one completely.
    type(percentField(1), QStringLiteral("50"));
    type(nameField(1), QStringLiteral("x"));
    click(QStringLiteral("Vykreslit Graf"));
    // Both charts count: 100 pauses for the first and 50 for the second.
    EXPECT_EQ(services.pauses(), 150);

    const PictureProbe p = chartPicture();
    // The taller earlier bar still shows above the shorter new one's top
    // edge, with the new grid drawn across it.
    EXPECT_EQ(barTop(p, 1), 70 - 1);
    // Row 71 is the lowest row of the old edge. Row 70 is no use here, because the new grid line
    // runs through the middle of that edge.
    EXPECT_TRUE(p.is(125, 71, black));
    EXPECT_TRUE(p.is(125, 100, blue));
    EXPECT_TRUE(p.is(125, 150, gray));
    EXPECT_TRUE(p.is(125, 200, blue));
    EXPECT_TRUE(p.is(125, 270, black));
    EXPECT_TRUE(p.is(125, 300, blue));
}

TEST_F(DrawingPageTest, VymazatClearsTheEntriesAndLeavesTheChart)
{
    fillRows({"a", "bb", "ccc", "dddd", "eeeee"}, {10, 20, 30, 40, 50});
    click(QStringLiteral("Vykreslit Graf"));
    // This copy keeps its pixels even if the surface is painted on later, so the comparison below
    // is a real one.
    const QImage before = chart().surface().picture();
    click(QStringLiteral("Vymazat"));
    for (int row = 1; row <= 5; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(text(nameField(row)), QString());
        EXPECT_EQ(text(percentField(row)), QStringLiteral("0"));
    }
    EXPECT_TRUE(chart().isVisible());
    EXPECT_EQ(chart().surface().picture(), before);
}

TEST_F(DrawingPageTest, TheChartIsStillThereWhenTheWindowIsShownAgain)
{
    fillRows({"a", "b", "c", "d", "e"}, {10, 20, 30, 40, 50});
    click(QStringLiteral("Vykreslit Graf"));
    // The button hides the window without destroying it, so the same object can be shown again
    // below.
    QTest::mouseClick(chart().BitBtn4h(), Qt::LeftButton);
    EXPECT_FALSE(chart().isVisible());
    chart().showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart()));
    // Grabbing the window makes it paint itself, so this tests what the user would see and not
    // just the stored picture. The points are the top and fill of bars 3 and 5, the vertical axis
    // and a grid line.
    const PictureProbe shown(chart().grab().toImage());
    EXPECT_TRUE(shown.is(525, 470 - 200 + 3, blue));
    EXPECT_TRUE(shown.is(325, 470 - 120, black));
    EXPECT_TRUE(shown.is(30, 300, black));
    EXPECT_TRUE(shown.is(50, 150, gray));
}

TEST_F(DrawingPageTest, TheRowsKeepTheirLimits)
{
    // Three characters too many: the field keeps the first five.
    type(nameField(1), QStringLiteral("ABCDEFGH"));
    type(percentField(1), QStringLiteral("999"));
    type(percentField(2), QStringLiteral("-5"));
    type(percentField(3), QStringLiteral("1,5"));
    click(QStringLiteral("Vykreslit Graf"));
    EXPECT_EQ(text(nameField(1)), QStringLiteral("ABCDE"));
    // Leaving the fields moved 999 to 140 and -5 to 0; "1,5" is no integer and reads as 0.
    EXPECT_EQ(text(percentField(1)), QStringLiteral("140"));
    EXPECT_EQ(text(percentField(2)), QStringLiteral("0"));
    // All 140 pauses belong to the first bar, as the other rows count as 0.
    EXPECT_EQ(services.pauses(), 140);
    EXPECT_EQ(barTop(chartPicture(), 2), -1);
    EXPECT_EQ(barTop(chartPicture(), 3), -1);
}

TEST_F(DrawingPageTest, ZkouskaKresleniShowsTheDrawingTestWindowBesideTheMainWindow)
{
    click(QStringLiteral("Zkouška Kreslení"));
    EXPECT_TRUE(app->form8().isVisible());
    EXPECT_TRUE(app->form8().BitBtn5h()->isVisible()) << "made at the first show, shown with the window";
    EXPECT_FALSE(app->form8().isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The click can reach the main window because the other one is not modal. Repeating it must
    // leave that window open.
    click(QStringLiteral("Zkouška Kreslení"));
    EXPECT_TRUE(app->form8().isVisible());
}

TEST_F(DrawingPageTest, TheColumnHeadingsHaveNoAccessKeyAndLabelTheFirstRow)
{
    const struct {
        const char *heading;
        const char *caption;
        QString firstField;
    } columns[] = {{"Label1h", "Název", nameField(1)}, {"Label2h", "Procenta", percentField(1)}};
    for (const auto &column : columns) {
        auto *heading = form1().findChild<QLabel *>(QString::fromLatin1(column.heading));
        ASSERT_NE(heading, nullptr) << column.heading;
        // QLabel::text() would include the ampersand of an access key, so equality with the bare
        // caption proves there is none.
        EXPECT_EQ(heading->text(), QString::fromUtf8(column.caption));
        EXPECT_EQ(heading->buddy(), field(column.firstField));
    }
}

} // namespace
