/*
 * Lists the records of the chosen database file, deletes the selected line from list and file
 * alike, and asks for the page's listing again on deactivation.
 */
#include "records/removal_dialog.h"

#include "platform/handler.h"
#include "records/list_box.h"
#include "records/student_record.h"
#include "ui_removal_dialog.h"

namespace records {

TForm6::TForm6(platform::Services &services, RecordStore &store)
    : ActivationWindow(services, QStringLiteral("Databáze"), QSize(357, 458)), services_(services), store_(store)
{
}

void TForm6::makeControls()
{
    ui_ = std::make_unique<Ui::TForm6>();
    ui_->setupUi(this);
    platform::connectClicks(*this, services_,
                            {{ui_->BitBtn7g, &TForm6::BitBtn7gClick}, {ui_->BitBtn8g, &TForm6::BitBtn8gClick}});
}

TForm6::~TForm6() = default;

void TForm6::FormCreate()
{
    // setDatabasePathSource must have run before this: calling an empty std::function throws
    // std::bad_function_call.
    listRecordsInto(store_, databasePath_(), *ui_->ListBox2g);
}

void TForm6::FormDeactivate()
{
    emit pageListingRequested();
}

void TForm6::BitBtn7gClick()
{
    hideWindow();
}

void TForm6::BitBtn8gClick()
{
    const int index = ui_->ListBox2g->itemIndex();
    // Read before removeAt takes the entry away; the store finds its records by this text, not by
    // the index.
    const QString line = ui_->ListBox2g->item(index);
    ui_->ListBox2g->removeAt(index);
    store_.RemoveRecordsByLine(databasePath_(), line);
}

} // namespace records
