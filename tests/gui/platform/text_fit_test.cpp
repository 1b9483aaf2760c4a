// Texts drawn smaller where their fixed box is too narrow, and only then.
#include "platform/text_fit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTabBar>
#include <gtest/gtest.h>

namespace {

// Measures with a copy of the font, so the label itself stays as fitLabelText left it.
int advanceAt(const QLabel &label, int pixels)
{
    QFont font = label.font();
    font.setPixelSize(pixels);
    return QFontMetrics(font).horizontalAdvance(label.text());
}

TEST(TextFit, ALabelGetsTheLargestSizeThatFitsItsBox)
{
    const struct {
        const char *name;
        int boxWidth, pixels, smallest;
    } rows[] = {
        {"fits as it is", 400, 20, 8},
        {"a little too wide", 200, 20, 8},
        {"far too wide", 90, 20, 8},
        {"not even the smallest size fits", 10, 20, 8},
        {"already at the smallest size", 50, 8, 8},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QLabel label(QStringLiteral("Vítejte v Tirvalona-chan"));
        QFont font = label.font();
        font.setPixelSize(row.pixels);
        label.setFont(font);
        label.setFixedWidth(row.boxWidth);
        // The width left for the text inside the label's margins, which the checks below compare
        // with.
        const int room = label.contentsRect().width();
        platform::fitLabelText(label, row.smallest);

        const int size = label.font().pixelSize();
        EXPECT_LE(size, row.pixels);
        EXPECT_GE(size, row.smallest);
        // At the smallest size the text may still be too wide, as in the 10-pixel box, so only
        // larger sizes must fit.
        if (size > row.smallest) {
            EXPECT_LE(advanceAt(label, size), room);
        }
        // A reduced size must also be the largest possible: one pixel more has to overflow.
        if (size < row.pixels) {
            EXPECT_GT(advanceAt(label, size + 1), room) << "one pixel larger would not fit";
        }
    }
}

TEST(TextFit, TabsShrinkTogetherOnlyWhenTheRowIsTooWide)
{
    QTabBar tabs;
    QFont font = tabs.font();
    font.setPixelSize(11);
    tabs.setFont(font);
    for (const char *caption : {"Home", "A +/- B", "90° 3úhelník", "Mzdy", "Maturitní zkouška", "Slovní kompilátor"})
        tabs.addTab(QString::fromUtf8(caption));
    // The row's natural width at 11 pixels. Given exactly this room the font must stay, and with
    // nine tenths of it the font has to shrink.
    const int wide = tabs.sizeHint().width();

    platform::fitTabs(tabs, wide);
    EXPECT_EQ(tabs.font().pixelSize(), 11);

    platform::fitTabs(tabs, wide * 9 / 10);
    const int size = tabs.font().pixelSize();
    EXPECT_LT(size, 11);
    EXPECT_GT(size, 8) << "the row fits above the smallest size";
    EXPECT_LE(tabs.sizeHint().width(), wide * 9 / 10);
    // Sets the next larger size by hand to show that fitTabs did not shrink the captions further
    // than needed.
    font.setPixelSize(size + 1);
    tabs.setFont(font);
    EXPECT_GT(tabs.sizeHint().width(), wide * 9 / 10) << "one pixel larger would not fit";
}

} // namespace
