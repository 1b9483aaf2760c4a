// Start-up, uptime, skins and the settings file as the main window uses them.
#include "gui/shell/shell_fixture.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QTabBar>
#include <QTabWidget>

using testing_support::Event;
using Sound = platform::Sound;

namespace {

// Text of the box for a skin file that cannot be opened. The path goes in unchanged and the two
// parts are joined by a bare carriage return, so callers compare the whole message byte for byte.
QString skinFailure(const QString &path)
{
    return "Skin byl poškozen.\r(EFOpenError; Cannot open file \"" + path + "\". No such file or directory)";
}

} // namespace

TEST_F(ShellTest, FirstStartWithoutSettingsOrSkinsReportsTheSkinBeforeTheWindowShows)
{
    // Both the removal and the hook have to come before start(), since the box opens while start()
    // is still running. The flag begins as true, so the check below also fails if the hook is not
    // called at all.
    removeSkins();
    bool visibleAtMessage = true;
    services.onBox = [&](const Event &) { visibleAtMessage = app->form1().isVisible(); };
    start();

    // One sound and one message for two missing icons: main.ico is reported and icon.ico brings no
    // second box. The assertion stops the test here, because the next lines index both events.
    ASSERT_EQ(services.events.size(), 2u);
    EXPECT_EQ(services.events[0], (Event{Event::Sound, {}, Sound::Error}));
    EXPECT_EQ(services.events[1].kind, Event::Message);
    EXPECT_EQ(services.events[1].text, skinFailure(skinPath("Butterfly", "main.ico")));
    EXPECT_FALSE(visibleAtMessage);

    EXPECT_TRUE(form1().isVisible());
    EXPECT_EQ(form1().pageIndex(), shell::pageIndex("Home"));
    EXPECT_TRUE(form1().skinPicture().picture().isNull());
    EXPECT_TRUE(form1().titlePicture().picture().isNull());
    // With no settings to read, the mark falls on Butterfly, even though its pictures could not be
    // loaded.
    EXPECT_EQ(checkedSkin(), "ButterflySkin1");
    for (const char *egg : {"EGG11", "EGG21", "EGG31"})
        EXPECT_FALSE(item(egg).isEnabled()) << egg;
    EXPECT_FALSE(QFile::exists(settingsPath())) << "a read never creates the settings file";
}

TEST_F(ShellTest, MainWindowFrameNotebookAndStatusBar)
{
    // The tick count has to be set before start(), which already fills the uptime panel; 0 ticks
    // give the "0 minut" expected further down.
    services.ticks = 0;
    start();
    EXPECT_TRUE(services.events.empty());
    EXPECT_EQ(form1().windowTitle(), "Tirvalona-chan");
    EXPECT_EQ(form1().windowIcon().pixmap(QSize(48, 48)).toImage(),
              QPixmap(QStringLiteral(":/shell/window_icon.png")).toImage());
    EXPECT_EQ(form1().centralWidget()->size(), QSize(794, 586));
    // Equal minimum and maximum sizes leave the user nothing to resize.
    EXPECT_EQ(form1().minimumSize(), form1().maximumSize()) << "fixed border";
    EXPECT_FALSE(form1().windowFlags() & Qt::WindowMaximizeButtonHint);
    // The order matters as well as the wording: the position in this list is the page index, so
    // "Home" is 0 and "Kreslení" is 9.
    const QStringList captions = {"Home",
                                  "A +/- B",
                                  "90° 3úhelník",
                                  "Mzdy",
                                  "Maturitní zkouška",
                                  "Slovní kompilátor",
                                  "Práce se souborem",
                                  "Databáze",
                                  "Grafika",
                                  "Kreslení",
                                  "Další projekty"};
    ASSERT_EQ(form1().notebook().count(), captions.size());
    for (int i = 0; i < captions.size(); ++i)
        EXPECT_EQ(form1().notebook().tabText(i), captions[i]);
    EXPECT_EQ(form1().notebook().size(), QSize(780, 492));
    EXPECT_EQ(form1().statusPanelText(0), "ver. 2.6.12.06.22");
    EXPECT_EQ(form1().statusPanelText(1), "Windows běží 0 minut.");
    EXPECT_FALSE(form1().statusPanelText(2).isEmpty());
    EXPECT_EQ(form1().skinPicture().picture().toImage(), imageOf(skinPath("Butterfly", "main.ico")));
    EXPECT_EQ(form1().skinPicture().picture().width(), 256) << "an icon shows its largest picture";
    EXPECT_EQ(form1().titlePicture().picture().toImage(), imageOf(skinPath("Butterfly", "icon.ico")));
}

TEST_F(ShellTest, UptimeInWholeMinutes)
{
    start();
    // Ticks are milliseconds, divided by 60000 and rounded down: 59999 still gives 0, and 90
    // minutes 59 seconds (5459000) gives 90. The last row is the largest 32-bit count, 4294967295
    // / 60000 = 71582.79, which would come out negative if it were handled as a signed number.
    const struct {
        std::uint32_t ticks;
        const char *text;
    } rows[] = {
        {59999, "Windows běží 0 minut."},
        {60000, "Windows běží 1 minut."},
        {(90 * 60 + 59) * 1000, "Windows běží 90 minut."},
        {4294967295u, "Windows běží 71582 minut."},
    };
    for (const auto &row : rows) {
        services.ticks = row.ticks;
        // The panel is brought up to date by this command, so each row sets the ticks first and
        // then triggers it.
        item("Aktualizovat1").trigger();
        EXPECT_EQ(form1().statusPanelText(1), QString::fromUtf8(row.text)) << row.ticks;
    }
}

TEST_F(ShellTest, EachSkinWritesItsKeysMovesTheMarkAndSurvivesARestart)
{
    start();
    // Butterfly comes twice in a row: choosing the skin that is already marked must leave the mark
    // on it and the file with the same bytes.
    for (const char *skin : {"Anime", "JGirls", "Butterfly", "Butterfly"}) {
        SCOPED_TRACE(skin);
        const QString name = QString::fromLatin1(skin);
        item((name + "Skin1").toLatin1()).trigger();
        // The whole file is compared, which fixes the key order defi1, defi3, def and the CRLF
        // line ends. It also shows that a later choice replaces the old values instead of adding a
        // second section. Paths are stored in the file name encoding of the system.
        const QByteArray expected = "[Skin]\r\ndefi1=" + QFile::encodeName(skinPath(name, "main.ico")) +
                                    "\r\ndefi3=" + QFile::encodeName(skinPath(name, "icon.ico")) +
                                    "\r\ndef=" + name.toLatin1() + "\r\n";
        EXPECT_EQ(settingsBytes(), expected);
        EXPECT_EQ(checkedSkin(), name + "Skin1");
        EXPECT_EQ(form1().skinPicture().picture().toImage(), imageOf(skinPath(name, "main.ico")));
        EXPECT_EQ(form1().titlePicture().picture().toImage(), imageOf(skinPath(name, "icon.ico")));
    }
    // The loop ended on Butterfly, which is also the default mark. Anime is chosen before the
    // restart so that a start that ignored the file could not pass.
    item("AnimeSkin1").trigger();
    start();
    EXPECT_TRUE(services.errors().isEmpty());
    EXPECT_EQ(checkedSkin(), "AnimeSkin1");
    EXPECT_EQ(form1().skinPicture().picture().toImage(), imageOf(skinPath("Anime", "main.ico")));
    EXPECT_EQ(form1().titlePicture().picture().toImage(), imageOf(skinPath("Anime", "icon.ico")));
}

TEST_F(ShellTest, MissingSkinFolderBeepsKeepsThePicturesAndIsReportedAgainAtTheNextStart)
{
    // Only JGirls is removed. Butterfly stays whole, so the start itself is silent and the single
    // sound and message counted below belong to the menu command.
    std::filesystem::remove_all(std::filesystem::path(dir.path().toStdString()) / "Skins" / "JGirls");
    start();
    const QImage before = form1().skinPicture().picture().toImage();
    item("JGirlsSkin1").trigger();
    EXPECT_EQ(services.sounds(), std::vector<Sound>{Sound::Error});
    EXPECT_EQ(services.messages(), QStringList{skinFailure(skinPath("JGirls", "main.ico"))});
    // A failed load does not undo the choice: the mark and the stored def both move to JGirls
    // while the old picture stays. Because the file now names the missing skin, the next start
    // fails on it again.
    EXPECT_EQ(checkedSkin(), "JGirlsSkin1");
    EXPECT_EQ(form1().skinPicture().picture().toImage(), before);
    EXPECT_TRUE(settingsBytes().contains("def=JGirls\r\n"));

    // Drops the first report, so that the message checked after the second start can come from
    // that start alone.
    services.clear();
    bool visibleAtMessage = true;
    services.onBox = [&](const Event &) { visibleAtMessage = app->form1().isVisible(); };
    start();
    EXPECT_EQ(services.messages(), QStringList{skinFailure(skinPath("JGirls", "main.ico"))});
    EXPECT_FALSE(visibleAtMessage);
    EXPECT_EQ(checkedSkin(), "JGirlsSkin1");
}

TEST_F(ShellTest, CheckMarkFollowsDefExactlyWhileThePicturesFollowTheirPaths)
{
    // def differs from the skin's name just in case. The comparison is exact, so no item matches
    // "anime" and the mark falls back to Butterfly, while defi1 and defi3 are loaded as plain
    // paths and show Anime.
    writeSettings("[Skin]\r\ndefi1=" + QFile::encodeName(skinPath("Anime", "main.ico")) +
                  "\r\ndefi3=" + QFile::encodeName(skinPath("Anime", "icon.ico")) + "\r\ndef=anime\r\n");
    start();
    EXPECT_TRUE(services.events.empty());
    EXPECT_EQ(checkedSkin(), "ButterflySkin1");
    EXPECT_EQ(form1().skinPicture().picture().toImage(), imageOf(skinPath("Anime", "main.ico")));
}

TEST_F(ShellTest, MovedProgramFolderReportsTheOldPathUntilASkinIsChosenAgain)
{
    start();
    item("AnimeSkin1").trigger();
    // The absolute path that the command above stored as defi1. It is kept for the later check, as
    // the message has to name the old place and not the new one.
    const QString oldMain = skinPath("Anime", "main.ico");
    // The first application has to be gone before its folder is moved and a second one is built on
    // the same services.
    app.reset();

    QTemporaryDir moved;
    // The target is a name inside the new temporary folder, since a rename needs a destination
    // that does not exist yet.
    const QString newFolder = moved.path() + "/renamed";
    ASSERT_TRUE(QDir().rename(dir.path(), newFolder));
    shell::Application second(services, platform::ProgramLayout::portable(newFolder));
    // Clearing between construction and showMainWindow() ties the message to showing the window:
    // that is the step which loads the stored skin.
    services.clear();
    second.form1().showMainWindow();
    EXPECT_EQ(services.messages(), QStringList{skinFailure(oldMain)});

    services.clear();
    // Choosing the skin takes its pictures from the folder the program now runs in, so nothing is
    // reported, although Anime was the stored skin before as well.
    second.dataModule3().item("AnimeSkin1").trigger();
    EXPECT_TRUE(services.events.empty());
    EXPECT_EQ(second.form1().skinPicture().picture().toImage(), imageOf(newFolder + "/Skins/Anime/main.ico"));
    QDir().rename(newFolder, dir.path()); // let the fixture clean up
}

TEST_F(ShellTest, EggFlagsReadAsIntegersOtherThanZero)
{
    // 7 counts as set because it is not zero, "yes" is no number and reads as not set, and 0x1 is
    // accepted as hexadecimal 1.
    writeSettings("[egg]\r\negg1=7\r\negg2=yes\r\negg3=0x1\r\n");
    start();
    EXPECT_TRUE(item("EGG11").isEnabled());
    EXPECT_FALSE(item("EGG21").isEnabled());
    EXPECT_TRUE(item("EGG31").isEnabled());
}

TEST_F(ShellTest, ANonPictureSkinPathFallsThroughToTheDefaultErrorBoxAndTheWindowStillShows)
{
    // The type is judged by the extension, and the failure arrives among the errors and not as the
    // skin message of skinFailure().
    writeSettings("[Skin]\r\ndefi1=" + QFile::encodeName(folder() + "notes.txt") + "\r\n");
    start();
    // ")" sorts before ".": the box adds no full stop.
    EXPECT_EQ(services.errors(), QStringList{"Unknown picture file extension (.txt)"});
    // The error ends the loading of the picture but not the start.
    EXPECT_TRUE(form1().isVisible());
}

TEST_F(ShellTest, TabPagesShowTheWindowsButtonFace)
{
    start();
    const QColor buttonFace = form1().palette().color(QPalette::Window);
    for (int page : {0, 1, 9}) {
        // Selecting comes before the grab, since a page that is not current is hidden and would
        // not be painted.
        form1().selectPage(page);
        QWidget &shown = form1().page(page);
        // The whole window is grabbed, not the page alone, so the pixel shows what really ends up
        // on screen, including anything the notebook paints behind the page. This is why the
        // corner is mapped to window coordinates.
        const QImage shot = form1().grab().toImage();
        // The bottom right corner of a page holds no control.
        const QPoint corner = shown.mapTo(&form1(), QPoint(shown.width() - 3, shown.height() - 3));
        EXPECT_EQ(shot.pixelColor(corner), buttonFace) << "page " << page;
    }
}

TEST_F(ShellTest, TheCreditPanelTakesTheRestOfTheStatusBarWithItsTextOffTheFrame)
{
    start();
    auto *credit = form1().findChild<QLabel *>("Panel2");
    ASSERT_NE(credit, nullptr);
    const QWidget *bar = credit->parentWidget();
    // right() is the last column inside the rectangle, hence the minus one: in a bar 100 pixels
    // wide the panel has to end at 99.
    EXPECT_EQ(credit->geometry().right(), bar->width() - 1);
    EXPECT_GT(credit->width(), 100);
    // The mask removes the vertical flags, which would otherwise make the comparison fail.
    EXPECT_EQ(credit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    const QImage shot = credit->grab().toImage();
    // Looks for the last column with a dark pixel. Columns are visited from left to right, so the
    // latest hit is the rightmost. Two columns at the right and three rows at the top and bottom
    // are left out to keep the frame from counting as text. If no ink is found the value stays -1
    // and the first check below fails.
    int rightmostInk = -1;
    for (int x = 0; x < shot.width() - 2; ++x)
        for (int y = 3; y < shot.height() - 3; ++y)
            if (qGray(shot.pixel(x, y)) < 128)
                rightmostInk = x;
    // For a panel 200 pixels wide the scan covers columns 0 to 197, and the text has to end
    // between 101 and 195.
    EXPECT_GT(rightmostInk, shot.width() / 2) << "the text stands right";
    EXPECT_LT(rightmostInk, shot.width() - 4) << "and does not touch the frame";
}

// With the metric-compatible faces of tools/setup.sh the texts keep the sizes
// they were laid out for, and still fit their boxes.
TEST_F(ShellTest, TitlesAndTabCaptionsKeepTheirSizesAndFit)
{
    start();
    for (const char *name : {"StaticText1", "StaticText2"}) {
        auto *title = form1().findChild<QLabel *>(name);
        ASSERT_NE(title, nullptr) << name;
        // pixelSize() is -1 for a font set in points, so this also holds the title to a size in
        // pixels.
        EXPECT_EQ(title->font().pixelSize(), 20) << name;
        // The advance is the width the text needs on one line; contentsRect() is what the label
        // has left for it inside its frame and margins.
        EXPECT_LE(QFontMetrics(title->font()).horizontalAdvance(title->text()), title->contentsRect().width()) << name;
    }
    const QTabBar *tabs = form1().notebook().tabBar();
    EXPECT_EQ(tabs->font().pixelSize(), 11);
    // A bar that wants more width than the notebook has could not show all its captions in full at
    // once.
    EXPECT_LE(tabs->sizeHint().width(), form1().notebook().width());
}
