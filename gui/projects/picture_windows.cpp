#include "projects/picture_windows.h"

#include "platform/handler.h"
#include "platform/picture.h"
#include "projects/resources.h"
#include "ui_form10.h"
#include "ui_form11.h"
#include "ui_form13.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {

// The window's picture under the whole client area and its caption lying over
// it: a label paints no background of its own, so the picture shows through.
void showPicture(platform::PictureControl &image, QLabel &label, const char *picture, int labelPixels,
                 const QColor &labelColour = Qt::black)
{
    projects::initResources();
    image.setPicture(QPixmap(QString::fromLatin1(picture)));
    image.setAccessibleName(image.window()->windowTitle());
    label.setAutoFillBackground(false);
    label.setFont(projects::font(labelPixels, false));
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, labelColour);
    label.setPalette(palette);
}

void setUpButton(QPushButton &button, const char *picture)
{
    button.setIcon(QIcon(QString::fromLatin1(picture)));
    button.setIconSize(QSize(16, 16));
}

} // namespace

TForm10::TForm10(platform::Services &services, QWidget *parent)
    : platform::SecondaryWindow(QStringLiteral("Pikselar (Photo)"), QSize(771, 600), CloseBox, parent),
      ui_(std::make_unique<Ui::TForm10>())
{
    ui_->setupUi(this);
    Image1 = ui_->Image1;
    Label1 = ui_->Label1;
    BitBtn1 = ui_->BitBtn1;
    showPicture(*Image1, *Label1, ":/projects/photo.jpg", 24);
    // Right to left puts the arrow after the caption.
    setUpButton(*BitBtn1, ":/projects/next.png");
    connect(BitBtn1, &QPushButton::clicked, this, platform::handler(services, [this](bool) { BitBtn1Click(); }));
}

TForm10::~TForm10() = default;

void TForm10::BitBtn1Click()
{
    hideWindow();
    emit form11Requested();
}

TForm11::TForm11(platform::Services &services, QWidget *parent)
    : platform::SecondaryWindow(QStringLiteral("Pikselar (Callisto)"), QSize(386, 600), CloseBox, parent),
      ui_(std::make_unique<Ui::TForm11>())
{
    ui_->setupUi(this);
    Image1 = ui_->Image1;
    Label1 = ui_->Label1;
    BitBtn1 = ui_->BitBtn1;
    showPicture(*Image1, *Label1, ":/projects/callisto.jpg", 19);
    setUpButton(*BitBtn1, ":/projects/previous.png");
    connect(BitBtn1, &QPushButton::clicked, this, platform::handler(services, [this](bool) { BitBtn1Click(); }));
}

TForm11::~TForm11() = default;

void TForm11::BitBtn1Click()
{
    hideWindow();
    emit form10Requested();
}

TForm13::TForm13(QWidget *parent)
    : platform::SecondaryWindow(QStringLiteral("Retusar"), QSize(800, 600), CloseBox, parent),
      ui_(std::make_unique<Ui::TForm13>())
{
    ui_->setupUi(this);
    Image1 = ui_->Image1;
    Label1 = ui_->Label1;
    showPicture(*Image1, *Label1, ":/projects/retusar.jpg", 24, Qt::white);
}

TForm13::~TForm13() = default;
