#include "egg_windows.h"

#include "platform/first_show.h"
#include "platform/fonts.h"
#include "platform/handler.h"
#include "ui_egg_form12.h"
#include "ui_egg_form5.h"

#include <QIcon>
#include <QPixmap>
#include <iterator>

namespace shell {

TForm5::TForm5(platform::Services &services, QWidget *parent)
    : platform::SecondaryWindow(QStringLiteral("EGG #2"), QSize(292, 68), CloseBox, parent),
      ui_(std::make_unique<Ui::TForm5>())
{
    ui_->setupUi(this);
    connect(this, &platform::SecondaryWindow::shownFromHidden, this,
            platform::handler(services, [this] { FormShow(); }));
    platform::connectClicks(*this, services, {{ui_->Button1, &TForm5::Button1Click}});
}

TForm5::~TForm5() = default;

QPushButton *TForm5::Button1() const
{
    return ui_->Button1;
}

void TForm5::FormShow()
{
    ui_->Button1->setText(QStringLiteral("Neklikej na mě!"));
    counter_ = 0;
}

void TForm5::Button1Click()
{
    const int c = counter_;
    switch (c) {
    case 0: ui_->Button1->setText(QStringLiteral("Říkal jsem neklikej na mě!")); break;
    case 1: ui_->Button1->setText(QStringLiteral("Proč na mě klikáš?")); break;
    case 2: ui_->Button1->setText(QStringLiteral("Nech toho!")); break;
    case 3: ui_->Button1->setText(QStringLiteral("Stop!")); break;
    case 4: ui_->Button1->setText(QStringLiteral("To stačí!")); break;
    case 5: ui_->Button1->setText(QStringLiteral("Končím s tebou...")); break;
    case 6: ui_->Button1->setText(QString()); break;
    case 20: ui_->Button1->setText(QStringLiteral("Nechal bys toho už?")); break;
    case 30: ui_->Button1->setText(QStringLiteral("Meh...")); break;
    case 35: ui_->Button1->setText(QStringLiteral("...")); break;
    case 39: ui_->Button1->setText(QString()); break;
    case 49: ui_->Button1->setText(QStringLiteral("Zavírám se!")); break;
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
    // Its controls and pictures are made when it is first shown, not at every start.
    platform::atFirstShow(*this, [this] {
        withControls();
        ui_->Image1->setPixmap(QPixmap(QStringLiteral(":/eggs/lumiella.jpg")));
        const QIcon glyph(QPixmap(QStringLiteral(":/eggs/sound_button.jpg")));
        for (int number = 1; number <= 4; ++number)
            BitBtn(number)->setIcon(glyph);
    });
}

TForm12 &TForm12::withControls()
{
    if (ui_)
        return *this;
    ui_ = std::make_unique<Ui::TForm12>();
    ui_->setupUi(this);
    ui_->Label1->setFont(platform::pixelFont(QStringLiteral("Tahoma"), 27, platform::Weight::Bold));
    QPalette navy = ui_->Label1->palette();
    navy.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    ui_->Label1->setPalette(navy);

    const struct {
        QPushButton *button;
        void (TForm12::*click)();
    } buttons[] = {
        {ui_->BitBtn1, &TForm12::BitBtn1Click},
        {ui_->BitBtn2, &TForm12::BitBtn2Click},
        {ui_->BitBtn3, &TForm12::BitBtn3Click},
        {ui_->BitBtn4, &TForm12::BitBtn4Click},
    };
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        QPushButton *button = buttons[i].button;
        button->setIconSize(QSize(48, 40));
        // No caption to read out, so the name says which sound it is.
        button->setAccessibleName(QStringLiteral("Zvuk %1").arg(i + 1));
        platform::connectClicks(*this, services_, {{button, buttons[i].click}});
    }
    platform::showMadeControls(*this);
    return *this;
}

Ui::TForm12 &TForm12::ui() const
{
    return *const_cast<TForm12 *>(this)->withControls().ui_;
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

QPushButton *TForm12::BitBtn(int number) const
{
    QPushButton *const buttons[] = {ui().BitBtn1, ui().BitBtn2, ui().BitBtn3, ui().BitBtn4};
    return buttons[number - 1];
}

} // namespace shell
