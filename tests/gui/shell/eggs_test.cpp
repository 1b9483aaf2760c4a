// The About box, the two egg windows and the Grafika page, driven by clicks.
#include "shell/about_box.h"
#include "shell/egg_windows.h"
#include "shell/grafika_page.h"
#include "shell/resources.h"
#include "support/recording_services.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using platform::SecondaryWindow;
using platform::Sound;
using testing_support::RecordingServices;

namespace {

// The windows are made here without the application object, which would
// register their pictures.
const bool picturesRegistered = (shell::initResources(), true);

// The press and release go to the middle of the button and are handled before the call returns, so
// callers can check the result on the next line.
void click(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// ---- window frames ----

struct FrameCase {
    const char *name;
    // Builds the window inside the running test with that test's services. The parameters
    // themselves are made while tests are being registered, which is too early to hold a widget.
    std::function<std::unique_ptr<SecondaryWindow>(RecordingServices &)> make;
    QString caption;
    QSize client;
    // False also demands that the window has no system menu.
    bool closeBox;
};

// Found by GoogleTest through the argument's namespace; without it a failure would print the
// parameter as raw bytes.
void PrintTo(const FrameCase &c, std::ostream *os)
{
    *os << c.name;
}

class WindowFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(WindowFrame, CaptionSizeAndTitleButtons)
{
    // Declared before the window, so the services are destroyed after it.
    RecordingServices services;
    const FrameCase &c = GetParam();
    auto window = c.make(services);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), c.caption);
    // Equal minimum and maximum sizes keep the user from resizing the window; both must hold
    // before the first show.
    EXPECT_EQ(window->minimumSize(), c.client);
    EXPECT_EQ(window->maximumSize(), c.client);

    window->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->size(), c.client);
    EXPECT_FALSE(window->isModal());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), c.closeBox);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(window.get());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Dialog);
    EXPECT_EQ(face->text(QAccessible::Name), c.caption);
    // Asked only of windows without a close box; for the others the system menu is left open.
    if (!c.closeBox) {
        EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    }
}

// The last argument turns each case's name into the end of its test's name, as in
// Eggs/WindowFrame.CaptionSizeAndTitleButtons/AboutBox. Names must therefore be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Eggs, WindowFrame,
    ::testing::Values(FrameCase{"AboutBox", [](RecordingServices &s) { return std::make_unique<shell::TForm2>(s); },
                                "O programu...", QSize(500, 313), false},
                      FrameCase{"Egg2", [](RecordingServices &s) { return std::make_unique<shell::TForm5>(s); },
                                "EGG #2", QSize(292, 68), true},
                      FrameCase{"Egg3", [](RecordingServices &s) { return std::make_unique<shell::TForm12>(s); },
                                "EGG #3", QSize(600, 500), true}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- About box ----

TEST(AboutBox, ShowsTheFiveLinesCentredAndOnlyOnceWhenOpenedAgain)
{
    RecordingServices services;
    shell::TForm2 about(services);
    EXPECT_TRUE(about.Memo1()->toPlainText().isEmpty());

    // The text opens with an empty line, which makes the title block number 1 below.
    const QString expected = QStringLiteral("\nTirvalona-chan ver. 2.6.12.06.22\n\nAutor: tým Tirvalona\n"
                                            "Vytvořeno v letech 2011–2012");
    about.addAboutLines(QStringLiteral("ver. 2.6.12.06.22"));
    about.showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_EQ(about.Memo1()->toPlainText(), expected);

    about.Image2Click();
    // Adding the lines a second time must leave the text as it was, not append another five.
    about.addAboutLines(QStringLiteral("ver. 2.6.12.06.22"));
    about.showWindow();
    EXPECT_EQ(about.Memo1()->toPlainText(), expected);

    // Centred: the title line starts as far from the left edge as it ends from the right.
    const QTextBlock title = about.Memo1()->document()->findBlockByNumber(1);
    // Measured within the block's own layout, so left() is the indent that centring gives the
    // line. The layout is there to read because the window has been shown.
    const QRectF line = title.layout()->lineAt(0).naturalTextRect();
    const QTextDocument *document = about.Memo1()->document();
    // The document's text width includes a margin on both sides, while the line is measured
    // between them. If 400 pixels remain and the line runs from 150 to 250, both gaps are 150.
    const qreal width = document->textWidth() - 2 * document->documentMargin();
    // A line filling the whole width would have two equal gaps of zero and pass the next check, so
    // a real indent is required first.
    EXPECT_GT(line.left(), 10);
    EXPECT_NEAR(line.left(), width - line.right(), 2);
    EXPECT_TRUE(about.Memo1()->isReadOnly());
    // All the lines must fit the memo without scrolling.
    EXPECT_FALSE(about.Memo1()->verticalScrollBar()->isVisible());
}

TEST(AboutBox, ShownStraightAwayItHasItsPictureMemoAndButton)
{
    RecordingServices services;
    shell::TForm2 about(services);
    // Shown without addAboutLines, so the picture, memo and button must not depend on that call.
    about.showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_FALSE(about.dnb()->pixmap().isNull());
    EXPECT_TRUE(about.dnb()->isVisible());
    EXPECT_TRUE(about.Memo1()->isVisible());
    EXPECT_TRUE(about.BitBtn1()->isVisible());
    EXPECT_EQ(about.BitBtn1()->text(), QStringLiteral("Zavřít"));
}

TEST(AboutBox, TabSkipsTheMemoAndZavritHides)
{
    RecordingServices services;
    shell::TForm2 about(services);
    about.addAboutLines(QStringLiteral("ver. 1"));
    about.showWindow();
    // Waits for the window to be active, not merely exposed, since keyboard focus needs an active
    // window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    for (int i = 0; i < 3; ++i) {
        // With nothing focused yet the key goes to the window itself. Three presses let the focus
        // move on from wherever it starts, and the memo must not get it at any step.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &about, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), about.Memo1());
    }
    EXPECT_EQ(about.BitBtn1()->text(), QStringLiteral("Zavřít"));
    EXPECT_EQ(about.BitBtn1()->size(), QSize(121, 33));
    click(about.BitBtn1());
    EXPECT_FALSE(about.isVisible());
}

// ---- EGG #2: the counter game ----

// Caption after each click since the window came up, as ranges of clicks.
struct CaptionRun {
    // Both ends belong to the range and clicks count from 1, so {7, 20} stands for fourteen
    // clicks.
    int first, last;
    const char *caption;
};
// The ranges must follow one another without a gap or overlap, from 1 to 50: after {7, 20} comes
// {21, 30}, so the 21st click meets n = 21. A new row means shifting the ones after it.
const CaptionRun captionRuns[] = {
    {1, 1, "Říkal jsem neklikej na mě!"},
    {2, 2, "Proč na mě klikáš?"},
    {3, 3, "Nech toho!"},
    {4, 4, "Stop!"},
    {5, 5, "To stačí!"},
    {6, 6, "Končím s tebou..."},
    {7, 20, ""},
    {21, 30, "Nechal bys toho už?"},
    {31, 35, "Meh..."},
    {36, 39, "..."},
    {40, 49, ""},
    {50, 50, "Zavírám se!"},
};

// One window is played through the whole table, then one click further, then shown again to see
// the game start over.
TEST(Egg2, EveryClickShowsItsCaptionAndThe51stHides)
{
    RecordingServices services;
    shell::TForm5 egg(services);
    egg.showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&egg));
    EXPECT_EQ(egg.Button1()->text(), QStringLiteral("Neklikej na mě!"));
    EXPECT_EQ(egg.Button1()->size(), QSize(259, 33));
    EXPECT_TRUE(egg.Button1()->isVisible()) << "made at the first show, shown with the window";

    int clicks = 0;
    for (const CaptionRun &run : captionRuns) {
        for (int n = run.first; n <= run.last; ++n) {
            click(egg.Button1());
            ++clicks;
            // Checks the table rather than the window: a gap or overlap in the ranges ends the
            // test here instead of comparing captions with the wrong clicks.
            ASSERT_EQ(clicks, n);
            EXPECT_EQ(egg.Button1()->text(), QString::fromUtf8(run.caption)) << "after click " << n;
            EXPECT_TRUE(egg.isVisible()) << "after click " << n;
        }
    }
    // The 51st click still counts but only hides the window; the caption of the 50th stays on the
    // button until the next show.
    click(egg.Button1());
    EXPECT_FALSE(egg.isVisible());
    EXPECT_EQ(egg.counter(), 51);
    EXPECT_EQ(egg.Button1()->text(), QStringLiteral("Zavírám se!"));

    // Showing the hidden window puts back both the first caption and the counter, and the click
    // after it proves that the game really begins again.
    egg.showWindow();
    EXPECT_EQ(egg.Button1()->text(), QStringLiteral("Neklikej na mě!"));
    EXPECT_EQ(egg.counter(), 0);
    click(egg.Button1());
    EXPECT_EQ(egg.Button1()->text(), QStringLiteral("Říkal jsem neklikej na mě!"));
}

TEST(Egg2, ShowingWhileVisibleKeepsTheGameAndTheCloseBoxRestartsIt)
{
    RecordingServices services;
    shell::TForm5 egg(services);
    egg.showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&egg));
    for (int i = 0; i < 3; ++i)
        click(egg.Button1());

    // A show while the window is already up must not restart the game. The caption staying at the
    // third step is not enough, so one more click has to lead to the fourth.
    egg.showWindow();
    EXPECT_EQ(egg.Button1()->text(), QStringLiteral("Nech toho!"));
    click(egg.Button1());
    EXPECT_EQ(egg.Button1()->text(), QStringLiteral("Stop!"));

    // Closing through close() has to end the game just as the 51st click does, here after only
    // four clicks.
    egg.close();
    EXPECT_FALSE(egg.isVisible());
    egg.showWindow();
    EXPECT_EQ(egg.Button1()->text(), QStringLiteral("Neklikej na mě!"));
    click(egg.Button1());
    EXPECT_EQ(egg.Button1()->text(), QStringLiteral("Říkal jsem neklikej na mě!"));
}

// ---- EGG #3 ----

TEST(Egg3, ButtonsLeftToRightPlayTheirSounds)
{
    RecordingServices services;
    shell::TForm12 egg(services);
    egg.showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&egg));

    // BitBtn counts from 1, the array from 0; hence the i + 1 in the names checked below.
    QPushButton *const row[] = {egg.BitBtn(1), egg.BitBtn(2), egg.BitBtn(3), egg.BitBtn(4)};
    for (int i = 0; i < 4; ++i) {
        QPushButton *b = row[i];
        EXPECT_TRUE(b->isVisible()) << "made at the first show, shown with the window";
        EXPECT_EQ(b->size(), QSize(72, 58));
        EXPECT_TRUE(b->text().isEmpty());
        EXPECT_FALSE(b->icon().isNull());
        // The buttons show an icon and no text, so this name is all that a screen reader can say
        // of them: "Zvuk 1" to "Zvuk 4".
        EXPECT_EQ(b->accessibleName(), QStringLiteral("Zvuk %1").arg(i + 1));
        EXPECT_GT(b->y(), egg.height() / 2); // near the bottom
        if (i > 0) {
            EXPECT_EQ(b->y(), row[i - 1]->y());
            // A button may touch its left neighbour but not overlap it: with a width of 72, one at
            // x = 100 puts the next at 172 or further right.
            EXPECT_GE(b->x(), row[i - 1]->x() + row[i - 1]->width());
        }
    }
    for (QPushButton *b : row)
        click(b);
    // The recorded order matters too, so two buttons with their sounds swapped would fail.
    EXPECT_EQ(services.sounds(),
              (std::vector<Sound>{Sound::Information, Sound::Warning, Sound::Error, Sound::Default}));
    EXPECT_TRUE(services.messages().isEmpty());
    EXPECT_TRUE(egg.isVisible());
}

TEST(Egg3, PictureAndNavyNameNearTheTopRight)
{
    RecordingServices services;
    shell::TForm12 egg(services);
    egg.showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&egg));
    EXPECT_EQ(egg.Image1()->geometry(), QRect(0, 0, 600, 500));
    EXPECT_FALSE(egg.Image1()->pixmap().isNull());

    EXPECT_EQ(egg.Label1()->text(), QStringLiteral("Lumiella"));
    EXPECT_EQ(egg.Label1()->size(), QSize(127, 33));
    EXPECT_GT(egg.Label1()->x(), 300);
    EXPECT_LT(egg.Label1()->y(), 100);
    EXPECT_TRUE(egg.Label1()->font().bold());
    // Qt gives -1 here for a font whose size was set in points, so the size has to be set in
    // pixels.
    EXPECT_EQ(egg.Label1()->font().pixelSize(), 27);

    // Transparent over the picture: the box shows the picture where there is no text, and navy where there is.
    const QImage shot = egg.grab().toImage();
    // Grabbed from the picture alone, without the label. The picture starts at (0, 0) of the
    // window, so the same x and y mean the same spot in both images.
    const QImage picture = egg.Image1()->grab().toImage();
    const QRect box = egg.Label1()->geometry();
    int navy = 0, picturePixels = 0;
    // bottom() and right() of a QRect are its last row and column inside, hence <= in both loops.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Navy is (0, 0, 128); the bounds leave room for slight blending. Smoothed letter
            // edges further off count neither as navy nor as picture.
            if (c.red() < 40 && c.green() < 40 && c.blue() > 90 && c.blue() < 170)
                ++navy;
            else if (c == picture.pixelColor(x, y))
                ++picturePixels;
        }
    EXPECT_GT(navy, 100);
    // The box is 127 by 33, 4191 pixels, so more than 1397 must match the picture exactly. An
    // opaque label background would leave hardly any.
    EXPECT_GT(picturePixels, box.width() * box.height() / 3);
}

// ---- Grafika page ----

// Stands in for the main window: it owns the context menu.
class Host : public QWidget {
public:
    // Counts the context menu events that reach the host, which happens only if the page and its
    // children let them pass.
    int contextMenus = 0;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        ++contextMenus;
        event->accept();
    }
};

class GrafikaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The host is the page's parent and deletes it, so the fixture keeps a plain pointer.
        page = new shell::GrafikaPage(&host);
        host.resize(page->size());
        host.show();
        // A failed assertion in SetUp keeps the test body from running, so the tests can rely on a
        // window that is on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    // Turns a point of a widget into the host's coordinates, which clicks sent to the window need;
    // w must lie inside the host.
    QPoint inWindow(QWidget *w, QPoint p) const { return w->mapTo(&host, p); }

    Host host;
    shell::GrafikaPage *page = nullptr;
};

TEST_F(GrafikaTest, NestedFramesLeaveAnEightPixelYellowBand)
{
    EXPECT_EQ(page->GroupBox1g()->title(), QStringLiteral(" Grafika (26.1.2012)  "));
    EXPECT_EQ(page->Bevel1g()->size(), QSize(617, 425));
    // Each step inwards takes 8 pixels off every side: 617 by 425 leaves 601 by 409 for the shape
    // and 585 by 393 for the picture.
    EXPECT_EQ(page->Shape1g()->geometry(), page->Bevel1g()->geometry().adjusted(8, 8, -8, -8));
    EXPECT_EQ(page->Image1g()->geometry(), page->Shape1g()->geometry().adjusted(8, 8, -8, -8));
    EXPECT_EQ(page->Bevel1g()->frameShadow(), QFrame::Sunken);
    EXPECT_FALSE(page->Image1g()->pixmap().isNull());

    const QImage shot = page->grab().toImage();
    const QPoint shape = page->Shape1g()->mapTo(page, QPoint(0, 0));
    // The last pixel of the 601 by 409 shape, counted from 0.
    const QPoint bottomRight = page->Shape1g()->mapTo(page, QPoint(600, 408));
    EXPECT_EQ(shot.pixelColor(shape), QColor(Qt::black));
    // Offsets 0 and 1 are the black outline, 2 to 7 the yellow band, and the picture starts at 8.
    // The checks at 7 and 8 pin the inner edge, in a row well away from the corners.
    EXPECT_EQ(shot.pixelColor(shape + QPoint(1, 1)), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(shape + QPoint(2, 2)), QColor(Qt::yellow));
    EXPECT_EQ(shot.pixelColor(shape + QPoint(7, 200)), QColor(Qt::yellow));
    EXPECT_EQ(shot.pixelColor(bottomRight), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(bottomRight - QPoint(2, 2)), QColor(Qt::yellow));
    EXPECT_NE(shot.pixelColor(shape + QPoint(8, 200)), QColor(Qt::yellow));
}

TEST_F(GrafikaTest, AnyButtonOnTheBandReportsAPressAndTheContextMenuStillOpens)
{
    QSignalSpy pressed(page, &shell::GrafikaPage::shapePressed);
    // One point on each of three stretches of the band: the top left corner, the right side
    // (columns 593 to 598) and the bottom (rows 401 to 406).
    const struct {
        Qt::MouseButton button;
        QPoint onShape;
    } presses[] = {
        {Qt::LeftButton, {3, 3}},
        {Qt::RightButton, {597, 200}},
        {Qt::MiddleButton, {300, 405}},
    };
    int expected = 0;
    for (const auto &p : presses) {
        // Sent to the native window rather than to the widget, so that Qt itself finds the widget
        // under the point and makes the context menu event from a right click. A click sent
        // straight to the widget would skip both.
        QTest::mouseClick(host.windowHandle(), p.button, {}, inWindow(page->Shape1g(), p.onShape));
        EXPECT_EQ(pressed.count(), ++expected) << "button " << p.button;
    }
    // Of the three buttons only the right one asks for a menu, and reporting the press must not
    // swallow it.
    EXPECT_EQ(host.contextMenus, 1);
}

TEST_F(GrafikaTest, APressOnThePictureDoesNothing)
{
    QSignalSpy pressed(page, &shell::GrafikaPage::shapePressed);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        // (292, 196) is the middle of the 585 by 393 picture. The (0, 0) below is its corner
        // pixel, right beside the band, where a press area one pixel too large would show.
        QTest::mouseClick(host.windowHandle(), button, {}, inWindow(page->Image1g(), QPoint(292, 196)));
        QTest::mouseClick(host.windowHandle(), button, {}, inWindow(page->Image1g(), QPoint(0, 0)));
    }
    EXPECT_EQ(pressed.count(), 0);
}

} // namespace
