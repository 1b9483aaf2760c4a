#include "projects/picture_windows.h"

#include "platform/fonts.h"
#include "platform/handler.h"
#include "platform/picture.h"
#include "projects/resources.h"
#include "ui_form10.h"
#include "ui_form11.h"
#include "ui_form13.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace projects {

namespace {

// The window's picture under the whole client area, and its caption lying
// over it: a label paints no background of its own, so the picture shows
// through.
void showPicture(platform::PictureControl &image, QLabel &label, const char *picture, int labelPixels,
                 const QColor &labelColour = Qt::black)
{
    projects::initResources();
    image.setAccessibleName(image.window()->windowTitle());
    image.setPicture(QPixmap(QString::fromLatin1(picture)));
    label.setAutoFillBackground(false);
    label.setFont(platform::pixelFont(QStringLiteral("Tahoma"), labelPixels));
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, labelColour);
    label.setPalette(palette);
}

// The gallery's buttons carry an arrow towards the other picture.
void showArrow(QPushButton &button, const char *arrow)
{
    button.setIcon(QIcon(QString::fromLatin1(arrow)));
    button.setIconSize(QSize(16, 16));
}

// A gallery window: its picture and caption, and the button that swaps it
// for the other one.
template <class Window, class Form>
void buildGallery(Window &window, Form &ui, platform::Services &services, const char *picture, int labelPixels,
                  const char *arrow)
{
    ui.setupUi(&window);
    showPicture(*ui.Image1, *ui.Label1, picture, labelPixels);
    showArrow(*ui.BitBtn1, arrow);
    platform::connectClicks(window, services, {{ui.BitBtn1, &Window::BitBtn1Click}});
}

} // namespace

TForm10::TForm10(platform::Services &services, QWidget *parent)
    : platform::SecondaryWindow(QStringLiteral("Pikselar (Photo)"), QSize(771, 600), CloseBox, parent),
      services_(services)
{
}

void TForm10::makeControls()
{
    ui_ = std::make_unique<Ui::TForm10>();
    // The form lays the button out right to left: the arrow comes after the caption.
    buildGallery(*this, *ui_, services_, ":/projects/photo.jpg", 24, ":/projects/next.png");
}

TForm10::~TForm10() = default;

void TForm10::BitBtn1Click()
{
    hideWindow();
    emit form11Requested();
}

TForm11::TForm11(platform::Services &services, QWidget *parent)
    : platform::SecondaryWindow(QStringLiteral("Pikselar (Callisto)"), QSize(386, 600), CloseBox, parent),
      services_(services)
{
}

void TForm11::makeControls()
{
    ui_ = std::make_unique<Ui::TForm11>();
    buildGallery(*this, *ui_, services_, ":/projects/callisto.jpg", 19, ":/projects/previous.png");
}

TForm11::~TForm11() = default;

void TForm11::BitBtn1Click()
{
    hideWindow();
    emit form10Requested();
}

TForm13::TForm13(QWidget *parent)
    : platform::SecondaryWindow(QStringLiteral("Retusar"), QSize(800, 600), CloseBox, parent)
{
}

void TForm13::makeControls()
{
    ui_ = std::make_unique<Ui::TForm13>();
    ui_->setupUi(this);
    showPicture(*ui_->Image1, *ui_->Label1, ":/projects/retusar.jpg", 24, Qt::white);
}

TForm13::~TForm13() = default;

} // namespace projects
