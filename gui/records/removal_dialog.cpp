#include "records/removal_dialog.h"

#include "platform/handler.h"
#include "records/list_box.h"
#include "records/student_record.h"
#include "ui_removal_dialog.h"

namespace records {

TForm6::TForm6(platform::Services &services, RecordStore &store)
    : ActivationWindow(services, QStringLiteral("Databáze"), QSize(357, 458)), store_(store),
      ui(std::make_unique<Ui::TForm6>())
{
    ui->setupUi(this);
    connect(ui->BitBtn7g, &QPushButton::clicked, this, platform::handler(services, [this] { BitBtn7gClick(); }));
    connect(ui->BitBtn8g, &QPushButton::clicked, this, platform::handler(services, [this] { BitBtn8gClick(); }));
}

TForm6::~TForm6() = default;

void TForm6::FormCreate()
{
    listRecordsInto(store_, databasePath_(), *ui->ListBox2g);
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
    const int index = ui->ListBox2g->itemIndex();
    const QString line = ui->ListBox2g->item(index);
    ui->ListBox2g->removeAt(index);
    store_.RemoveRecordsByLine(databasePath_(), line);
}

} // namespace records
