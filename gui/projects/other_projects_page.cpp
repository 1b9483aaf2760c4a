/*
 * Builds a page of six buttons, each with a picture, a caption and a label, from one table of
 * rows. The page opens nothing itself: a click runs the row's handler, which emits a signal, with
 * a program path or web address where one is needed, and leaves the action to whoever is
 * connected.
 */
#include "projects/other_projects_page.h"

#include "platform/fonts.h"
#include "platform/handler.h"
#include "platform/text_fit.h"
#include "projects/resources.h"
#include "ui_other_projects_page.h"

#include <QIcon>

namespace projects {

namespace {

// A caption drawn in a fallback face wider than the designed one is set a
// little smaller rather than cut off at the button's edge.
void fitCaption(QPushButton &button, int smallestPixelSize = 12)
{
    QFont font = button.font();
    // The size hint follows the font, so each smaller size is set before measuring again. From 21
    // pixels this takes at most nine steps; at 12 the caption stays, even if still too wide. A
    // font sized in points has pixel size -1 and is left alone.
    while (button.sizeHint().width() > button.width() && font.pixelSize() > smallestPixelSize) {
        font.setPixelSize(font.pixelSize() - 1);
        button.setFont(font);
    }
}

} // namespace

OtherProjectsPage::OtherProjectsPage(platform::Services &services, QString programFolder, QWidget *parent)
    : QWidget(parent), services_(services), programFolder_(std::move(programFolder)),
      ui_(std::make_unique<Ui::OtherProjectsPage>())
{
    // The pictures under ":/projects/" can be found only after this call.
    projects::initResources();
    ui_->setupUi(this);

    const struct {
        QPushButton *button;
        QLabel *label;
        const char *picture;
        void (OtherProjectsPage::*click)();
    } rows[] = {
        {ui_->BitBtn1i, ui_->Label1i, ":/projects/console.png", &OtherProjectsPage::BitBtn1iClick},
        {ui_->BitBtn2i, ui_->Label2i, ":/projects/web.png", &OtherProjectsPage::BitBtn2iClick},
        {ui_->BitBtn3i, ui_->Label3i, ":/projects/console.png", &OtherProjectsPage::BitBtn3iClick},
        {ui_->BitBtn6i, ui_->Label6i, ":/projects/launcher.png", &OtherProjectsPage::BitBtn6iClick},
        {ui_->BitBtn5i, ui_->Label5i, ":/projects/retouch.png", &OtherProjectsPage::BitBtn5iClick},
        {ui_->BitBtn4i, ui_->Label4i, ":/projects/pixels.png", &OtherProjectsPage::BitBtn4iClick},
    };
    const QFont captionFont = platform::pixelFont(QStringLiteral("Tahoma"), 21, platform::Weight::Bold);
    const QFont labelFont = platform::pixelFont(QStringLiteral("MS Sans Serif"), 15);
    for (const auto &row : rows) {
        row.button->setIcon(QIcon(QString::fromLatin1(row.picture)));
        // Icon and font both count in the button's size hint, so they are set before the caption
        // is fitted.
        row.button->setFont(captionFont);
        fitCaption(*row.button);
        row.label->setFont(labelFont);
        platform::fitLabelText(*row.label);
        // The label under a button says what it opens; a screen reader says it too.
        row.button->setAccessibleDescription(row.label->text());
        platform::connectClicks(*this, services_, {{row.button, row.click}});
    }
}

// Defined here, where the included ui header makes the type that ui_ deletes complete.
OtherProjectsPage::~OtherProjectsPage() = default;

void OtherProjectsPage::BitBtn1iClick()
{
    // The name is joined without a separator, so programFolder_ must end in one: "/opt/t/" gives
    // "/opt/t/Tirvalona.exe".
    emit programStartRequested(programFolder_ + QStringLiteral("Tirvalona.exe"));
}

void OtherProjectsPage::BitBtn2iClick()
{
    emit webPageRequested(makerWebPage);
}

void OtherProjectsPage::BitBtn3iClick()
{
    emit programStartRequested(programFolder_ + QStringLiteral("Spustak.bat"));
}

void OtherProjectsPage::BitBtn6iClick()
{
    emit programStartRequested(programFolder_ + QStringLiteral("Spustak2.exe"));
}

void OtherProjectsPage::BitBtn5iClick()
{
    emit form13Requested();
}

void OtherProjectsPage::BitBtn4iClick()
{
    emit form10Requested();
}

} // namespace projects
