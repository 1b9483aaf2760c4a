#include "platform/program_layout.h"
#include "platform/qt_services.h"
#include "shell/application.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication qt(argc, argv);
    // Popup menus open with a top-to-bottom animation where the style allows it.
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu);
    platform::QtServices services;
    shell::Application app(services, platform::programLayout());
    return app.run();
}
