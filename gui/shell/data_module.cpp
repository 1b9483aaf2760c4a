#include "shell/data_module.h"

#include "platform/handler.h"
#include "shell/about_box.h"
#include "shell/application.h"
#include "shell/egg_windows.h"
#include "shell/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTimer>

namespace {

// The page commands: main-menu item, its caption and key, popup twin and caption.
struct PageCommand {
    const char *name;
    const char *caption;
    Qt::Key key;
    const char *popupName;
    const char *popupCaption;
};

const PageCommand pageCommands[] = {
    {"Tirvalona1", "Home", Qt::Key_F1, "Home1", "Home"},
    {"AB1", "A +/- B", Qt::Key_F2, "AB2", "A +/- B"},
    {"N903helnk1", "90° 3úhelník", Qt::Key_F3, "N903helnk2", "90° 3úhelník"},
    {"Mzdy1", "Mzdy", Qt::Key_F4, "Mzdy2", "Mzdy"},
    {"Maturitnzkouka1", "Maturitní zkouška", Qt::Key_F5, "Maturitnzkouka2", "Maturitní zkouška"},
    {"SlovnKompiltor1", "Slovní Kompilátor", Qt::Key_F6, "SlovnKompiltor2", "Slovní Kompilátor"},
    {"Prcesesouborem1", "Práce se souborem", Qt::Key_F7, "Prcesesouborem2", "Práce se souborem"},
    {"Databze1", "Databáze", Qt::Key_F8, "Databze2", "Databáze"},
    {"Grafika1", "Grafika", Qt::Key_F9, "Grafika2", "Grafika"},
    {"Kreslen1", "Kreslení", Qt::Key_F10, "Kreslen2", "Kreslení"},
    {"Dalprojekty1", "Další projekty", Qt::Key_F11, "Dalprojekty2", "Další projekty"},
};

struct SkinItem {
    const char *name;
    const char *caption;
    void (TDataModule3::*command)();
};

const SkinItem skinItems[] = {
    {"ButterflySkin1", "&Butterfly Skin", &TDataModule3::ButterflySkin1Click},
    {"AnimeSkin1", "&Anime Skin", &TDataModule3::AnimeSkin1Click},
    {"JGirlsSkin1", "&JGirls Skin", &TDataModule3::JGirlsSkin1Click},
};

struct EggItem {
    const char *name;
    const char *caption;
    void (TDataModule3::*command)();
};

const EggItem eggItems[] = {
    {"EGG11", "EGG #&1", &TDataModule3::EGG11Click},
    {"EGG21", "EGG #&2", &TDataModule3::EGG21Click},
    {"EGG31", "EGG #&3", &TDataModule3::EGG31Click},
};

} // namespace

const platform::FileDialogSpec TDataModule3::OpenDialog1{
    platform::FileDialogSpec::Open, QStringLiteral("Textové soubory|*.txt|Všechny soubory|*.*"), QStringLiteral("txt")};
const platform::FileDialogSpec TDataModule3::SaveDialog1{
    platform::FileDialogSpec::Save, QStringLiteral("Databázový soubor|*.dt9"), QStringLiteral("dt9")};
const platform::FileDialogSpec TDataModule3::OpenDialog2{
    platform::FileDialogSpec::Open, QStringLiteral("Databázový soubor|*.dt9"), QStringLiteral("dt9")};
const platform::FileDialogSpec TDataModule3::SaveDialog2{
    platform::FileDialogSpec::Save, QStringLiteral("Textové soubory|*.txt|Všechny soubory|*.*"), QStringLiteral("txt")};

TDataModule3::TDataModule3(Application &app, platform::Services &services)
    : app_(app), services_(services), popup_(std::make_unique<QMenu>())
{
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(10);
    buildMainMenu();
    buildPopupMenu();
}

TDataModule3::~TDataModule3()
{
    for (QMenu *menu : menus_)
        delete menu;
}

QAction &TDataModule3::item(const QString &name) const
{
    for (QMenu *menu : menus_)
        if (auto *action = menu->findChild<QAction *>(name))
            return *action;
    auto *action = popup_->findChild<QAction *>(name);
    Q_ASSERT(action);
    return *action;
}

QAction *TDataModule3::addItem(QMenu &menu, const QString &name, const QString &caption,
                               void (TDataModule3::*command)())
{
    auto *action = new QAction(caption, &menu);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, platform::handler(services_, [this, command] { (this->*command)(); }));
    menu.addAction(action);
    return action;
}

void TDataModule3::buildMainMenu()
{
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
    for (int page = 0; page < TForm1::PageCount; ++page) {
        const PageCommand &c = pageCommands[page];
        auto *action = new QAction(QString::fromUtf8(c.caption), file);
        action->setObjectName(QString::fromUtf8(c.name));
        shortcut(action, QKeySequence(c.key));
        connect(action, &QAction::triggered, this,
                platform::handler(services_, [this, page] { selectPageCommand(page); }));
        file->addAction(action);
    }
    shortcut(addItem(*file, QStringLiteral("Zavrit1"), QStringLiteral("&Zavřít"), &TDataModule3::exitClick),
             QKeySequence(Qt::CTRL | Qt::Key_W));

    QMenu *options = newMenu("Monosti1", "&Možnosti");
    shortcut(addItem(*options, QStringLiteral("Aktualizovat1"), QStringLiteral("Akt&ualizovat Čas"),
                     &TDataModule3::Aktualizovat1Click),
             QKeySequence(Qt::CTRL | Qt::Key_R));

    QMenu *skins = newMenu("Skiny1", "&Skiny");
    skins_ = new QActionGroup(skins);
    skins_->setExclusive(true);
    for (const SkinItem &s : skinItems) {
        QAction *action = addItem(*skins, QString::fromUtf8(s.name), QString::fromUtf8(s.caption), s.command);
        action->setCheckable(true);
        skins_->addAction(action);
    }
    skins_->actions().constFirst()->setChecked(true);

    QMenu *eggs = newMenu("EasterEGGS1", "&Easter EGGS");
    for (const EggItem &e : eggItems)
        addItem(*eggs, QString::fromUtf8(e.name), QString::fromUtf8(e.caption), e.command)->setEnabled(false);

    QMenu *help = newMenu("Npovda1", "&Nápověda");
    addItem(*help, QStringLiteral("Oprogramu1"), QStringLiteral("&O programu..."), &TDataModule3::Oprogramu1Click);
}

void TDataModule3::buildPopupMenu()
{
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    for (int page = 0; page < TForm1::PageCount; ++page) {
        const PageCommand &c = pageCommands[page];
        auto *action = new QAction(QString::fromUtf8(c.popupCaption), popup_.get());
        action->setObjectName(QString::fromUtf8(c.popupName));
        connect(action, &QAction::triggered, this,
                platform::handler(services_, [this, page] { selectPageCommand(page); }));
        popup_->addAction(action);
    }
    addItem(*popup_, QStringLiteral("Aktualizovat2"), QStringLiteral("Aktualizovat Čas"),
            &TDataModule3::Aktualizovat1Click);
    addItem(*popup_, QStringLiteral("exit"), QStringLiteral("Zavřít"), &TDataModule3::exitClick);
}

void TDataModule3::selectPageCommand(int page)
{
    app_.form1().selectPage(page);
}

void TDataModule3::exitClick()
{
    app_.form1().close();
}

void TDataModule3::Aktualizovat1Click()
{
    app_.form1().RefreshUptime();
}

void TDataModule3::ButterflySkin1Click()
{
    app_.form1().applySkin(QStringLiteral("Butterfly"));
}

void TDataModule3::AnimeSkin1Click()
{
    app_.form1().applySkin(QStringLiteral("Anime"));
}

void TDataModule3::JGirlsSkin1Click()
{
    app_.form1().applySkin(QStringLiteral("JGirls"));
}

void TDataModule3::EGG11Click()
{
    services_.playSound(platform::Sound::Warning);
    services_.showMessage(QStringLiteral("Tu nic není!"));
}

void TDataModule3::EGG21Click()
{
    app_.form5().showWindow();
}

void TDataModule3::EGG31Click()
{
    app_.form12().showWindow();
}

void TDataModule3::Oprogramu1Click()
{
    app_.form2().addAboutLines(app_.form1().statusPanelText(0));
    app_.form2().showWindow();
}
