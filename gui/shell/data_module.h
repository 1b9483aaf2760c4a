// TDataModule3: the non-visual owner of the main menu, the context menu, the
// timer Timer1 and the four file dialogs of the pages.
//
// Every menu command runs through the handler wrapper. The main-menu items
// carry the shortcuts, as application-wide shortcuts, so they also act while a
// modeless secondary window is active; Qt does not deliver them while a modal
// box or dialog blocks the main window.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "platform/services.h"

class QAction;
class QActionGroup;
class QMenu;
class QTimer;
class Application;

class TDataModule3 : public QObject {
    Q_OBJECT
public:
    TDataModule3(Application &app, platform::Services &services);
    ~TDataModule3() override;

    QMenu &PopupMenu1() const { return *popup_; }
    QTimer &Timer1() const { return *timer_; }
    const std::vector<QMenu *> &mainMenus() const { return menus_; }
    // A menu item by its name ("Mzdy1", "EGG21", "exit", ...).
    QAction &item(const QString &name) const;

    // The file dialogs, as their pages open them.
    static const platform::FileDialogSpec OpenDialog1, SaveDialog1, OpenDialog2, SaveDialog2;

    // Handlers of the menu commands.
    void selectPageCommand(int page);
    void exitClick();
    void Aktualizovat1Click();
    void ButterflySkin1Click();
    void AnimeSkin1Click();
    void JGirlsSkin1Click();
    void EGG11Click();
    void EGG21Click();
    void EGG31Click();
    void Oprogramu1Click();

private:
    QAction *addItem(QMenu &menu, const QString &name, const QString &caption, void (TDataModule3::*command)());
    void buildMainMenu();
    void buildPopupMenu();

    Application &app_;
    platform::Services &services_;
    std::vector<QMenu *> menus_;
    std::unique_ptr<QMenu> popup_;
    QTimer *timer_ = nullptr;
    QActionGroup *skins_ = nullptr;
};
