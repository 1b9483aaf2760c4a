/*
 * Lets a record be chosen, edited and written back in place. Choosing a line reads its record
 * through the store into the four fields; saving passes the fields and the selected position to
 * the store. Each action asks databasePath_ for the file name, so setDatabasePathSource() has to
 * be called before the first one.
 */
#include "records/correction_dialog.h"

#include "platform/handler.h"
#include "records/list_box.h"
#include "records/student_record.h"
#include "ui_correction_dialog.h"

namespace records {

TForm7::TForm7(platform::Services &services, RecordStore &store)
    : ActivationWindow(services, QStringLiteral("Oprava"), QSize(544, 303)), services_(services), store_(store)
{
}

void TForm7::makeControls()
{
    ui_ = std::make_unique<Ui::TForm7>();
    ui_->setupUi(this);
    connect(ui_->ListBox3g, &ListBox::lineChosen, this, platform::handler(services_, [this] { ListBox3gClick(); }));
    platform::connectClicks(*this, services_,
                            {{ui_->BitBtn9g, &TForm7::BitBtn9gClick}, {ui_->BitBtn10g, &TForm7::BitBtn10gClick}});
}

TForm7::~TForm7() = default;

void TForm7::FormCreate()
{
    listRecordsInto(store_, databasePath_(), *ui_->ListBox3g);
}

void TForm7::ListBox3gClick()
{
    store_.ReadRecordAt(databasePath_(), ui_->ListBox3g->itemIndex());
    const StudentRecord &record = store_.buffer();
    ui_->Edit3g->setText(record.surname.text());
    ui_->Edit2g->setText(record.firstName.text());
    ui_->Edit1g->setText(record.schoolClass.text());
    ui_->ComboBox1g->setEditText(record.fieldOfStudy.text());
}

void TForm7::BitBtn9gClick()
{
    // Read once, so the rewrite and the listing after it work on the same file.
    const QString path = databasePath_();
    store_.ReplaceRecordAt(path, ui_->ListBox3g->itemIndex(), ui_->Edit3g->text(), ui_->Edit2g->text(),
                           ui_->Edit1g->text(), ui_->ComboBox1g->currentText());
    // The rebuilt list has no selected line: itemIndex() is -1 until one is chosen again.
    listRecordsInto(store_, path, *ui_->ListBox3g);
}

void TForm7::BitBtn10gClick()
{
    hideWindow();
}

} // namespace records
