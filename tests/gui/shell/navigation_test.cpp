// Menus, shortcuts, page selection and the end of the program.
#include "gui/shell/shell_fixture.h"

#include "drawing/chart_window.h"
#include "drawing/drawing_test_window.h"
#include "filetools/settings_dialog.h"
#include "platform/qt_services.h"
#include "projects/picture_windows.h"
#include "records/correction_dialog.h"
#include "records/removal_dialog.h"
#include "shell/about_box.h"
#include "shell/egg_windows.h"
#include "shell/grafika_page.h"
#include "shell/pages.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// Drives the shell as a user would, with keys, mouse events and triggered menu actions, and reads
// the outcome from the page index, the status panel, window visibility and the events recorded by
// the fixture's services. Most tests call start() first, and those that send shortcuts then
// activate a window, since Qt matches shortcuts against the active one. captionsOf() flattens a
// menu into text rows, so a whole menu, order included, is compared as one list. The message box
// test stands apart: it uses the real Qt services and no application.
QStringList captionsOf(const QMenu &menu)
{
    QStringList out;
    for (const QAction *action : menu.actions()) {
        QString row = action->objectName() + "|" + action->text();
        // The third part appears only for an action with a shortcut: "Tirvalona1|Home|F1", but
        // "exit|Zavřít".
        if (!action->shortcut().isEmpty())
            row += "|" + action->shortcut().toString();
        out << row;
    }
    return out;
}

// Makes the window active both for the window system and for Qt, then waits until that has taken
// effect, because a key sent earlier could miss its shortcut. A failed ASSERT leaves only this
// helper: the failure is recorded and the calling test goes on.
void activate(QWidget &window)
{
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

} // namespace

TEST_F(ShellTest, MainMenuItemsCaptionsAndShortcuts)
{
    start();
    const QList<QAction *> menus = form1().menuBar()->actions();
    QStringList titles;
    for (const QAction *menu : menus)
        titles << menu->text();
    EXPECT_EQ(titles, (QStringList{"&Soubor", "&Možnosti", "&Skiny", "&Easter EGGS", "&Nápověda"}));
    EXPECT_EQ(captionsOf(*menus[0]->menu()),
              (QStringList{"Tirvalona1|Home|F1", "AB1|A +/- B|F2", "N903helnk1|90° 3úhelník|F3", "Mzdy1|Mzdy|F4",
                           "Maturitnzkouka1|Maturitní zkouška|F5", "SlovnKompiltor1|Slovní Kompilátor|F6",
                           "Prcesesouborem1|Práce se souborem|F7", "Databze1|Databáze|F8", "Grafika1|Grafika|F9",
                           "Kreslen1|Kreslení|F10", "Dalprojekty1|Další projekty|F11", "Zavrit1|&Zavřít|Ctrl+W"}));
    EXPECT_EQ(captionsOf(*menus[1]->menu()), QStringList{"Aktualizovat1|Akt&ualizovat Čas|Ctrl+R"});
    EXPECT_EQ(captionsOf(*menus[2]->menu()),
              (QStringList{"ButterflySkin1|&Butterfly Skin", "AnimeSkin1|&Anime Skin", "JGirlsSkin1|&JGirls Skin"}));
    EXPECT_EQ(captionsOf(*menus[3]->menu()), (QStringList{"EGG11|EGG #&1", "EGG21|EGG #&2", "EGG31|EGG #&3"}));
    EXPECT_EQ(captionsOf(*menus[4]->menu()), QStringList{"Oprogramu1|&O programu..."});
    // The popup rows carry no shortcut part. In Qt a key held by two enabled actions in the same
    // context is ambiguous and triggers neither, so the keys stay with the main menu items alone.
    EXPECT_EQ(
        captionsOf(app->dataModule3().PopupMenu1()),
        (QStringList{"Home1|Home", "AB2|A +/- B", "N903helnk2|90° 3úhelník", "Mzdy2|Mzdy",
                     "Maturitnzkouka2|Maturitní zkouška", "SlovnKompiltor2|Slovní Kompilátor",
                     "Prcesesouborem2|Práce se souborem", "Databze2|Databáze", "Grafika2|Grafika", "Kreslen2|Kreslení",
                     "Dalprojekty2|Další projekty", "Aktualizovat2|Aktualizovat Čas", "exit|Zavřít"}));
}

TEST_F(ShellTest, FunctionKeysSelectPagesFromAnEditBoxAndLeaveItsText)
{
    start();
    activate(form1());
    // Each row of shell::pages ties a key, a tab caption and an object name to its own index. The
    // widget's name is read after the key press, because a page is built only when first shown.
    for (int page = 0; page < shell::PageCount; ++page) {
        QTest::keyClick(&form1(), shell::pages[page].key);
        EXPECT_EQ(form1().pageIndex(), page);
        EXPECT_EQ(form1().notebook().tabText(page), QString::fromUtf8(shell::pages[page].tabCaption));
        EXPECT_EQ(form1().notebook().widget(page)->objectName(), shell::pages[page].objectName);
    }
    form1().selectPage(shell::pageIndex("PageA"));
    auto *edit = pageNamed("PageA").findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr) << "page A has its edit boxes";
    edit->setFocus();
    edit->setText("123");
    // F6 goes to the edit box itself, so the shortcut has to win over the focused field. The text
    // is checked afterwards to show that changing the page neither clears nor alters it.
    QTest::keyClick(edit, Qt::Key_F6);
    EXPECT_EQ(form1().pageIndex(), shell::pageIndex("PageE"));
    EXPECT_EQ(edit->text(), "123");
}

TEST_F(ShellTest, EnterClicksTheFocusedButtonOfAPageOrWindow)
{
    start();
    activate(form1());
    form1().selectPage(shell::pageIndex("PageA"));
    QWidget &page = pageNamed("PageA");
    const auto button = [&](const char *caption) {
        for (QPushButton *candidate : page.findChildren<QPushButton *>())
            if (candidate->text() == QString::fromUtf8(caption))
                return candidate;
        // The cast gives both returns of the lambda the same type; a bare nullptr would make the
        // deduced return types differ.
        return static_cast<QPushButton *>(nullptr);
    };
    const QList<QLineEdit *> fields = page.findChildren<QLineEdit *>();
    ASSERT_GE(fields.size(), 2);
    // The two fields are the operands: 40 + 2 gives the 42 expected in Label6a.
    fields[0]->setText("40");
    fields[1]->setText("2");
    auto *result = page.findChild<QLabel *>("Label6a");
    ASSERT_NE(result, nullptr);
    button("OK")->setFocus();
    QTest::keyClick(button("OK"), Qt::Key_Return);
    EXPECT_EQ(result->text(), "42") << "Return";
    // An ordinary click gives the same 42, so Return did what the button does.
    button("OK")->click();
    ASSERT_EQ(result->text(), "42");
    button("Vymazat")->setFocus();
    // Qt reports the keypad's Enter as Key_Enter and the main one as Key_Return, so each needs its
    // own check.
    QTest::keyClick(button("Vymazat"), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(result->text(), "") << "Enter of the keypad";
    // With a modifier it is some other command, and a field keeps Enter to itself.
    fields[0]->setText("1");
    // The label is still blank from the clearing above, so text in it after either of the next two
    // key presses would mean that OK had been clicked.
    button("OK")->setFocus();
    QTest::keyClick(button("OK"), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(result->text(), "");
    fields[0]->setFocus();
    QTest::keyClick(fields[0], Qt::Key_Return);
    EXPECT_EQ(result->text(), "");

    // The same key handling is checked in a separate window, where the effect of the button is
    // that the window hides.
    filetools::TForm4 &settings = app->form4();
    settings.showWindow();
    activate(settings);
    auto *ok = settings.findChild<QPushButton *>("BitBtn3f");
    ASSERT_NE(ok, nullptr);
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_FALSE(settings.isVisible()) << "\"OK\" hides the dialog";
}

TEST_F(ShellTest, ShortcutsActWhileASecondaryWindowIsActive)
{
    start();
    item("Oprogramu1").trigger();
    shell::TForm2 &about = app->form2();
    ASSERT_TRUE(about.isVisible());
    activate(about);
    // The key is sent to the about box, yet the page changes in the main window, and the box stays
    // open.
    QTest::keyClick(&about, Qt::Key_F11);
    EXPECT_EQ(form1().pageIndex(), shell::pageIndex("PageI"));
    EXPECT_TRUE(about.isVisible());
}

TEST_F(ShellTest, ShortcutsDoNotActWhileAModalBoxIsOpen)
{
    start();
    activate(form1());
    QDialog modal;
    modal.setModal(true);
    modal.show();
    activate(modal);
    // F2 would lead to PageA, so remaining on Home shows that the modal dialog held the shortcut
    // back. The same key is repeated once the dialog is hidden, which rules out a shortcut that
    // never worked at all.
    QTest::keyClick(&modal, Qt::Key_F2);
    EXPECT_EQ(form1().pageIndex(), shell::pageIndex("Home"));
    modal.hide();
    activate(form1());
    QTest::keyClick(&form1(), Qt::Key_F2);
    EXPECT_EQ(form1().pageIndex(), shell::pageIndex("PageA"));
}

TEST_F(ShellTest, CtrlRRefreshesTheUptimeAndStaysOnThePage)
{
    start();
    activate(form1());
    form1().selectPage(shell::pageIndex("PageC"));
    // The ticks are milliseconds and only whole minutes are shown: 125000 / 60000 gives 2, and the
    // remaining 5 seconds are dropped.
    services.ticks = 125000;
    QTest::keyClick(&form1(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(form1().statusPanelText(1), "Windows běží 2 minut.");
    EXPECT_EQ(form1().pageIndex(), shell::pageIndex("PageC"));
}

TEST_F(ShellTest, PopupCommandsMatchTheirMainMenuTwins)
{
    start();
    // The spy is attached after start(), so page changes made while starting are not counted. Home
    // is already the current page, and QTabWidget emits currentChanged only when the index really
    // changes.
    QSignalSpy pageChanges(&form1().notebook(), &QTabWidget::currentChanged);
    item("Home1").trigger();
    EXPECT_EQ(form1().pageIndex(), shell::pageIndex("Home"));
    EXPECT_EQ(pageChanges.count(), 0) << "selecting the shown page changes nothing";
    item("Databze2").trigger();
    EXPECT_EQ(form1().pageIndex(), shell::pageIndex("PageG"));
    services.ticks = 60000;
    item("Aktualizovat2").trigger();
    EXPECT_EQ(form1().statusPanelText(1), "Windows běží 1 minut.");
    // None of these commands may bring up a message or another recorded event.
    EXPECT_TRUE(services.events.empty());
}

TEST_F(ShellTest, DisabledEggItemIgnoresItsCommand)
{
    start();
    // QAction::trigger() does nothing on a disabled action, so this goes the same way as a user's
    // click on a greyed item. The egg items start disabled here because no settings file unlocks
    // them.
    item("EGG11").trigger();
    item("EGG21").trigger();
    EXPECT_TRUE(services.events.empty());
    EXPECT_FALSE(app->form5().isVisible());
}

TEST_F(ShellTest, MouseMoveOverTheWindowsOwnSurfaceRefreshesTheUptime)
{
    start();
    // The new tick count, 180000 / 60000 = 3 minutes, is set before both moves, so the panel
    // changes only when a move really refreshes it. The first move lands on the notebook's page
    // and must leave the old text.
    services.ticks = 180000;
    QTest::mouseMove(form1().notebook().currentWidget(), QPoint(50, 50));
    EXPECT_NE(form1().statusPanelText(1), "Windows běží 3 minut.") << "over a child control";
    QTest::mouseMove(form1().centralWidget(), QPoint(400, 20)); // the title row, right of the title
    EXPECT_EQ(form1().statusPanelText(1), "Windows běží 3 minut.");
}

TEST_F(ShellTest, CtrlWEndsTheProgramWithSecondaryWindowsOpenAndCleansUp)
{
    // The work files are made before the start, as if left by earlier work. Each QFile closes at
    // the end of its pass, so none is held open when the program removes them.
    for (const char *name : {"temp.ds9", "temp1.ds9"}) {
        QFile file(folder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    start();
    QSignalSpy closed(&form1(), &shell::TForm1::closed);
    // The item is disabled at start and would ignore trigger(), so it is enabled by hand to get a
    // secondary window open.
    item("EGG21").setEnabled(true);
    item("EGG21").trigger();
    activate(app->form5());
    // Ctrl+W is pressed in the egg window but must close the main one, and closed() must come
    // exactly once.
    QTest::keyClick(&app->form5(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(form1().isVisible());
    // The files are looked for only after the application is destroyed, when the whole shutdown
    // has run.
    app.reset();
    EXPECT_FALSE(QFile::exists(folder() + "temp.ds9"));
    EXPECT_FALSE(QFile::exists(folder() + "temp1.ds9"));
}

TEST_F(ShellTest, CleanUpIgnoresAMissingWorkFile)
{
    {
        // Only the second work file exists. The missing temp.ds9 must neither stop the removal of
        // this one nor be reported as an error. The inner block closes the file before the program
        // starts.
        QFile file(folder() + "temp1.ds9");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    start();
    item("exit").trigger();
    app.reset();
    EXPECT_FALSE(QFile::exists(folder() + "temp1.ds9"));
    EXPECT_EQ(services.errors(), QStringList{});
}

TEST_F(ShellTest, SecondaryWindowsExistHiddenWithTheirCaptionsAndSizes)
{
    start();
    const struct {
        QWidget *window;
        const char *caption;
        QSize size;
    } rows[] = {
        {&app->form2(), "O programu...", {500, 313}},
        {&app->form4(), "Práce se souborem", {369, 296}},
        {&app->form5(), "EGG #2", {292, 68}},
        {&app->form6(), "Databáze", {357, 458}},
        {&app->form7(), "Oprava", {544, 303}},
        {&app->form8(), "Kreslení", {480, 320}},
        {&app->form9(), "Kreslení", {630, 580}},
        {&app->form10(), "Pikselar (Photo)", {771, 600}},
        {&app->form11(), "Pikselar (Callisto)", {386, 600}},
        {&app->form12(), "EGG #3", {600, 500}},
        {&app->form13(), "Retusar", {800, 600}},
    };
    for (const auto &row : rows) {
        // Two windows share the caption "Kreslení"; in a failure message their sizes tell them
        // apart.
        SCOPED_TRACE(row.caption);
        EXPECT_FALSE(row.window->isVisible());
        EXPECT_EQ(row.window->windowTitle(), QString::fromUtf8(row.caption));
        EXPECT_EQ(row.window->size(), row.size);
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        EXPECT_EQ(row.window->minimumSize(), row.window->maximumSize());
        EXPECT_TRUE(row.window->windowFlags() & Qt::WindowStaysOnTopHint);
    }
}

TEST_F(ShellTest, WindowsMadeAtTheirFirstShowShowEveryControl)
{
    start();
    for (QWidget *window :
         std::initializer_list<QWidget *>{&app->form2(), &app->form4(), &app->form6(), &app->form7()}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        window->show();
        // The controls are collected after show(), since a window may build them only then. In Qt
        // a child added to a window that is already visible stays hidden until it is shown itself,
        // and the loop below catches such a control.
        const QList<QWidget *> controls = window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        EXPECT_FALSE(controls.isEmpty());
        for (const QWidget *control : controls)
            EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
        window->hide();
    }
}

TEST(RealMessageBox, CaptionTextNoIconAndOneOkButton)
{
    platform::QtServices services;
    QString title, text;
    // Warning is a deliberately wrong start value: the later check for NoIcon can pass only if the
    // callback has read a real box.
    QMessageBox::Icon icon = QMessageBox::Warning;
    int buttons = 0;
    QString buttonText;
    // showMessage() does not return until the box is closed, so the inspection is queued
    // beforehand and runs in the box's own event loop. It copies the values out first and clicks
    // last, because the click ends the box.
    QTimer::singleShot(0, qApp, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->buttons().size();
        buttonText = box->buttons().value(0)->text();
        QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
    });
    services.showMessage("Tu nic není!");
    EXPECT_EQ(title, "Tirvalona-chan");
    EXPECT_EQ(text, "Tu nic není!");
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(buttons, 1);
    // The ampersand is only a mnemonic mark that the platform or style may add, so it is removed
    // before comparing.
    EXPECT_EQ(buttonText.remove('&'), "OK");
}

TEST_F(ShellTest, MenusUseTheWindowsFontAndTheMenuBarHasNoContextMenu)
{
    start();
    const QFont windowFont = form1().font();
    std::vector<QMenu *> menus = app->dataModule3().mainMenus();
    menus.push_back(&app->dataModule3().PopupMenu1());
    for (const QMenu *menu : menus) {
        EXPECT_EQ(menu->font().family(), windowFont.family()) << menu->objectName().toStdString();
        EXPECT_EQ(menu->font().pixelSize(), 11) << menu->objectName().toStdString();
    }

    activate(form1());
    QMenuBar *bar = form1().menuBar();
    const QPoint empty(bar->width() - 20, bar->height() / 2);
    // The point lies 20 pixels from the right end of the bar. It must be clear of every title, or
    // the click would test a menu title rather than the empty bar.
    ASSERT_EQ(bar->actionAt(empty), nullptr);
    // Through the window, as the system delivers the press that asks for a context menu.
    QTest::mouseClick(form1().windowHandle(), Qt::RightButton, {}, bar->mapTo(&form1(), empty));
    EXPECT_FALSE(app->dataModule3().PopupMenu1().isVisible()) << "not from the menu bar";
    QTest::mouseClick(form1().windowHandle(), Qt::RightButton, {},
                      form1().centralWidget()->mapTo(&form1(), QPoint(400, 20)));
    EXPECT_TRUE(app->dataModule3().PopupMenu1().isVisible()) << "but from the window's surface";
    // An open popup grabs the mouse and keyboard, so it is closed before the test ends.
    app->dataModule3().PopupMenu1().hide();
}

TEST_F(ShellTest, APageIsMadeWhenFirstShownAndItsRequestsAreThenConnected)
{
    start();
    // The loop begins at 1 because page 0 is the one shown at start and so is already built.
    for (int page = 1; page < shell::PageCount; ++page)
        EXPECT_EQ(form1().madePage(page), nullptr) << "page " << page << " is not built at start";

    activate(form1());
    QTest::keyClick(&form1(), Qt::Key_F9);
    auto *grafika = qobject_cast<shell::GrafikaPage *>(form1().madePage(shell::pageIndex("Grafika")));
    // qobject_cast gives null both for a page not yet made and for one of another class.
    ASSERT_NE(grafika, nullptr) << "shown, so made";
    EXPECT_TRUE(grafika->isVisible());
    EXPECT_EQ(&pageNamed("Grafika"), grafika) << "made once";
    // The press shows that the page's signals were connected when it was built, after the other
    // windows already existed.
    QTest::mousePress(grafika->Shape1g(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(app->form12().isVisible()) << "its request reaches the egg window";
    // Showing one page must not build others along with it.
    EXPECT_EQ(form1().madePage(shell::pageIndex("PageH")), nullptr);
}
