/*
 * Builds the main menus and the context menu from tables and turns a chosen item into a call of
 * one member function. Most of these functions just emit a signal; EGG11Click shows its message
 * itself. The constructor fills menus_, skins_ and eggs_ once, and setEggEnabled and checkSkin
 * later change the items through those arrays, so table order and array index must agree.
 */
#include "shell/data_module.h"

#include "platform/handler.h"
#include "shell/pages.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTimer>

namespace shell {

namespace {

struct EggItem {
    const char *name;
    const char *caption;
    void (TDataModule3::*click)();
};

// Row order is the egg number less one: the row of EGG21 has index 1, which is where
// setEggEnabled(2) looks.
const EggItem eggItems[] = {
    {"EGG11", "EGG #&1", &TDataModule3::EGG11Click},
    {"EGG21", "EGG #&2", &TDataModule3::EGG21Click},
    {"EGG31", "EGG #&3", &TDataModule3::EGG31Click},
};

} // namespace

// A row's index is also its index in skins_, and row 0 is the one checked before any settings are
// read. The skin names must stay equal to the literals that the click handlers emit.
const std::array<TDataModule3::SkinItem, 3> TDataModule3::skinItems = {{
    {"Butterfly", "ButterflySkin1", "&Butterfly Skin", &TDataModule3::ButterflySkin1Click},
    {"Anime", "AnimeSkin1", "&Anime Skin", &TDataModule3::AnimeSkin1Click},
    {"JGirls", "JGirlsSkin1", "&JGirls Skin", &TDataModule3::JGirlsSkin1Click},
}};

TDataModule3::TDataModule3(platform::Services &services) : services_(services), popup_(std::make_unique<QMenu>())
{
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    // Only the interval is set, in milliseconds; nothing in this class starts the timer.
    timer_->setInterval(10);
    buildMainMenu();
    buildPopupMenu();
}

// The main menus have no parent, and QMenuBar::addMenu does not take ownership, so they are
// deleted here. Their actions are their children and go with them.
TDataModule3::~TDataModule3()
{
    for (QMenu *menu : menus_)
        delete menu;
}

// Finds actions because addItem and addPageItem make them children of their menu. The main menus
// are searched before the context menu, and the name must belong to an existing item.
QAction &TDataModule3::item(const QString &name) const
{
    for (QMenu *menu : menus_)
        if (auto *action = menu->findChild<QAction *>(name))
            return *action;
    auto *action = popup_->findChild<QAction *>(name);
    Q_ASSERT(action);
    return *action;
}

void TDataModule3::setEggEnabled(int egg)
{
    // Egg 1 is index 0 and egg 3 is index 2; at() throws std::out_of_range for any other number.
    eggs_.at(egg - 1)->setEnabled(true);
}

// The exclusive group clears the previous mark. setChecked does not emit triggered, so marking a
// skin does not run its command again. The comparison is case-sensitive: "anime" matches no row.
void TDataModule3::checkSkin(const QString &skin)
{
    for (std::size_t i = 0; i < skinItems.size(); ++i)
        if (skin == QLatin1String(skinItems[i].skin))
            skins_[i]->setChecked(true);
}

// The menu is made the action's parent because QMenu::addAction(QAction *) does not take
// ownership. The member pointer is captured by value, so one lambda serves any command.
QAction *TDataModule3::addItem(QMenu &menu, const QString &name, const QString &caption,
                               void (TDataModule3::*command)())
{
    auto *action = new QAction(caption, &menu);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, platform::handler(services_, [this, command] { (this->*command)(); }));
    menu.addAction(action);
    return action;
}

QAction *TDataModule3::addPageItem(QMenu &menu, const char *name, const char *caption, int page)
{
    auto *action = new QAction(QString::fromUtf8(caption), &menu);
    action->setObjectName(QString::fromUtf8(name));
    // The page index is copied into the lambda, so an item keeps its own number after the building
    // loop has moved on.
    connect(action, &QAction::triggered, this, platform::handler(services_, [this, page] { selectPageCommand(page); }));
    menu.addAction(action);
    return action;
}

void TDataModule3::buildMainMenu()
{
    // The order of these calls is the order in menus_, which TForm1::attachMenus follows when it
    // fills the menu bar.
    auto newMenu = [this](const char *name, const char *title) {
        auto *menu = new QMenu(QString::fromUtf8(title));
        menu->setObjectName(QString::fromUtf8(name));
        menus_.push_back(menu);
        return menu;
    };
    auto shortcut = [](QAction *action, const QKeySequence &keys) {
        action->setShortcut(keys);
        action->setShortcutContext(Qt::ApplicationShortcut);
    };

    QMenu *file = newMenu("Soubor1", "&Soubor");
    for (int page = 0; page < shell::PageCount; ++page) {
        const shell::PageRow &row = shell::pages[page];
        shortcut(addPageItem(*file, row.menuItem, row.menuCaption, page), QKeySequence(row.key));
    }
    shortcut(addItem(*file, QStringLiteral("Zavrit1"), QStringLiteral("&Zavřít"), &TDataModule3::exitClick),
             QKeySequence(Qt::CTRL | Qt::Key_W));

    QMenu *options = newMenu("Monosti1", "&Možnosti");
    shortcut(addItem(*options, QStringLiteral("Aktualizovat1"), QStringLiteral("Akt&ualizovat Čas"),
                     &TDataModule3::Aktualizovat1Click),
             QKeySequence(Qt::CTRL | Qt::Key_R));

    QMenu *skins = newMenu("Skiny1", "&Skiny");
    auto *radio = new QActionGroup(skins);
    radio->setExclusive(true);
    for (std::size_t i = 0; i < skinItems.size(); ++i) {
        const SkinItem &s = skinItems[i];
        skins_[i] = addItem(*skins, QString::fromUtf8(s.name), QString::fromUtf8(s.caption), s.click);
        // Choosing the item that is already checked leaves it checked but still emits triggered,
        // so its skin is requested again.
        skins_[i]->setCheckable(true);
        radio->addAction(skins_[i]);
    }
    skins_[0]->setChecked(true);

    QMenu *eggs = newMenu("EasterEGGS1", "&Easter EGGS");
    for (std::size_t i = 0; i < std::size(eggItems); ++i) {
        const EggItem &e = eggItems[i];
        eggs_[i] = addItem(*eggs, QString::fromUtf8(e.name), QString::fromUtf8(e.caption), e.click);
        // Stays disabled until setEggEnabled is called for this egg.
        eggs_[i]->setEnabled(false);
    }

    QMenu *help = newMenu("Npovda1", "&Nápověda");
    addItem(*help, QStringLiteral("Oprogramu1"), QStringLiteral("&O programu..."), &TDataModule3::Oprogramu1Click);
}

// These items get no shortcuts: the same keys on two enabled actions would be ambiguous to Qt, and
// neither would trigger.
void TDataModule3::buildPopupMenu()
{
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    for (int page = 0; page < shell::PageCount; ++page)
        addPageItem(*popup_, shell::pages[page].popupItem, shell::pages[page].menuCaption, page);
    addItem(*popup_, QStringLiteral("Aktualizovat2"), QStringLiteral("Aktualizovat Čas"),
            &TDataModule3::Aktualizovat1Click);
    addItem(*popup_, QStringLiteral("exit"), QStringLiteral("Zavřít"), &TDataModule3::exitClick);
}

void TDataModule3::selectPageCommand(int page)
{
    emit pageRequested(page);
}

void TDataModule3::exitClick()
{
    emit closeRequested();
}

void TDataModule3::Aktualizovat1Click()
{
    emit uptimeRefreshRequested();
}

void TDataModule3::ButterflySkin1Click()
{
    emit skinRequested(QStringLiteral("Butterfly"));
}

void TDataModule3::AnimeSkin1Click()
{
    emit skinRequested(QStringLiteral("Anime"));
}

void TDataModule3::JGirlsSkin1Click()
{
    emit skinRequested(QStringLiteral("JGirls"));
}

// Shows the same message as TForm1::Image1Click, but unlocks nothing: the item can only be chosen
// once it is enabled.
void TDataModule3::EGG11Click()
{
    platform::showMessage(services_, platform::Sound::Warning, QStringLiteral("Tu nic není!"));
}

void TDataModule3::EGG21Click()
{
    emit egg2WindowRequested();
}

void TDataModule3::EGG31Click()
{
    emit egg3WindowRequested();
}

void TDataModule3::Oprogramu1Click()
{
    emit aboutBoxRequested();
}

} // namespace shell
