// For a library preloaded (LD_PRELOAD) into a Qt program by a test: defines
// QApplication::exec, so that `start` runs once the program enters its event
// loop, which then runs as usual. Include it in one source of the library only.
#pragma once

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

namespace testing_support {
void onEventLoop(); // defined by the library
}

int QApplication::exec()
{
    QTimer::singleShot(0, qApp, testing_support::onEventLoop);
    using Exec = int (*)();
    static const auto realExec = reinterpret_cast<Exec>(dlsym(RTLD_NEXT, "_ZN12QApplication4execEv"));
    if (!realExec) {
        std::fprintf(stderr, "preloaded library: QApplication::exec not found\n");
        _exit(4);
    }
    return realExec();
}
