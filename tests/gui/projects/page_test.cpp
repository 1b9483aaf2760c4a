// Page 10's buttons and labels, what each button asks for, and the picture
// windows: the gallery swap, where each window comes back, the close box.
#include "gui/projects/projects_fixture.h"
#include "platform/picture.h"
#include "projects/other_projects_page.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QUrl>

using testing_support::Event;

namespace {

// A control of a picture window, by its form name.
template <class Control> Control &control(platform::SecondaryWindow &window, const char *name)
{
    // The search goes down the whole tree of children, so a control that sits inside another one
    // is found as well. The type has to match along with the name.
    auto *found = window.withControls().findChild<Control *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

// The icon is compared as an image because two QImages are equal when their pixels are, which a
// QPixmap does not offer. QIcon scales a picture down to the size asked for but never up, so a
// picture that is too small shows up in the size of the result.
QImage iconImage(const QPushButton &button)
{
    return button.icon().pixmap(button.iconSize()).toImage();
}

QPoint screenCentre()
{
    // The available area leaves out panels and docks, so its middle can differ from the middle of
    // the whole screen.
    return QGuiApplication::primaryScreen()->availableGeometry().center();
}

// Centred as the first show puts it: its middle on the screen's, give or take
// the frame that the window system adds around it, and never off the screen.
void expectCentred(const QWidget &window)
{
    // Both middles are in screen coordinates, and the window's is taken with its frame included.
    const QPoint offset = window.frameGeometry().center() - screenCentre();
    // What the frame adds in each direction is the tolerance, plus one pixel for the rounding of a
    // middle. A frame that adds 10 by 30 pixels allows offsets up to 11 across and 31 down;
    // without a frame only 1 is left.
    const QSize frame = window.frameGeometry().size() - window.size();
    EXPECT_LE(std::abs(offset.x()), frame.width() + 1) << window.windowTitle().toStdString();
    EXPECT_LE(std::abs(offset.y()), frame.height() + 1) << window.windowTitle().toStdString();
}

} // namespace

TEST_F(ProjectsTest, SixButtonsWithPicturesCaptionsAndTheLabelsUnderThem)
{
    start();
    auto *group = page().findChild<QGroupBox *>(QStringLiteral("GroupBox1i"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QStringLiteral(" Další projekty (20.4.2012) "));

    const struct {
        const char *button, *caption, *label, *labelText;
        int row, column;
    } rows[] = {
        {"BitBtn1i", "Tirvalona", "Label1i", "Původní Tirvalona v konzoli", 0, 0},
        {"BitBtn2i", "TirvalonaPHP", "Label2i", "Příklady v HTML, CSS a PHP", 0, 1},
        {"BitBtn3i", "Spustak", "Label3i", "Původní Spustak v konzoli", 1, 0},
        {"BitBtn6i", "Spustak2", "Label6i", "Program, který spouští navolené programy", 1, 1},
        {"BitBtn5i", "Retusar", "Label5i", "Příklad úpravy obrázku v Photoshopu", 2, 0},
        {"BitBtn4i", "Pikselar", "Label4i", "Příklady obráků v Zoner Photo a Callisto", 2, 1},
    };
    // Two columns, three rows, in reading order.
    const QPushButton &first = button("BitBtn1i");
    // The grid is measured from three buttons: the first, its right-hand neighbour and the one
    // below it. The loop then holds all six to these distances, so the exact margins of the page
    // stay free.
    const int rightColumn = button("BitBtn2i").x();
    const int rowStep = button("BitBtn3i").y() - first.y();
    EXPECT_GT(rightColumn, first.geometry().right());
    EXPECT_GT(rowStep, first.height());
    for (const auto &row : rows) {
        SCOPED_TRACE(row.button);
        const QPushButton &b = button(row.button);
        EXPECT_EQ(b.text(), QString::fromUtf8(row.caption));
        EXPECT_EQ(b.size(), QSize(242, 70));
        EXPECT_EQ(b.iconSize(), QSize(64, 64));
        EXPECT_EQ(iconImage(b).size(), QSize(64, 64));
        EXPECT_TRUE(b.font().bold());
        // The whole caption shows beside the picture.
        EXPECT_LE(b.sizeHint().width(), b.width());
        EXPECT_EQ(b.x(), row.column ? rightColumn : first.x());
        // A button in row 2 has to lie exactly two steps below the first, so uneven gaps between
        // the rows fail here.
        EXPECT_EQ(b.y(), first.y() + row.row * rowStep);

        auto *label = page().findChild<QLabel *>(QString::fromLatin1(row.label));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(row.labelText));
        // The bottom of a QRect is its top plus height minus one. A button with its top at 30 and
        // a height of 70 has its bottom at 99, so its label may start anywhere from 99 to 118.
        EXPECT_GE(label->y(), b.geometry().bottom());
        EXPECT_LT(label->y(), b.geometry().bottom() + 20);
        EXPECT_EQ(label->geometry().center().x(), b.geometry().center().x());
        // The text is measured in the label's own font, so a caption that would be cut off at the
        // label's edge fails.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
        // A screen reader gets the label's text with the button, as the two are separate widgets.
        EXPECT_EQ(b.accessibleDescription(), label->text());
    }
    // "Tirvalona" and "Spustak" share a picture; every other button has its own.
    EXPECT_EQ(iconImage(button("BitBtn1i")), iconImage(button("BitBtn3i")));
    // BitBtn3i is left out because its picture equals that of BitBtn1i and would fail against it.
    const char *own[] = {"BitBtn1i", "BitBtn2i", "BitBtn6i", "BitBtn5i", "BitBtn4i"};
    for (const char *a : own) {
        for (const char *b : own) {
            // Both loops walk the same array, so comparing the pointers is enough to skip a button
            // paired with itself.
            if (a != b) {
                EXPECT_NE(iconImage(button(a)), iconImage(button(b))) << a << " " << b;
            }
        }
    }
}

TEST_F(ProjectsTest, EachButtonAsksForItsFileWebPageOrWindowAndOnlyAPageThatFailsToOpenIsSaid)
{
    start();
    const struct {
        const char *button;
        std::vector<Event> events;
        bool form10, form13;
    } rows[] = {
        {"BitBtn1i", {{Event::Start, folder() + "Tirvalona.exe"}}, false, false},
        {"BitBtn2i",
         {{Event::Url, projects::makerWebPage},
          {Event::Error, "Unable to open " + projects::makerWebPage + " in the desktop's web browser."}},
         false,
         false},
        {"BitBtn3i", {{Event::Start, folder() + "Spustak.bat"}}, false, false},
        {"BitBtn6i", {{Event::Start, folder() + "Spustak2.exe"}}, false, false},
        {"BitBtn5i", {}, false, true},
        {"BitBtn4i", {}, true, false},
    };
    // A start that fails is not reported; a web page that fails is.
    services.startResult = false;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.button);
        // Each row starts with no recorded events and both windows hidden. Without this the window
        // opened for BitBtn5i would still be visible in the row of BitBtn4i.
        services.clear();
        app->form10().hideWindow();
        app->form13().hideWindow();
        press(row.button);
        // The whole list is compared, so order counts and an extra event fails too. An empty list
        // means that the button asks the services for nothing.
        EXPECT_EQ(services.events, row.events);
        EXPECT_EQ(app->form10().isVisible(), row.form10);
        EXPECT_EQ(app->form13().isVisible(), row.form13);
        // No button of the page leads straight to this window; it is reached through the swap
        // button of form10.
        EXPECT_FALSE(app->form11().isVisible());
    }
    services.startResult = true;
    services.clear();
    press("BitBtn2i");
    EXPECT_EQ(services.events, (std::vector<Event>{{Event::Url, projects::makerWebPage}})) << "a page that opens";
}

TEST(MakerWebPage, IsAWebAddressOfThePageTirvalonaphp)
{
    // Strict mode reports a malformed address as invalid, where the default mode would quietly
    // repair it.
    const QUrl url(projects::makerWebPage, QUrl::StrictMode);
    EXPECT_TRUE(url.isValid());
    EXPECT_TRUE(url.scheme() == "https" || url.scheme() == "http");
    EXPECT_FALSE(url.host().isEmpty());
    EXPECT_EQ(url.path(), "/tirvalonaphp.html");
}

TEST_F(ProjectsTest, PictureWindowsShowTheirPictureWithATransparentLabelOverIt)
{
    start();
    const struct {
        platform::SecondaryWindow *window;
        platform::PictureControl *image;
        QLabel *label;
        const char *caption, *text;
        QSize size;
        int labelPixels;
        QColor labelColour;
    } rows[] = {
        {&app->form10(),
         &control<platform::PictureControl>(app->form10(), "Image1"),
         &control<QLabel>(app->form10(), "Label1"),
         "Pikselar (Photo)",
         "Vytvořeno 7.3.2011",
         {771, 600},
         24,
         Qt::black},
        {&app->form11(),
         &control<platform::PictureControl>(app->form11(), "Image1"),
         &control<QLabel>(app->form11(), "Label1"),
         "Pikselar (Callisto)",
         "Vytvořeno 7.2.2011",
         {386, 600},
         19,
         Qt::black},
        {&app->form13(),
         &control<platform::PictureControl>(app->form13(), "Image1"),
         &control<QLabel>(app->form13(), "Label1"),
         "Retusar",
         "Vytvořeno 21.2.2011",
         {800, 600},
         24,
         Qt::white},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.caption);
        EXPECT_EQ(row.window->windowTitle(), QString::fromUtf8(row.caption));
        EXPECT_EQ(row.window->size(), row.size);
        EXPECT_TRUE(row.window->windowFlags() & Qt::WindowCloseButtonHint);
        // The picture starts at the window's top left corner and fills it completely, with no
        // margin.
        EXPECT_EQ(row.image->geometry(), QRect(QPoint(), row.size));
        EXPECT_EQ(row.label->text(), QString::fromUtf8(row.text));
        EXPECT_EQ(row.label->font().pixelSize(), row.labelPixels);
        EXPECT_EQ(row.label->palette().color(QPalette::WindowText), row.labelColour);
        // The label lies over the picture, in its lower part, and lets it show through.
        EXPECT_TRUE(row.image->geometry().contains(row.label->geometry()));
        // For a height of 600 the limit is 450, so the label has to start at 451 or below.
        EXPECT_GT(row.label->y(), row.size.height() * 3 / 4);
        EXPECT_FALSE(row.label->autoFillBackground());

        row.window->showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(row.window));
        // Picture and window have the same size, so one point can be looked up in both further
        // down.
        EXPECT_EQ(row.image->picture().size(), row.size);
        // The grab is in device pixels while the label's box is in logical ones, hence the factor
        // on the point. At a ratio of 2 the point (10, 455) is read at (20, 910) in the shot, but
        // still at (10, 455) in the picture.
        const QImage shot = row.window->grab().toImage();
        const QImage picture = row.image->picture().toImage();
        const QRect box = row.label->geometry();
        // Inside the label's box, above its text: the picture's own pixels.
        for (const QPoint p : {box.topLeft() + QPoint(1, 1), box.topRight() + QPoint(-1, 1)})
            EXPECT_EQ(shot.pixelColor(p * shot.devicePixelRatio()).rgb(), picture.pixelColor(p).rgb());
        row.window->hideWindow();
    }
    // Each swap button carries its arrow once its window has been shown.
    EXPECT_FALSE(iconImage(control<QPushButton>(app->form10(), "BitBtn1")).isNull());
    // A button without an icon gives a null image.
    EXPECT_FALSE(iconImage(control<QPushButton>(app->form11(), "BitBtn1")).isNull());
    EXPECT_EQ(control<QPushButton>(app->form10(), "BitBtn1").text(), "Další");
    EXPECT_EQ(control<QPushButton>(app->form11(), "BitBtn1").text(), "Předchozí");
    // "Další" sits at the top right with its arrow after the caption, "Předchozí" at the top left.
    EXPECT_GT(control<QPushButton>(app->form10(), "BitBtn1").x(), 771 / 2);
    EXPECT_LT(control<QPushButton>(app->form10(), "BitBtn1").y(), 50);
    // Qt puts the icon before the text, and the right-to-left direction turns that order round.
    EXPECT_EQ(control<QPushButton>(app->form10(), "BitBtn1").layoutDirection(), Qt::RightToLeft);
    // Half of 386 is 193, so the whole button, right edge included, has to end left of the middle.
    EXPECT_LT(control<QPushButton>(app->form11(), "BitBtn1").geometry().right(), 386 / 2);
    EXPECT_LT(control<QPushButton>(app->form11(), "BitBtn1").y(), 50);
    // This window is not part of the gallery, so it has nothing to swap to.
    EXPECT_TRUE(app->form13().findChildren<QPushButton *>().isEmpty());
}

TEST_F(ProjectsTest, GallerySwapsWindowsAndEachComesBackWhereItWasLeft)
{
    start();
    projects::TForm10 &first = app->form10();
    projects::TForm11 &second = app->form11();

    press("BitBtn4i"); // "Pikselar"
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    EXPECT_TRUE(control<QPushButton>(first, "BitBtn1").isVisible()) << "made at the first show, shown with it";
    expectCentred(first);
    // This place is off the centre, so coming back to it can be told from being centred again.
    first.move(40, 30);

    QTest::mouseClick(&control<QPushButton>(first, "BitBtn1"), Qt::LeftButton); // "Další"
    EXPECT_FALSE(first.isVisible());
    ASSERT_TRUE(second.isVisible());
    // The second window is centred at its own first show and does not take over the place of the
    // first, which was just moved to (40, 30).
    expectCentred(second);
    second.move(500, 60);

    QTest::mouseClick(&control<QPushButton>(second, "BitBtn1"), Qt::LeftButton); // "Předchozí"
    EXPECT_FALSE(second.isVisible());
    ASSERT_TRUE(first.isVisible());
    EXPECT_EQ(first.pos(), QPoint(40, 30));

    QTest::mouseClick(&control<QPushButton>(first, "BitBtn1"), Qt::LeftButton);
    // The first showing centred this window; from the second one on it keeps the place it had when
    // it was hidden.
    EXPECT_EQ(second.pos(), QPoint(500, 60));

    // "Pikselar" shows the first again and leaves the second as it is.
    press("BitBtn4i");
    // Only the swap buttons hide the other window. Opening from the page does not, so both are
    // visible now.
    EXPECT_TRUE(first.isVisible());
    EXPECT_TRUE(second.isVisible());
    EXPECT_EQ(first.pos(), QPoint(40, 30));
    // Opening and swapping windows stays inside the program: no start, web page or error was asked
    // of the services.
    EXPECT_TRUE(services.events.empty());
}

TEST_F(ProjectsTest, TheCloseBoxHidesAPictureWindowThatComesBackWhereItWasLeft)
{
    start();
    projects::TForm13 &retusar = app->form13();
    press("BitBtn5i"); // "Retusar"
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&retusar));
    expectCentred(retusar);
    retusar.move(70, 20);

    // Closing is accepted but only hides the window. The object lives on, which the reference
    // relies on for the rest of the test.
    EXPECT_TRUE(retusar.close());
    EXPECT_FALSE(retusar.isVisible());
    press("BitBtn1i"); // another button in between changes nothing
    press("BitBtn5i");
    EXPECT_TRUE(retusar.isVisible());
    EXPECT_EQ(retusar.pos(), QPoint(70, 20));
    // Pressed again while shown: it only comes to the front.
    retusar.move(90, 25);
    press("BitBtn5i");
    // The window is neither centred again nor put back to (70, 20), where it last reappeared.
    EXPECT_EQ(retusar.pos(), QPoint(90, 25));
}
