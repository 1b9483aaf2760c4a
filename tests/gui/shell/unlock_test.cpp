// Unlocking the easter eggs from the main window, and opening them again
// from the menu.
#include "gui/shell/shell_fixture.h"

#include "shell/about_box.h"
#include "shell/egg_windows.h"
#include "shell/grafika_page.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using Sound = platform::Sound;

TEST_F(ShellTest, ClickOnTheHomePictureUnlocksEggOneEvenWithoutAPicture)
{
    removeSkins();
    start(); // the picture is empty
    // Without skins the start has already reported a failure; it is dropped so that the lists
    // below hold the click's events alone.
    services.clear();
    // The point lies near an edge, far from the middle: the empty picture still has its full area
    // and takes the click there.
    QTest::mouseClick(&form1().skinPicture(), Qt::LeftButton, {}, QPoint(3, 247));
    // The unlock creates the file, and nothing but the flag is in it: the failed skin load has
    // written no [Skin] section.
    EXPECT_EQ(settingsBytes(), "[egg]\r\negg1=1\r\n");
    EXPECT_TRUE(item("EGG11").isEnabled());
    EXPECT_EQ(services.sounds(), std::vector<Sound>{Sound::Warning});
    EXPECT_EQ(services.messages(), QStringList{"Tu nic není!"});

    services.clear();
    QTest::mouseClick(&form1().skinPicture(), Qt::RightButton);
    EXPECT_TRUE(services.messages().isEmpty()) << "only the left button";

    // The menu item gives the same sound and message as the click. The right click recorded no
    // message, so the single one here comes from the item.
    item("EGG11").trigger();
    EXPECT_EQ(services.sounds(), std::vector<Sound>{Sound::Warning});
    EXPECT_EQ(services.messages(), QStringList{"Tu nic není!"});
    start();
    EXPECT_TRUE(item("EGG11").isEnabled()) << "stays unlocked at the next start";
}

TEST_F(ShellTest, PressOnTheYellowBandUnlocksEggThreeAndTheMenuOpensItAgain)
{
    // The file exists beforehand, so the comparison after the unlock shows that the old section is
    // kept and [egg] is added behind it.
    writeSettings("[Skin]\r\ndef=Butterfly\r\n");
    start();
    form1().selectPage(shell::pageIndex("Grafika"));
    auto *grafika = qobject_cast<shell::GrafikaPage *>(&pageNamed("Grafika"));
    ASSERT_NE(grafika, nullptr);

    // Just a press is sent, without a release: this egg reacts as soon as the button goes down.
    QTest::mousePress(grafika->Image1g(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_FALSE(app->form12().isVisible()) << "the picture inside the band reacts to nothing";
    EXPECT_FALSE(item("EGG31").isEnabled());

    // The right button unlocks this egg too, unlike the one on the home picture.
    QTest::mousePress(grafika->Shape1g(), Qt::RightButton, {}, QPoint(3, 200));
    EXPECT_TRUE(app->form12().isVisible());
    // QTest hands the press straight to the widget, so the context menu request that follows a
    // real right press has to be sent by hand. It carries the global position as well, because
    // menus are placed in screen coordinates.
    QContextMenuEvent menuRequest(QContextMenuEvent::Mouse, QPoint(3, 200),
                                  grafika->Shape1g()->mapToGlobal(QPoint(3, 200)));
    QApplication::sendEvent(grafika->Shape1g(), &menuRequest);
    EXPECT_TRUE(app->dataModule3().PopupMenu1().isVisible()) << "the context menu opens as well";
    app->dataModule3().PopupMenu1().hide();
    EXPECT_TRUE(item("EGG31").isEnabled());
    EXPECT_EQ(settingsBytes(), "[Skin]\r\ndef=Butterfly\r\n[egg]\r\negg3=1\r\n");

    // Closing just hides the window: the same form12() is shown again by the menu item.
    app->form12().close();
    EXPECT_FALSE(app->form12().isVisible());
    item("EGG31").trigger();
    EXPECT_TRUE(app->form12().isVisible());
}

TEST_F(ShellTest, EggTwoIsReadyForTheSentenceCompiler)
{
    start();
    // Called directly, so the unlock is tested without going through the page that leads to it.
    form1().unlockAndShowEgg2();
    EXPECT_TRUE(item("EGG21").isEnabled());
    EXPECT_EQ(settingsBytes(), "[egg]\r\negg2=1\r\n");
    EXPECT_TRUE(app->form5().isVisible());
    EXPECT_EQ(app->form5().Button1()->text(), "Neklikej na mě!");

    // The click moves the button on to its second text. If the menu item restarted a window that
    // is already open, the first text would be back.
    QTest::mouseClick(app->form5().Button1(), Qt::LeftButton);
    item("EGG21").trigger(); // already visible: the game goes on
    EXPECT_EQ(app->form5().Button1()->text(), "Říkal jsem neklikej na mě!");
}

TEST_F(ShellTest, AboutBoxShowsTheVersionLineAndHidesOnItsButton)
{
    start();
    item("Oprogramu1").trigger();
    EXPECT_TRUE(app->form2().isVisible());
    // The line breaks on both sides pin the version to a line of its own.
    EXPECT_TRUE(app->form2().Memo1()->toPlainText().contains("\nTirvalona-chan ver. 2.6.12.06.22\n"));
    QTest::mouseClick(app->form2().BitBtn1(), Qt::LeftButton);
    EXPECT_FALSE(app->form2().isVisible());
}
