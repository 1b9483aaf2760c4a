#include "egg_windows.h"

#include "platform/handler.h"
#include "ui_egg_form12.h"
#include "ui_egg_form5.h"

#include <QIcon>
#include <QPixmap>
#include <iterator>

TForm5::TForm5(QWidget *parent)
    : platform::SecondaryWindow(QStringLiteral("EGG #2"), QSize(292, 68), CloseBox, parent),
      ui_(std::make_unique<Ui::TForm5>())
{
    ui_->setupUi(this);
    Button1 = ui_->Button1;
    connect(this, &platform::SecondaryWindow::shownFromHidden, this, &TForm5::FormShow);
    connect(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
}

TForm5::~TForm5() = default;

void TForm5::FormShow()
{
    Button1->setText(QStringLiteral("Neklikej na mě!"));
    counter_ = 0;
}

void TForm5::Button1Click()
{
    const int c = counter_;
    switch (c) {
    case 0: Button1->setText(QStringLiteral("Říkal jsem neklikej na mě!")); break;
    case 1: Button1->setText(QStringLiteral("Proč na mě klikáš?")); break;
    case 2: Button1->setText(QStringLiteral("Nech toho!")); break;
    case 3: Button1->setText(QStringLiteral("Stop!")); break;
    case 4: Button1->setText(QStringLiteral("To stačí!")); break;
    case 5: Button1->setText(QStringLiteral("Končím s tebou...")); break;
    case 6: Button1->setText(QString()); break;
    case 20: Button1->setText(QStringLiteral("Nechal bys toho už?")); break;
    case 30: Button1->setText(QStringLiteral("Meh...")); break;
    case 35: Button1->setText(QStringLiteral("...")); break;
    case 39: Button1->setText(QString()); break;
    case 49: Button1->setText(QStringLiteral("Zavírám se!")); break;
    case 50: hideWindow(); break;
    default: break;
    }
    // Counts on past the hiding too; the next show from hidden resets it.
    counter_ = c + 1;
}

TForm12::TForm12(platform::Services &services, QWidget *parent)
    : platform::SecondaryWindow(QStringLiteral("EGG #3"), QSize(600, 500), CloseBox, parent), services_(services),
      ui_(std::make_unique<Ui::TForm12>())
{
    ui_->setupUi(this);
    Image1 = ui_->Image1;
    Label1 = ui_->Label1;
    BitBtn1 = ui_->BitBtn1;
    BitBtn2 = ui_->BitBtn2;
    BitBtn3 = ui_->BitBtn3;
    BitBtn4 = ui_->BitBtn4;

    Image1->setPixmap(QPixmap(QStringLiteral(":/eggs/lumiella.jpg")));

    QFont nameFont(QStringLiteral("Tahoma"));
    nameFont.setPixelSize(27);
    nameFont.setBold(true);
    Label1->setFont(nameFont);
    QPalette navy = Label1->palette();
    navy.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    Label1->setPalette(navy);

    const QIcon glyph(QPixmap(QStringLiteral(":/eggs/sound_button.jpg")));
    const struct {
        QPushButton *button;
        void (TForm12::*click)();
    } buttons[] = {
        {BitBtn1, &TForm12::BitBtn1Click},
        {BitBtn2, &TForm12::BitBtn2Click},
        {BitBtn3, &TForm12::BitBtn3Click},
        {BitBtn4, &TForm12::BitBtn4Click},
    };
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        QPushButton *button = buttons[i].button;
        button->setIcon(glyph);
        button->setIconSize(QSize(48, 40));
        // No caption to read out, so the name says which sound it is.
        button->setAccessibleName(QStringLiteral("Zvuk %1").arg(i + 1));
        connect(button, &QPushButton::clicked, this,
                platform::handler(services_, [this, click = buttons[i].click](bool) { (this->*click)(); }));
    }
}

TForm12::~TForm12() = default;
