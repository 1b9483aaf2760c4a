// The file tool: notebook page 6 "Práce se souborem" with its settings
// dialog TForm4 (settings_dialog.h) and the stages (text_stages.h).
//
// Data flow: the chosen file is whatever LabeledEdit0f says when a handler
// reads it. "Proveď" reads the page's fields and the options that the
// settings source (the dialog, connected by the application) gives at that
// moment into one request for runStages (stage_run.h), which decides what
// runs, what feeds what and what is saved; the page shows the counts, the
// failures and the results it is told of in Memo1f (text_view.h). A long
// click shows its progress and can be cancelled (run_progress.h). The page
// asks for the dialog, and tells the dialog's twin boxes and its reset,
// through signals only.
#pragma once

#include "filetools/file_tool_settings.h"
#include "platform/block_file.h"
#include "platform/services.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLineEdit;
namespace Ui {
class FilePage;
}

namespace platform {
class EInOutError;
}
namespace filetools {

class LargeTextView;
class RunProgress;

class FilePage : public QWidget {
    Q_OBJECT
public:
    // The work files "temp.ds9" and "temp1.ds9" live in workFolder (with a trailing separator).
    FilePage(platform::Services &services, QString workFolder, QWidget *parent = nullptr);
    ~FilePage() override;

    // Where the replace and add-text options come from (TForm4::settings).
    void setSettingsSource(std::function<filetools::FileToolSettings()> source);
    // A click that lasts longer than this shows its progress (milliseconds).
    void setProgressDelay(int milliseconds) { progressDelayMs_ = milliseconds; }
    // The twins of the dialog's boxes CheckBox1f and CheckBox4f.
    void setReplaceBox(bool ticked);
    void setAddTextBox(bool ticked);

    filetools::LargeTextView &memo() const;

    // Handlers.
    void SpeedButton1fClick(); // the folder button "Vybrat soubor"
    void BitBtn1fClick();      // "Vypsat soubor"
    void BitBtn3fClick();      // "Proveď"
    void BitBtn2fClick();      // "Vyčistit"
    void BitBtn5fClick();      // "Nastavení"
    void CheckBox7fClick();    // "Vyhledat a nahradit"
    void CheckBox8fClick();    // "Přidat text"

signals:
    void settingsDialogRequested();
    void settingsResetRequested();
    void replaceBoxChanged(bool ticked);
    void addTextBoxChanged(bool ticked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Loads what `read` gives into Memo1f; false when cancelled. A file that
    // cannot be opened leaves Memo1f as it was, one cancelled later empty.
    using Reader = std::function<std::optional<QByteArray>(const platform::ReadProgress &)>;
    bool showInMemo(const Reader &read, filetools::RunProgress &progress);
    void showCounts(const filetools::CharacterCounts &counts);
    void reportCountingFailure(const platform::EInOutError &failure);
    void emptyCountsAndNames();

    platform::Services &services_;
    QString workFolder_;
    std::function<filetools::FileToolSettings()> settings_;
    int progressDelayMs_ = 500;
    std::unique_ptr<Ui::FilePage> ui_;
};

} // namespace filetools
