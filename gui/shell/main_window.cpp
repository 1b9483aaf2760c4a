#include "shell/main_window.h"

#include "calculators/exam_page.h"
#include "calculators/sum_difference_page.h"
#include "calculators/triangle_page.h"
#include "calculators/wage_page.h"
#include "platform/failure.h"
#include "platform/handler.h"
#include "platform/ini_file.h"
#include "platform/picture.h"
#include "platform/program_folder.h"
#include "platform/services.h"
#include "platform/text_fit.h"
#include "shell/application.h"
#include "shell/data_module.h"
#include "shell/egg_windows.h"
#include "shell/grafika_page.h"
#include "ui_main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

namespace {

const char *const tabCaptions[TForm1::PageCount] = {
    "Home",
    "A +/- B",
    "90° 3úhelník",
    "Mzdy",
    "Maturitní zkouška",
    "Slovní kompilátor",
    "Práce se souborem",
    "Databáze",
    "Grafika",
    "Kreslení",
    "Další projekty",
};

const char *const pageNames[TForm1::PageCount] = {
    "Home", "PageA", "PageB", "PageC", "PageD", "PageE", "PageF", "PageG", "Grafika", "PageH", "PageI",
};

const QString versionText = QStringLiteral("ver. 2.6.12.06.22");
const QString creditText = QStringLiteral("Tirvalona © 2012");

QFont tahomaBold(int pixels)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

} // namespace

TForm1::TForm1(Application &app, platform::Services &services, QString programFolder)
    : app_(app), services_(services), programFolder_(std::move(programFolder)),
      ui_(std::make_unique<Ui::MainWindowForm>())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(platform::applicationTitle);
    setAccessibleName(platform::applicationTitle);
    setWindowIcon(QIcon(QStringLiteral(":/shell/tirvalonachan.png")));
    // Single fixed border, minimise and close, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);

    auto *client = new QWidget(this);
    ui_->setupUi(client);
    client->setFixedSize(794, 586);
    client->setMouseTracking(true);
    client->installEventFilter(this);
    setCentralWidget(client);

    ui_->StaticText2->setFont(tahomaBold(20));
    ui_->StaticText1->setFont(tahomaBold(20));
    ui_->StaticText1->setAlignment(Qt::AlignCenter);
    ui_->Image2->setPicture(QPixmap(QStringLiteral(":/shell/title.png")));
    ui_->Image2->setAccessibleName(QStringLiteral("Tirvalona-chan"));
    ui_->Image1->setAccessibleName(QStringLiteral("Skin"));
    connect(ui_->Image1, &platform::PictureControl::clicked, this,
            platform::handler(services_, [this] { Image1Click(); }));

    buildPages();
    buildStatusBar();
    platform::fitLabelText(*ui_->StaticText2);
    platform::fitLabelText(*ui_->StaticText1);
    platform::fitTabs(*ui_->TabbedNotebook1->tabBar(), ui_->TabbedNotebook1->width() - 4);
}

TForm1::~TForm1()
{
    FormDeactivate();
}

QWidget *TForm1::makePage(int index)
{
    switch (index) {
    case 1: return new SumDifferencePage(services_);
    case 2: return new TrianglePage(services_);
    case 3: return new WagePage(services_);
    case 4: return new ExamPage(services_);
    case 8: {
        auto *grafika = new GrafikaPage;
        connect(grafika, &GrafikaPage::shapePressed, this,
                platform::handler(services_, [this] { Shape1gMouseDown(); }));
        return grafika;
    }
    default: return new QWidget; // a page whose content is still to come
    }
}

void TForm1::buildPages()
{
    QTabWidget &tabs = *ui_->TabbedNotebook1;
    for (int index = 1; index < PageCount; ++index) {
        QWidget *page = makePage(index);
        if (page->objectName().isEmpty())
            page->setObjectName(QString::fromUtf8(pageNames[index]));
        tabs.addTab(page, QString::fromUtf8(tabCaptions[index]));
    }
    for (int index = 0; index < PageCount; ++index)
        tabs.widget(index)->setAccessibleName(QString::fromUtf8(tabCaptions[index]));
}

void TForm1::buildStatusBar()
{
    struct Panel {
        int width;
        Qt::Alignment alignment;
    } const layout[3] = {{150, Qt::AlignCenter}, {200, Qt::AlignCenter}, {100, Qt::AlignRight | Qt::AlignVCenter}};
    auto *row = new QHBoxLayout(ui_->StatusBar2);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(ui_->StatusBar2);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        panels_[i]->setFixedWidth(layout[i].width);
        panels_[i]->setAlignment(layout[i].alignment);
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        row->addWidget(panels_[i]);
    }
    row->addStretch();
    panels_[0]->setText(versionText);
    panels_[2]->setText(creditText);
}

void TForm1::attachMenus(TDataModule3 &dataModule)
{
    dataModule_ = &dataModule;
    for (QMenu *menu : dataModule.mainMenus())
        menuBar()->addMenu(menu);
}

void TForm1::showMainWindow()
{
    platform::runHandler(services_, [this] { FormShow(); });
    const int menuHeight = menuBar()->sizeHint().height();
    setFixedSize(794, 586 + menuHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
}

void TForm1::selectPage(int index)
{
    ui_->TabbedNotebook1->setCurrentIndex(index);
}

int TForm1::pageIndex() const
{
    return ui_->TabbedNotebook1->currentIndex();
}

QTabWidget &TForm1::notebook() const
{
    return *ui_->TabbedNotebook1;
}

QWidget &TForm1::page(int index) const
{
    return *ui_->TabbedNotebook1->widget(index);
}

QString TForm1::statusPanelText(int index) const
{
    return panels_[index]->text();
}

platform::PictureControl &TForm1::skinPicture() const
{
    return *ui_->Image1;
}

platform::PictureControl &TForm1::titlePicture() const
{
    return *ui_->Image3;
}

QString TForm1::settingsPath() const
{
    return programFolder_ + QStringLiteral("data.ini");
}

void TForm1::RefreshUptime()
{
    const std::uint32_t minutes = services_.tickCount() / 60000u;
    panels_[1]->setText(QStringLiteral("Windows běží %1 minut.").arg(minutes));
}

void TForm1::FormShow()
{
    selectPage(0);
    RefreshUptime();
    const platform::IniFile settings(settingsPath());
    const char *const eggItems[3] = {"EGG11", "EGG21", "EGG31"};
    for (int egg = 1; egg <= 3; ++egg)
        if (settings.readBool(QStringLiteral("egg"), QStringLiteral("egg%1").arg(egg), false))
            dataModule_->item(QString::fromUtf8(eggItems[egg - 1])).setEnabled(true);

    const QString skin =
        settings.readString(QStringLiteral("Skin"), QStringLiteral("def"), QStringLiteral("Butterfly"));
    for (const char *name : {"Butterfly", "Anime", "JGirls"})
        if (skin == QLatin1String(name))
            dataModule_->item(QStringLiteral("%1Skin1").arg(QLatin1String(name))).setChecked(true);

    LoadSkinPictures(
        settings.readString(QStringLiteral("Skin"), QStringLiteral("defi1"),
                            platform::joinFixedName(programFolder_, QStringLiteral("Skins\\Butterfly\\main.ico"))),
        settings.readString(QStringLiteral("Skin"), QStringLiteral("defi3"),
                            platform::joinFixedName(programFolder_, QStringLiteral("Skins\\Butterfly\\icon.ico"))));
}

void TForm1::LoadSkinPictures(const QString &mainPath, const QString &smallPath)
{
    try {
        ui_->Image1->setPicture(platform::loadPicture(mainPath));
        ui_->Image3->setPicture(platform::loadPicture(smallPath));
    } catch (const platform::EFOpenError &failure) {
        services_.playSound(platform::Sound::Error);
        services_.showMessage(platform::errorReportText(QStringLiteral("Skin byl poškozen."), failure));
    }
}

void TForm1::applySkin(const QString &skinName)
{
    dataModule_->item(skinName + QStringLiteral("Skin1")).setChecked(true);
    platform::IniFile settings(settingsPath());
    const QString folder = QStringLiteral("Skins\\") + skinName;
    const QString section = QStringLiteral("Skin");
    settings.writeString(section, QStringLiteral("defi1"),
                         platform::joinFixedName(programFolder_, folder + QStringLiteral("\\main.ico")));
    settings.writeString(section, QStringLiteral("defi3"),
                         platform::joinFixedName(programFolder_, folder + QStringLiteral("\\icon.ico")));
    settings.writeString(section, QStringLiteral("def"), skinName);
    LoadSkinPictures(settings.readString(section, QStringLiteral("defi1"), QString()),
                     settings.readString(section, QStringLiteral("defi3"), QString()));
}

void TForm1::UnlockEgg(int egg)
{
    platform::IniFile(settingsPath()).writeBool(QStringLiteral("egg"), QStringLiteral("egg%1").arg(egg), true);
    dataModule_->item(QStringLiteral("EGG%1").arg(egg) + u'1').setEnabled(true);
}

void TForm1::unlockAndShowEgg2()
{
    UnlockEgg(2);
    app_.form5().showWindow();
}

void TForm1::Image1Click()
{
    UnlockEgg(1);
    services_.playSound(platform::Sound::Warning);
    services_.showMessage(QStringLiteral("Tu nic není!"));
}

void TForm1::Shape1gMouseDown()
{
    UnlockEgg(3);
    app_.form12().showWindow();
}

void TForm1::FormDeactivate()
{
    // Work files of the file tool; a failure (absent, in use) is ignored.
    QFile::remove(programFolder_ + QStringLiteral("temp.ds9"));
    QFile::remove(programFolder_ + QStringLiteral("temp1.ds9"));
}

void TForm1::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}

void TForm1::contextMenuEvent(QContextMenuEvent *event)
{
    if (dataModule_)
        dataModule_->PopupMenu1().popup(event->globalPos());
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    // OnMouseMove of the form: only over its own surface, not over a child.
    if (watched == centralWidget() && event->type() == QEvent::MouseMove) {
        auto *move = static_cast<QMouseEvent *>(event);
        if (!centralWidget()->childAt(move->position().toPoint()))
            platform::runHandler(services_, [this] { RefreshUptime(); });
    }
    return QMainWindow::eventFilter(watched, event);
}
