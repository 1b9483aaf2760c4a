// The anchor of the start-up benchmark: a bare Qt main window of the main
// window's size with eleven empty tabs and the same menus (the menu bar's five
// menus with their items, shortcuts, radio group and disabled items, and the
// context menu), made and shown the plain way.
#include <QActionGroup>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

namespace {

// The Soubor menu reads this by index and the context menu walks it whole, so it has to keep at
// least the eleven entries that the menu's loop counts to. The tabs spell out a list of their own.
const char *const captions[] = {"Home",
                                "A +/- B",
                                "90° 3úhelník",
                                "Mzdy",
                                "Maturitní zkouška",
                                "Slovní Kompilátor",
                                "Práce se souborem",
                                "Databáze",
                                "Grafika",
                                "Kreslení",
                                "Další projekty"};

// Appends an action that the menu owns; callers get the pointer only to adjust it further. Without
// keys the sequence is empty, so the action gets no shortcut.
QAction *item(QMenu &menu, const char *caption, const QKeySequence &keys = {})
{
    QAction *action = menu.addAction(QString::fromUtf8(caption));
    action->setShortcut(keys);
    action->setShortcutContext(Qt::ApplicationShortcut);
    return action;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu);
    QMainWindow window;
    auto *tabs = new QTabWidget;
    for (const char *caption : {"Home", "A +/- B", "90° 3úhelník", "Mzdy", "Maturitní zkouška", "Slovní kompilátor",
                                "Práce se souborem", "Databáze", "Grafika", "Kreslení", "Další projekty"})
        tabs->addTab(new QWidget, QString::fromUtf8(caption));
    window.setCentralWidget(tabs);

    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&Soubor"));
    // The function key codes are consecutive, so page 0 gets F1 and page 10 gets F11.
    for (int page = 0; page < 11; ++page)
        item(*file, captions[page], QKeySequence(Qt::Key_F1 + page));
    item(*file, "&Zavřít", QKeySequence(Qt::CTRL | Qt::Key_W));
    item(*window.menuBar()->addMenu(QStringLiteral("&Možnosti")), "Akt&ualizovat Čas",
         QKeySequence(Qt::CTRL | Qt::Key_R));
    QMenu *skins = window.menuBar()->addMenu(QStringLiteral("&Skiny"));
    // An action group is exclusive by default, so checking one skin unchecks the other two.
    auto *radio = new QActionGroup(skins);
    for (const char *skin : {"&Butterfly Skin", "&Anime Skin", "&JGirls Skin"}) {
        QAction *action = item(*skins, skin);
        action->setCheckable(true);
        radio->addAction(action);
    }
    radio->actions().first()->setChecked(true);
    QMenu *eggs = window.menuBar()->addMenu(QStringLiteral("&Easter EGGS"));
    for (const char *egg : {"EGG #&1", "EGG #&2", "EGG #&3"})
        item(*eggs, egg)->setEnabled(false);
    item(*window.menuBar()->addMenu(QStringLiteral("&Nápověda")), "&O programu...");

    // Filled but not shown. Its items carry no keys, which would otherwise clash with the same
    // shortcuts in the menu bar.
    QMenu popup;
    for (const char *caption : captions)
        item(popup, caption);
    item(popup, "Aktualizovat Čas");
    item(popup, "Zavřít");

    window.setWindowTitle(QStringLiteral("Tirvalona-chan"));
    // Read after the menus are added, because the bar's height hint depends on its entries. A hint
    // of 22 would make the window 608 high.
    window.resize(794, 586 + window.menuBar()->sizeHint().height());
    window.show();
    return QApplication::exec();
}
