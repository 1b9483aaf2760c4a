// TDataModule3: the non-visual owner of the main menu, the context menu and
// the timer Timer1. The pages' four file dialogs live with the pages that open
// them (filetools/file_dialogs.h, records/file_dialogs.h).
//
// Every menu command runs through the handler wrapper. A command that acts on
// another component says so by a signal (a page, the main window's close,
// a skin, an egg window, the About box); gui/shell/wiring.cpp connects them.
// The main-menu items carry the shortcuts, as application-wide shortcuts, so
// they also act while a modeless secondary window is active; Qt does not
// deliver them while a modal box or dialog blocks the main window.
#pragma once

#include "platform/services.h"

#include <QObject>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QTimer;

namespace shell {

class TDataModule3 : public QObject {
    Q_OBJECT
public:
    // The items of the menu "&Skiny": the skin's name (its folder under
    // "Skins" and the value of key def), the item and its command.
    struct SkinItem {
        const char *skin;
        const char *name;
        const char *caption;
        void (TDataModule3::*click)();
    };
    static const std::array<SkinItem, 3> skinItems;

    explicit TDataModule3(platform::Services &services);
    ~TDataModule3() override;

    QMenu &PopupMenu1() const { return *popup_; }
    QTimer &Timer1() const { return *timer_; }
    const std::vector<QMenu *> &mainMenus() const { return menus_; }
    // A menu item by its object name ("Mzdy1", "EGG21", "exit", ...), as a
    // test or assistive technology finds it.
    QAction &item(const QString &name) const;

    // Enables the item "EGG #&n" of egg 1, 2 or 3.
    void setEggEnabled(int egg);
    // Checks the item of the skin of that exact name; any other name changes
    // no mark.
    void checkSkin(const QString &skin);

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

signals:
    void pageRequested(int page);
    void closeRequested();
    void uptimeRefreshRequested();
    void skinRequested(const QString &skin);
    void egg2WindowRequested();
    void egg3WindowRequested();
    void aboutBoxRequested();

private:
    QAction *addItem(QMenu &menu, const QString &name, const QString &caption, void (TDataModule3::*command)());
    QAction *addPageItem(QMenu &menu, const char *name, const char *caption, int page);
    void buildMainMenu();
    void buildPopupMenu();

    platform::Services &services_;
    std::vector<QMenu *> menus_;
    std::unique_ptr<QMenu> popup_;
    QTimer *timer_ = nullptr;
    std::array<QAction *, 3> eggs_{};
    std::array<QAction *, 3> skins_{};
};

} // namespace shell
