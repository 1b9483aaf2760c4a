#pragma once

#include <QWidget>
#include <memory>

namespace platform {
class Services;
}
namespace Ui {
class DatabasePage;
}

namespace records {

class RecordStore;

// Page "Databáze": the records of one database file as list lines, and the
// ways to change the file: entry on the sentence compiler page, removal in
// TForm6, correction in TForm7 (see sentence_compiler_page.h for the room).
class DatabasePage : public QWidget {
    Q_OBJECT
public:
    DatabasePage(platform::Services &services, RecordStore &store, QWidget *parent = nullptr);
    ~DatabasePage() override;

    // The file field: the file every action of the page and its dialogs works on.
    QString databasePath() const;
    // Empties the list and lists the file into it; a failure is the caller's
    // to report (the removal dialog leaves it to the default error box).
    void listFile();

    void BitBtn4gClick(); // the folder button "Vybrat soubor", and a click on the field
    void BitBtn5gClick(); // "Vypsat soubor"
    void BitBtn6gClick(); // "Vyčistit"
    void BitBtn1gClick(); // "Zadávání"
    void BitBtn3gClick(); // "Vyřazení"
    void BitBtn2gClick(); // "Oprava"

signals:
    void sentencePageRequested();
    void removalDialogRequested();
    void correctionDialogRequested();

private:
    void pickFile();
    // The listing that ends most page actions; a file failure gets the page's report.
    void pageListing();
    // "Vyřazení" and "Oprava": a file to work on, then the dialog, then the listing.
    void openDialog(void (DatabasePage::*request)());

    platform::Services &services_;
    RecordStore &store_;
    std::unique_ptr<Ui::DatabasePage> ui_;
};

} // namespace records
