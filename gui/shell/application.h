// The application object: creates the thirteen components in their fixed
// order (the main window first), owns them for the whole run, and then has
// gui/shell/wiring.cpp connect them. Tests make a fresh one per test.
//
// A room's windows are members here, declared and created in their place in
// the order; the room owns their classes.
//
// The components by their given names: TForm1 main window, TForm2 About box,
// TDataModule3 menus and Timer1, TForm4 file-page settings, TForm5 egg 2,
// TForm6 record removal, TForm7 record correction, TForm8 drawing test,
// TForm9 chart, TForm10 and TForm11 the Pikselar gallery, TForm12 egg 3,
// TForm13 Retusar.
#pragma once

#include "platform/program_layout.h"

#include <QString>
#include <memory>

namespace platform {
class EnterClicksFocusedButton;
class IniFileCache;
class Services;
} // namespace platform

namespace records {
class RecordStore;
class TForm6;
class TForm7;
} // namespace records
namespace filetools {
class TForm4;
}
namespace drawing {
class TForm8;
class TForm9;
} // namespace drawing
namespace projects {
class TForm10;
class TForm11;
class TForm13;
} // namespace projects

namespace shell {

class ShellSettings;
class TForm1;
class TForm2;
class TDataModule3;
class TForm5;
class TForm12;

class Application {
public:
    Application(platform::Services &services, platform::ProgramLayout layout);
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    // Shows the main window (FormShow first) and runs until it is closed.
    int run();

    platform::Services &services() const { return services_; }

    // The record buffer and file handles that every record page shares.
    records::RecordStore &recordStore() const { return *recordStore_; }

    TForm1 &form1() const { return *form1_; }
    TForm2 &form2() const { return *form2_; }
    TDataModule3 &dataModule3() const { return *dataModule3_; }
    filetools::TForm4 &form4() const { return *form4_; }
    TForm5 &form5() const { return *form5_; }
    records::TForm6 &form6() const { return *form6_; }
    records::TForm7 &form7() const { return *form7_; }
    drawing::TForm8 &form8() const { return *form8_; }
    drawing::TForm9 &form9() const { return *form9_; }
    projects::TForm10 &form10() const { return *form10_; }
    projects::TForm11 &form11() const { return *form11_; }
    TForm12 &form12() const { return *form12_; }
    projects::TForm13 &form13() const { return *form13_; }

private:
    platform::Services &services_;
    platform::ProgramLayout layout_;
    std::unique_ptr<records::RecordStore> recordStore_;
    // What was last read of data.ini, kept for this run only.
    std::unique_ptr<platform::IniFileCache> settingsCache_;
    std::unique_ptr<ShellSettings> settings_;
    std::unique_ptr<platform::EnterClicksFocusedButton> enterKeys_;
    // Declared in creation order; destroyed in reverse.
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TDataModule3> dataModule3_;
    std::unique_ptr<filetools::TForm4> form4_;
    std::unique_ptr<TForm5> form5_;
    std::unique_ptr<records::TForm6> form6_;
    std::unique_ptr<records::TForm7> form7_;
    std::unique_ptr<drawing::TForm8> form8_;
    std::unique_ptr<drawing::TForm9> form9_;
    std::unique_ptr<projects::TForm10> form10_;
    std::unique_ptr<projects::TForm11> form11_;
    std::unique_ptr<TForm12> form12_;
    std::unique_ptr<projects::TForm13> form13_;
};

} // namespace shell
