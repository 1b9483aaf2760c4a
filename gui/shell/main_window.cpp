#include "shell/main_window.h"

#include "filetools/stage_run.h"

#include "platform/failure.h"
#include "platform/first_show.h"
#include "platform/fonts.h"
#include "platform/handler.h"
#include "platform/picture.h"
#include "platform/services.h"
#include "platform/text_fit.h"
#include "shell/data_module.h"
#include "shell/pages.h"
#include "shell/shell_settings.h"
#include "ui_main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace shell {

namespace {

// The notebook's tabs with the narrow margins of the notebook they were laid
// out for: the eleven captions then fit in the window's 11 px font. The
// style's wider margins would have the captions shrink to fit.
class NotebookTabStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_TabBarTabHSpace)
            return 12;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

const QString versionText = QStringLiteral("ver. 2.6.12.06.22");
const QString creditText = QStringLiteral("Tirvalona © 2012");

} // namespace

TForm1::TForm1(const shell::PageContext &pages, ShellSettings &settings)
    : pageContext_(pages), services_(pages.services), settings_(settings), layout_(pages.layout),
      ui_(std::make_unique<Ui::MainWindowForm>())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(platform::applicationTitle);
    setAccessibleName(platform::applicationTitle);
    setWindowIcon(QIcon(QStringLiteral(":/shell/window_icon.png")));
    // Single fixed border, minimise and close, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(platform::pixelFont(QStringLiteral("MS Sans Serif"), 11));

    auto *client = new QWidget(this);
    ui_->setupUi(client);
    client->setFixedSize(794, 586);
    client->setMouseTracking(true);
    client->installEventFilter(this);
    setCentralWidget(client);

    ui_->StaticText2->setFont(platform::pixelFont(QStringLiteral("Tahoma"), 20, platform::Weight::Bold));
    ui_->StaticText1->setFont(platform::pixelFont(QStringLiteral("Tahoma"), 20, platform::Weight::Bold));
    ui_->StaticText1->setAlignment(Qt::AlignCenter);
    ui_->Image2->setPicture(QPixmap(QStringLiteral(":/shell/title.png")));
    ui_->Image2->setAccessibleName(QStringLiteral("Tirvalona-chan"));
    ui_->Image1->setAccessibleName(QStringLiteral("Skin"));
    ui_->Image3->setAccessibleName(QStringLiteral("Skin"));
    connect(ui_->Image1, &platform::PictureControl::clicked, this,
            platform::handler(services_, [this] { Image1Click(); }));

    auto *tabStyle = new NotebookTabStyle;
    tabStyle->setParent(ui_->TabbedNotebook1->tabBar());
    ui_->TabbedNotebook1->tabBar()->setStyle(tabStyle);
    // The notebook hands its focus to its tabs: it takes none itself, so that
    // assistive technology does not offer it as a control of its own.
    ui_->TabbedNotebook1->setFocusPolicy(Qt::NoFocus);
    ui_->TabbedNotebook1->tabBar()->setFocusPolicy(Qt::TabFocus);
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

void TForm1::buildPages()
{
    QTabWidget &tabs = *ui_->TabbedNotebook1;
    made_[0] = tabs.widget(0);
    for (int index = 0; index < PageCount; ++index) {
        const shell::PageRow &row = shell::pages[index];
        QWidget *page = index == 0 ? tabs.widget(0) : new QWidget;
        page->setObjectName(QString::fromUtf8(row.objectName));
        // In the window's button face, not the lighter face of the tab frame.
        page->setAutoFillBackground(true);
        page->setAccessibleName(QString::fromUtf8(row.tabCaption));
        if (index == 0)
            continue;
        tabs.addTab(page, QString::fromUtf8(row.tabCaption));
        // Ten pages hidden at start: each is built when it first shows.
        platform::atFirstShow(*page,
                              [this, index] { platform::runHandler(services_, [this, index] { this->page(index); }); });
    }
}

void TForm1::buildStatusBar()
{
    // The last panel takes the rest of the bar, as a status bar's last panel does.
    struct Panel {
        int width; // 0: the rest
        Qt::Alignment alignment;
    } const layout[3] = {{150, Qt::AlignCenter}, {200, Qt::AlignCenter}, {0, Qt::AlignRight | Qt::AlignVCenter}};
    auto *row = new QHBoxLayout(ui_->StatusBar2);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(ui_->StatusBar2);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        if (layout[i].width > 0)
            panels_[i]->setFixedWidth(layout[i].width);
        else
            panels_[i]->setIndent(4); // the right-aligned text off the frame
        panels_[i]->setAlignment(layout[i].alignment);
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        row->addWidget(panels_[i], layout[i].width > 0 ? 0 : 1);
    }
    panels_[0]->setText(versionText);
    panels_[2]->setText(creditText);
}

void TForm1::attachMenus(TDataModule3 &dataModule)
{
    dataModule_ = &dataModule;
    // The menus are windows of their own: they take the window's font by hand.
    for (QMenu *menu : dataModule.mainMenus()) {
        menu->setFont(font());
        menuBar()->addMenu(menu);
    }
    dataModule.PopupMenu1().setFont(font());
    // The context menu belongs to the window's controls, not to its menu bar.
    menuBar()->setContextMenuPolicy(Qt::PreventContextMenu);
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

QWidget &TForm1::page(int index)
{
    if (!made_[index]) {
        QWidget &frame = *ui_->TabbedNotebook1->widget(index);
        const shell::PageRow &row = shell::pages[index];
        made_[index] = &frame; // a page still to come stays the empty frame
        if (row.make) {
            QWidget *content = row.make(pageContext_);
            auto *fill = new QVBoxLayout(&frame);
            fill->setContentsMargins(0, 0, 0, 0);
            fill->addWidget(content);
            content->show(); // a widget given a parent is hidden until shown
            made_[index] = content;
        }
        emit pageMade(*made_[index]);
    }
    return *made_[index];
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

void TForm1::RefreshUptime()
{
    const std::uint32_t minutes = services_.tickCount() / 60000u;
    panels_[1]->setText(QStringLiteral("Windows běží %1 minut.").arg(minutes));
}

void TForm1::FormShow()
{
    selectPage(0);
    RefreshUptime();
    const shell::StartSettings settings = settings_.readStart();
    for (int egg = 1; egg <= 3; ++egg)
        if (settings.eggUnlocked[egg - 1])
            dataModule_->setEggEnabled(egg);
    // The check mark follows def, the pictures their own keys.
    dataModule_->checkSkin(settings.skin);
    LoadSkinPictures(settings.pictures.main, settings.pictures.small);
}

void TForm1::LoadSkinPictures(const QString &mainPath, const QString &smallPath)
{
    try {
        ui_->Image1->setPicture(platform::loadPicture(mainPath));
        ui_->Image3->setPicture(platform::loadPicture(smallPath));
    } catch (const platform::EFOpenError &failure) {
        platform::showMessage(services_, platform::Sound::Error,
                              platform::errorReportText(QStringLiteral("Skin byl poškozen."), failure));
    }
}

void TForm1::applySkin(const QString &skinName)
{
    dataModule_->checkSkin(skinName);
    const shell::SkinPictures pictures = settings_.writeSkin(skinName);
    LoadSkinPictures(pictures.main, pictures.small);
}

void TForm1::UnlockEgg(int egg)
{
    settings_.writeEggUnlocked(egg);
    dataModule_->setEggEnabled(egg);
}

void TForm1::unlockAndShowEgg2()
{
    UnlockEgg(2);
    emit egg2WindowRequested();
}

void TForm1::Image1Click()
{
    UnlockEgg(1);
    platform::showMessage(services_, platform::Sound::Warning, QStringLiteral("Tu nic není!"));
}

void TForm1::Shape1gMouseDown()
{
    UnlockEgg(3);
    emit egg3WindowRequested();
}

void TForm1::FormDeactivate()
{
    // Work files of the file tool; a failure (absent, in use) is ignored.
    for (const char *name : filetools::workFileNames)
        QFile::remove(layout_.workFolder + QLatin1String(name));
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

} // namespace shell
