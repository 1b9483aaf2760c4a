#pragma once

#include "records/activation_window.h"

#include <functional>
#include <memory>

namespace Ui {
class TForm7;
}

namespace records {

class RecordStore;

// The correction dialog: selecting a line reads that record into the four
// fields; "Uložit změny" rewrites the record at the selected position with
// them, its sex and boarding kept. Its list is rebuilt whenever it takes the
// focus; it leaves the page's list alone.
class TForm7 : public ActivationWindow {
    Q_OBJECT
public:
    TForm7(platform::Services &services, RecordStore &store);
    ~TForm7() override;

    // Where the file's name comes from: the database page's file field, read
    // at the moment of each action.
    void setDatabasePathSource(std::function<QString()> databasePath) { databasePath_ = std::move(databasePath); }

    void FormCreate() override;
    void ListBox3gClick();
    void BitBtn9gClick();  // "Uložit změny"
    void BitBtn10gClick(); // "Hotovo"

private:
    void makeControls() override;

    platform::Services &services_;
    RecordStore &store_;
    std::function<QString()> databasePath_;
    std::unique_ptr<Ui::TForm7> ui_;
};

} // namespace records
