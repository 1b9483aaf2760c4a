// Preloaded (LD_PRELOAD) into an installed Tirvalonachan by the install
// tests: when the program enters its event loop, it picks the skin named in
// TIRVALONA_CHOOSE_SKIN from the menu "Skiny", as a click on the item would,
// and the process ends once that is handled. Exit status: 0 the main window
// showed and the skin was chosen without a message, 3 no window showed, 4 no
// such menu item, 5 a message box opened (its text on standard error).
#include "support/on_event_loop.h"
#include <QAction>

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {

QAction *menuItem(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *menu = qobject_cast<QMenu *>(window))
            if (auto *item = menu->findChild<QAction *>(name))
                return item;
    return nullptr;
}

bool aWindowShows()
{
    for (const QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && !qobject_cast<const QMenu *>(window))
            return true;
    return false;
}

// Runs inside the event loop of any message box the choice opens.
void failOnAMessageBox()
{
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
        std::fprintf(stderr, "choose_skin_on_start: a message box: %s\n", qPrintable(box->text()));
        _exit(5);
    }
}

void chooseTheSkin()
{
    if (!aWindowShows())
        _exit(3);
    QAction *item = menuItem(qEnvironmentVariable("TIRVALONA_CHOOSE_SKIN") + QStringLiteral("Skin1"));
    if (!item)
        _exit(4);
    QTimer::singleShot(0, qApp, failOnAMessageBox);
    item->trigger();
    failOnAMessageBox();
    _exit(0);
}

} // namespace

void testing_support::onEventLoop()
{
    chooseTheSkin();
}
