// The main window TForm1: title row, the notebook of eleven pages, the status
// bar, the skin pictures and the start-up reading of the settings file.
//
// Data flow: the notebook's pages come from the page table (pages.h); a
// page's content is made when the page is first shown or asked for, so a
// start builds only the Home page (pageMade() tells the wiring). The
// application object creates every component, wires them (wiring.cpp: the
// data module's menus and commands, the pages' requests) and then calls
// showMainWindow(), which runs FormShow (settings -> egg items, skin check
// mark, skin pictures) before the window becomes visible. What the shell keeps
// in data.ini is read and written by shell_settings.h; this window applies it.
#pragma once

#include "shell/pages.h"

#include <QMainWindow>
#include <QString>
#include <memory>

class QLabel;
class QTabWidget;
class QWidget;
namespace Ui {
class MainWindowForm;
}
namespace platform {
class PictureControl;
class Services;
} // namespace platform

namespace shell {

class ShellSettings;
struct SkinPictures;
class TDataModule3;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Makes the window and the notebook's pages from the page table.
    TForm1(const shell::PageContext &pages, ShellSettings &settings);
    ~TForm1() override;

    // The menus are the data module's; attached once it exists.
    void attachMenus(TDataModule3 &dataModule);
    // Runs FormShow, then centres and shows the window.
    void showMainWindow();

    void selectPage(int index);
    int pageIndex() const;
    QTabWidget &notebook() const;
    // The page's content, made now if it was not yet.
    QWidget &page(int index);
    // The page's content if it is made, else null.
    QWidget *madePage(int index) const { return made_[index]; }
    QString statusPanelText(int index) const;
    platform::PictureControl &skinPicture() const;  // Image1
    platform::PictureControl &titlePicture() const; // Image3

    // Handlers.
    void FormShow();
    void RefreshUptime();
    void FormDeactivate();
    void LoadSkinPictures(const QString &mainPath, const QString &smallPath);
    void applySkin(const QString &skinName);
    void UnlockEgg(int egg);
    // The sentence compiler's egg moment: unlock egg 2, then ask for its window.
    void unlockAndShowEgg2();
    void Image1Click();
    // Unlocks egg 3, then asks for its window.
    void Shape1gMouseDown();

signals:
    // The main window was closed: the program ends.
    void closed();
    void egg2WindowRequested();
    void egg3WindowRequested();
    // A page's content was made (see page()).
    void pageMade(QWidget &page);

protected:
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPages();
    void buildStatusBar();

    const shell::PageContext pageContext_;
    platform::Services &services_;
    ShellSettings &settings_;
    TDataModule3 *dataModule_ = nullptr;
    const platform::ProgramLayout &layout_;
    std::unique_ptr<Ui::MainWindowForm> ui_;
    QLabel *panels_[3] = {};
    QWidget *made_[PageCount] = {};
};

} // namespace shell
