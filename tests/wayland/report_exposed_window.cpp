// Preloaded (LD_PRELOAD) into Tirvalonachan by the Wayland test: once the
// program runs its event loop, waits for its main window to be exposed by the
// compositor (which needs the compositor's configure of the window's surface)
// and ends. Exit status 0 with "exposed on wayland as <app id>" when it was,
// 3 when no window was exposed within 20 seconds, 4 on another platform.
#include "support/on_event_loop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <unistd.h>

namespace {

bool mainWindowExposed()
{
    for (const QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed() &&
            window->objectName() == QStringLiteral("Form1"))
            return true;
    return false;
}

void watch()
{
    if (QGuiApplication::platformName() != QStringLiteral("wayland")) {
        std::fprintf(stderr, "report_exposed_window: platform %s\n", qPrintable(QGuiApplication::platformName()));
        _exit(4);
    }
    static QElapsedTimer waited;
    waited.start();
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, qApp, [] {
        if (mainWindowExposed()) {
            std::printf("exposed on wayland as %s\n", qPrintable(QGuiApplication::desktopFileName()));
            std::fflush(stdout);
            _exit(0);
        }
        if (waited.elapsed() > 20000)
            _exit(3);
    });
    poll->start(20);
}

} // namespace

void testing_support::onEventLoop()
{
    watch();
}
