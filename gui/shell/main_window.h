// The main window TForm1: title row, the notebook of eleven pages, the status
// bar, the skin pictures and the start-up reading of the settings file.
//
// Data flow: Application creates every component and then calls
// showMainWindow(), which runs FormShow (settings -> egg items, skin check
// mark, skin pictures) before the window becomes visible. The menus of
// TDataModule3 call selectPage(), RefreshUptime(), applySkin() and
// UnlockEgg(). data.ini is opened and closed inside each of these.
#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>

class QLabel;
class QTabWidget;
class QWidget;
class Application;
class TDataModule3;
namespace Ui {
class MainWindowForm;
}
namespace platform {
class PictureControl;
class Services;
} // namespace platform

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // The notebook's pages, by index.
    static constexpr int PageCount = 11;

    TForm1(Application &app, platform::Services &services, QString programFolder);
    ~TForm1() override;

    // The menus are the data module's; attached when it is created.
    void attachMenus(TDataModule3 &dataModule);
    // Runs FormShow, then centres and shows the window.
    void showMainWindow();

    void selectPage(int index);
    int pageIndex() const;
    QTabWidget &notebook() const;
    QWidget &page(int index) const;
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
    // The sentence compiler's egg moment: unlock egg 2, then show its window.
    void unlockAndShowEgg2();
    void Image1Click();
    void Shape1gMouseDown();

    QString settingsPath() const;

signals:
    // The main window was closed: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makePage(int index);
    void buildPages();
    void buildStatusBar();

    Application &app_;
    platform::Services &services_;
    TDataModule3 *dataModule_ = nullptr;
    QString programFolder_;
    std::unique_ptr<Ui::MainWindowForm> ui_;
    QLabel *panels_[3] = {};
};
