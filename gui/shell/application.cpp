/*
 * Builds the program's objects in a fixed order and runs the event loop. The constructor makes the
 * settings and record objects before the windows, some of which are handed them, and calls the
 * wiring last. run() shows the main window and blocks until its closed signal ends the loop. A
 * QApplication must already exist, because the constructor creates widgets.
 */
#include "shell/application.h"

#include "calculators/resources.h"
#include "drawing/chart_window.h"
#include "drawing/drawing_test_window.h"
#include "filetools/settings_dialog.h"
#include "platform/enter_key.h"
#include "projects/picture_windows.h"
#include "projects/resources.h"
#include "records/correction_dialog.h"
#include "records/removal_dialog.h"
#include "records/student_record.h"
#include "shell/about_box.h"
#include "shell/data_module.h"
#include "shell/egg_windows.h"
#include "shell/main_window.h"
#include "shell/pages.h"
#include "shell/resources.h"
#include "shell/shell_settings.h"
#include "shell/wiring.h"

#include <QApplication>

namespace shell {

Application::Application(platform::Services &services, platform::ProgramLayout layout)
    : services_(services), layout_(std::move(layout)), recordStore_(std::make_unique<records::RecordStore>())
{
    // Ahead of the windows, since TForm1's constructor already reads ":/shell/window_icon.png".
    shell::initResources();
    calculators::initResources();
    projects::initResources();
    QApplication::setApplicationName(QStringLiteral("Tirvalona-chan"));
    // The desktop entry's name: a Wayland desktop matches window and entry by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("tirvalonachan"));
    QApplication::setApplicationDisplayName(QString());
    settingsCache_ = std::make_unique<platform::IniFileCache>();
    settings_ = std::make_unique<ShellSettings>(layout_, *settingsCache_);
    enterKeys_ = std::make_unique<platform::EnterClicksFocusedButton>();
    form1_ = std::make_unique<TForm1>(shell::PageContext{services_, layout_, *recordStore_}, *settings_);
    form2_ = std::make_unique<TForm2>(services_);
    dataModule3_ = std::make_unique<TDataModule3>(services_);
    form4_ = std::make_unique<filetools::TForm4>();
    form5_ = std::make_unique<TForm5>(services_);
    form6_ = std::make_unique<records::TForm6>(services_, *recordStore_);
    form7_ = std::make_unique<records::TForm7>(services_, *recordStore_);
    form8_ = std::make_unique<drawing::TForm8>(services_);
    form9_ = std::make_unique<drawing::TForm9>(services_);
    form10_ = std::make_unique<projects::TForm10>(services_);
    form11_ = std::make_unique<projects::TForm11>(services_);
    form12_ = std::make_unique<TForm12>(services_);
    form13_ = std::make_unique<projects::TForm13>();
    // Has to come last: the form accessors dereference their pointers, so the components must
    // exist by now.
    shell::wireRooms(*this);
}

// Defaulted here, where the forward-declared classes are complete, as unique_ptr needs for
// deleting them.
Application::~Application() = default;

int Application::run()
{
    // Queued, because closed is emitted inside closeEvent: quit runs only after that handler has
    // returned to the event loop.
    QObject::connect(form1_.get(), &TForm1::closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    form1_->showMainWindow();
    return QApplication::exec();
}

} // namespace shell
