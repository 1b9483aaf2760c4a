/*
 * Shows the about window: a picture, a few centred lines with the version, and a button that hides
 * it. showAbout fills in the text and then shows the window, so each opening carries the version
 * text it was given.
 */
#include "about_box.h"

#include "platform/fonts.h"
#include "platform/handler.h"
#include "ui_about_box.h"

#include <QTextOption>

namespace shell {

TForm2::TForm2(platform::Services &services, QWidget *parent)
    : platform::SecondaryWindow(QStringLiteral("O programu..."), QSize(500, 313), NoButtons, parent),
      services_(services)
{
    setObjectName(QStringLiteral("TForm2"));
}

TForm2::~TForm2() = default;

Ui::TForm2 &TForm2::ui() const
{
    // The accessors and addAboutLines reach the controls through here, not through ui_ directly.
    return made(ui_);
}

void TForm2::makeControls()
{
    ui_ = std::make_unique<Ui::TForm2>();
    ui_->setupUi(this);
    ui_->dnb->setPixmap(QPixmap(QStringLiteral(":/eggs/about.jpg")));
    ui_->Memo1->setFont(platform::pixelFont(QStringLiteral("MS Sans Serif"), 11, platform::Weight::Bold));
    QTextOption centred(Qt::AlignHCenter);
    // Breaks between words where possible, and inside a word only when it is too long for the
    // line.
    centred.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    ui_->Memo1->document()->setDefaultTextOption(centred);

    platform::connectClicks(*this, services_, {{ui_->BitBtn1, &TForm2::Image2Click}});
}

QLabel *TForm2::dnb() const
{
    return ui().dnb;
}

QTextEdit *TForm2::Memo1() const
{
    return ui().Memo1;
}

QPushButton *TForm2::BitBtn1() const
{
    return ui().BitBtn1;
}

void TForm2::addAboutLines(const QString &versionText)
{
    const QStringList lines{
        QString(),
        QStringLiteral("Tirvalona-chan ") + versionText,
        QString(),
        QStringLiteral("Autor: tým Tirvalona"),
        QStringLiteral("Vytvořeno v letech 2011–2012"),
    };
    // Replaces the whole text, so repeated openings do not pile up lines; the null strings become
    // blank lines.
    ui().Memo1->setPlainText(lines.join(QLatin1Char('\n')));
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

} // namespace shell
