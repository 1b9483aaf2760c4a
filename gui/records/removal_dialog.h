#pragma once

#include "records/activation_window.h"

#include <functional>
#include <memory>

namespace Ui {
class TForm6;
}

namespace records {

class ListBox;
class RecordStore;

// The removal dialog: the records of the database page's file, one line each;
// "Vymazat" removes every record with the selected line. Its list is rebuilt
// whenever it takes the focus, and when it loses the focus it asks for the
// page's list to be rebuilt, so that the page follows the removals.
class TForm6 : public ActivationWindow {
    Q_OBJECT
public:
    TForm6(platform::Services &services, RecordStore &store);
    ~TForm6() override;

    // Where the file's name comes from: the database page's file field, read
    // at the moment of each action.
    void setDatabasePathSource(std::function<QString()> databasePath) { databasePath_ = std::move(databasePath); }

    void FormCreate() override;
    void FormDeactivate() override;
    void BitBtn7gClick(); // "Hotovo"
    void BitBtn8gClick(); // "Vymazat"

signals:
    // The page's list is to be emptied and listed from the file again.
    void pageListingRequested();

private:
    void makeControls() override;

    platform::Services &services_;
    RecordStore &store_;
    std::function<QString()> databasePath_;
    std::unique_ptr<Ui::TForm6> ui_;
};

} // namespace records
