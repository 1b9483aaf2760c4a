// Preloaded into a Qt program (LD_PRELOAD): when the program enters its event
// loop, the window it showed first is made and shown; as soon as every event
// that showing queued has been handled, the process ends at once. The time
// from exec to exit is therefore the program's start-up up to shown and idle.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

int QApplication::exec()
{
    // A zero timer fires once the window system's queue is empty.
    QTimer::singleShot(0, qApp, [] {
        bool shown = false;
        for (const QWidget *window : QApplication::topLevelWidgets())
            shown = shown || window->isVisible();
        _exit(shown ? 0 : 3);
    });
    using Exec = int (*)();
    static const auto realExec = reinterpret_cast<Exec>(dlsym(RTLD_NEXT, "_ZN12QApplication4execEv"));
    if (!realExec) {
        std::fprintf(stderr, "quit_when_idle: QApplication::exec not found\n");
        _exit(4);
    }
    return realExec();
}
