#pragma once

#include "filetools/file_tool_settings.h"
#include "platform/secondary_window.h"

#include <memory>

class QCheckBox;
namespace Ui {
class TForm4;
}

namespace filetools {

// TForm4 "Práce se souborem": the options of the replace and add-text stages.
// Its two stage boxes are twins of the file page's: each change is passed on
// by a signal, and a box given the state it already has stays silent, so a
// pair settles after one exchange.
class TForm4 : public platform::SecondaryWindow {
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);
    ~TForm4() override;

    filetools::FileToolSettings settings() const;
    // The options back to their state at start (the stage boxes follow the page's).
    void resetOptions();
    // The twins of the page's boxes CheckBox7f and CheckBox8f.
    void setReplaceBox(bool ticked);
    void setAddTextBox(bool ticked);

    // Handlers.
    void BitBtn6fClick();   // "OK" (the button BitBtn3f)
    void CheckBox1fClick(); // "Vyhledat a nahradit"
    void CheckBox4fClick(); // "Přidat text"

signals:
    void replaceBoxChanged(bool ticked);
    void addTextBoxChanged(bool ticked);

private:
    void makeControls() override;
    Ui::TForm4 &ui() const;

    std::unique_ptr<Ui::TForm4> ui_;
};

} // namespace filetools
