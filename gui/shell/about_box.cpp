#include "about_box.h"

#include "ui_about_box.h"

#include <QTextOption>

TForm2::TForm2(QWidget *parent)
    : platform::SecondaryWindow(QStringLiteral("O programu..."), QSize(500, 313), NoButtons, parent),
      ui_(std::make_unique<Ui::TForm2>())
{
    ui_->setupUi(this);
    dnb = ui_->dnb;
    Memo1 = ui_->Memo1;
    BitBtn1 = ui_->BitBtn1;

    dnb->setPixmap(QPixmap(QStringLiteral(":/eggs/about.jpg")));

    QFont memoFont(QStringLiteral("MS Sans Serif"));
    memoFont.setPixelSize(11);
    memoFont.setBold(true);
    Memo1->setFont(memoFont);
    QTextOption centred(Qt::AlignHCenter);
    centred.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Memo1->document()->setDefaultTextOption(centred);

    connect(BitBtn1, &QPushButton::clicked, this, &TForm2::Image2Click);
}

TForm2::~TForm2() = default;

void TForm2::addAboutLines(const QString &versionText)
{
    const QStringList lines{
        QString(),
        QStringLiteral("Tirvalona-chan ") + versionText,
        QString(),
        QStringLiteral("Autor: tým Tirvalona"),
        QStringLiteral("Vytvořeno v letech 2011–2012"),
    };
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void TForm2::showAbout(const QString &versionText)
{
    addAboutLines(versionText);
    showWindow();
}

void TForm2::Image2Click()
{
    hideWindow();
}
