/*
 * Two small windows whose controls are made in makeControls, not in the constructors. Until then
 * ui_ is empty, so code outside makeControls reaches the controls through ui(), which passes ui_
 * to made(). TForm5 keeps a click counter that picks the button's next caption and finally hides
 * the window. TForm12 binds four buttons to four sound handlers from one local table.
 */
#include "egg_windows.h"

#include "platform/fonts.h"
#include "platform/handler.h"
#include "ui_egg_form12.h"
#include "ui_egg_form5.h"

#include <QIcon>
#include <QPixmap>
#include <iterator>

namespace shell {

TForm5::TForm5(platform::Services &services, QWidget *parent)
    : platform::SecondaryWindow(QStringLiteral("EGG #2"), QSize(292, 68), CloseBox, parent), services_(services)
{
    connect(this, &platform::SecondaryWindow::shownFromHidden, this,
            platform::handler(services, [this] { FormShow(); }));
}

void TForm5::makeControls()
{
    ui_ = std::make_unique<Ui::TForm5>();
    ui_->setupUi(this);
    platform::connectClicks(*this, services_, {{ui_->Button1, &TForm5::Button1Click}});
}

// Defaulted here because Ui::TForm5 is only forward-declared in the header, and unique_ptr needs
// the complete type to delete it.
TForm5::~TForm5() = default;

Ui::TForm5 &TForm5::ui() const
{
    return made(ui_);
}

QPushButton *TForm5::Button1() const
{
    return ui().Button1;
}

// Caption and counter are reset together, since case 0 is the reply to a first click on this
// caption.
void TForm5::FormShow()
{
    ui().Button1->setText(QStringLiteral("Neklikej na mě!"));
    counter_ = 0;
}

// The counter holds the clicks before this one, so the first click runs case 0. The seventh (c =
// 6) blanks the caption, clicks 8 to 20 change nothing, and the 21st (c = 20) speaks again. The
// 50th announces the closing and the 51st hides the window, leaving the counter at 51.
void TForm5::Button1Click()
{
    QPushButton *const button = ui().Button1;
    const int c = counter_;
    switch (c) {
    case 0: button->setText(QStringLiteral("Říkal jsem neklikej na mě!")); break;
    case 1: button->setText(QStringLiteral("Proč na mě klikáš?")); break;
    case 2: button->setText(QStringLiteral("Nech toho!")); break;
    case 3: button->setText(QStringLiteral("Stop!")); break;
    case 4: button->setText(QStringLiteral("To stačí!")); break;
    case 5: button->setText(QStringLiteral("Končím s tebou...")); break;
    case 6: button->setText(QString()); break;
    case 20: button->setText(QStringLiteral("Nechal bys toho už?")); break;
    case 30: button->setText(QStringLiteral("Meh...")); break;
    case 35: button->setText(QStringLiteral("...")); break;
    case 39: button->setText(QString()); break;
    case 49: button->setText(QStringLiteral("Zavírám se!")); break;
    case 50: hideWindow(); break;
    default: break;
    }
    // Counts on past the hiding too; the next show from hidden resets it.
    counter_ = c + 1;
}

TForm12::TForm12(platform::Services &services, QWidget *parent)
    : platform::SecondaryWindow(QStringLiteral("EGG #3"), QSize(600, 500), CloseBox, parent), services_(services)
{
    setObjectName(QStringLiteral("TForm12"));
}

void TForm12::makeControls()
{
    ui_ = std::make_unique<Ui::TForm12>();
    ui_->setupUi(this);
    ui_->Label1->setFont(platform::pixelFont(QStringLiteral("Tahoma"), 27, platform::Weight::Bold));
    QPalette navy = ui_->Label1->palette();
    // WindowText is the palette role in which a QLabel draws its text.
    navy.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    ui_->Label1->setPalette(navy);
    ui_->Image1->setPixmap(QPixmap(QStringLiteral(":/eggs/lumiella.jpg")));
    const QIcon glyph(QPixmap(QStringLiteral(":/eggs/sound_button.jpg")));

    const struct {
        QPushButton *button;
        void (TForm12::*click)();
    } buttons[] = {
        {ui_->BitBtn1, &TForm12::BitBtn1Click},
        {ui_->BitBtn2, &TForm12::BitBtn2Click},
        {ui_->BitBtn3, &TForm12::BitBtn3Click},
        {ui_->BitBtn4, &TForm12::BitBtn4Click},
    };
    // The table's order gives the spoken number: index 0, BitBtn1, becomes "Zvuk 1". The four
    // buttons share one icon.
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        QPushButton *button = buttons[i].button;
        button->setIcon(glyph);
        button->setIconSize(QSize(48, 40));
        // No caption to read out, so the name says which sound it is.
        button->setAccessibleName(QStringLiteral("Zvuk %1").arg(i + 1));
        platform::connectClicks(*this, services_, {{button, buttons[i].click}});
    }
}

Ui::TForm12 &TForm12::ui() const
{
    return made(ui_);
}

TForm12::~TForm12() = default;

QLabel *TForm12::Image1() const
{
    return ui().Image1;
}

QLabel *TForm12::Label1() const
{
    return ui().Label1;
}

// The number counts from 1, so BitBtn(1) is buttons[0]; it must lie between 1 and 4.
QPushButton *TForm12::BitBtn(int number) const
{
    QPushButton *const buttons[] = {ui().BitBtn1, ui().BitBtn2, ui().BitBtn3, ui().BitBtn4};
    return buttons[number - 1];
}

} // namespace shell
