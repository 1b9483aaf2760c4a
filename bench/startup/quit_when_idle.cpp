// Preloaded into a Qt program (LD_PRELOAD): when the program enters its event
// loop, the window it showed first is made and shown; as soon as every event
// that showing queued has been handled, the process ends at once. The time
// from exec to exit is therefore the program's start-up up to shown and idle.
#include "support/on_event_loop.h"

#include <QWidget>

// Runs from a zero timer, which fires once the window system's queue is empty.
void testing_support::onEventLoop()
{
    bool shown = false;
    for (const QWidget *window : QApplication::topLevelWidgets())
        shown = shown || window->isVisible();
    _exit(shown ? 0 : 3);
}
