/*
 * Lists the database file named in the file field and leads to the places where it is changed. The
 * listing, removal and correction buttons ask for a file only if the field is empty, then go
 * through pageListing(), which reports a file failure. The page keeps the name nowhere but in the
 * field, so emptying that leaves it without a file.
 */
#include "records/database_page.h"

#include "platform/handler.h"
#include "records/file_dialogs.h"
#include "records/file_failure.h"
#include "records/list_box.h"
#include "records/student_record.h"
#include "ui_database_page.h"

#include <QStyle>
#include <functional>

namespace records {

DatabasePage::DatabasePage(platform::Services &services, RecordStore &store, QWidget *parent)
    : QWidget(parent), services_(services), store_(store), ui_(std::make_unique<Ui::DatabasePage>())
{
    ui_->setupUi(this);
    ui_->BitBtn4g->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));

    platform::connectClicks(*this, services_,
                            {
                                {ui_->BitBtn4g, &DatabasePage::BitBtn4gClick},
                                {ui_->BitBtn5g, &DatabasePage::BitBtn5gClick},
                                {ui_->BitBtn1g, &DatabasePage::BitBtn1gClick},
                                {ui_->BitBtn3g, &DatabasePage::BitBtn3gClick},
                                {ui_->BitBtn2g, &DatabasePage::BitBtn2gClick},
                                {ui_->BitBtn6g, &DatabasePage::BitBtn6gClick},
                            });
    connect(ui_->LabeledEdit1g, &ClickableEdit::clicked, this,
            platform::handler(services_, [this] { BitBtn4gClick(); }));
}

DatabasePage::~DatabasePage() = default;

QString DatabasePage::databasePath() const
{
    return ui_->LabeledEdit1g->text();
}

void DatabasePage::listFile()
{
    listRecordsInto(store_, databasePath(), *ui_->ListBox1g);
}

void DatabasePage::pickFile()
{
    // Without a chosen file the field keeps its text, which is why callers test databasePath()
    // again afterwards.
    if (const auto chosen = services_.chooseFile(OpenDialog2))
        ui_->LabeledEdit1g->setText(*chosen);
}

void DatabasePage::pageListing()
{
    try {
        // Only EInOutError is reported here; any other exception passes on to the caller.
        listFile();
    } catch (const platform::EInOutError &failure) {
        reportFileFailure(services_, failure);
    }
}

void DatabasePage::BitBtn4gClick()
{
    pickFile();
    // Also after a cancelled pick, with the name the field already held.
    if (!databasePath().isEmpty())
        pageListing();
}

void DatabasePage::BitBtn5gClick()
{
    if (databasePath().isEmpty())
        pickFile();
    if (!databasePath().isEmpty())
        pageListing();
}

void DatabasePage::BitBtn6gClick()
{
    // Empties the list and the field only; the file itself is not touched.
    ui_->ListBox1g->clear();
    ui_->LabeledEdit1g->clear();
}

void DatabasePage::BitBtn1gClick()
{
    emit sentencePageRequested();
}

// The request is one of the page's signals, passed as a member function pointer; calling it emits
// the signal. Directly connected slots have returned before pageListing() runs, so the listing
// shows what they changed in the file.
void DatabasePage::openDialog(void (DatabasePage::*request)())
{
    if (databasePath().isEmpty())
        pickFile();
    if (databasePath().isEmpty())
        return;
    // The dialog's own failures end in its default error box; the listing goes on.
    std::invoke(request, this);
    pageListing();
}

void DatabasePage::BitBtn3gClick()
{
    openDialog(&DatabasePage::removalDialogRequested);
}

void DatabasePage::BitBtn2gClick()
{
    openDialog(&DatabasePage::correctionDialogRequested);
}

} // namespace records
