// The file tool: notebook page 6 "Práce se souborem" with its settings
// dialog TForm4 (settings_dialog.h) and the stages (text_stages.h).
//
// Data flow: the chosen file is whatever LabeledEdit0f says when a handler
// reads it. "Proveď" runs the ticked stages in order, each opening the file
// anew: counting writes the count fields; replace writes "temp.ds9" and
// add-text "temp1.ds9" in the program folder, reading the options that the
// settings source (the dialog, connected by the application) gives at that
// moment. A result is shown in Memo1f and/or put in the chosen file's place
// in one step (platform::replaceFile). A long click shows its progress and
// can be cancelled (run_progress.h). The page asks for the dialog, and tells
// the dialog's twin boxes and its reset, through signals only.
#pragma once

#include "filetools/file_tool_settings.h"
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

namespace filetools {

class LargeTextView;
class RunProgress;

class FilePage : public QWidget {
    Q_OBJECT
public:
    FilePage(platform::Services &services, QString programFolder, platform::FileDialogSpec openDialog,
             QWidget *parent = nullptr);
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
    void SpeedButton1fClick();
    void BitBtn1fClick();
    void BitBtn3fClick();
    void BitBtn2fClick();
    void BitBtn5fClick();
    void CheckBox7fClick();
    void CheckBox8fClick();

signals:
    void settingsDialogRequested();
    void settingsResetRequested();
    void replaceBoxChanged(bool ticked);
    void addTextBoxChanged(bool ticked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Each returns false when the user cancelled the click.
    bool countingStage(filetools::RunProgress &progress);
    bool replaceStage(filetools::RunProgress &progress, const filetools::FileToolSettings &settings);
    bool addTextStage(filetools::RunProgress &progress, const filetools::FileToolSettings &settings, bool replaceRan);
    // Loads a file into Memo1f; false when cancelled. A file that cannot be
    // opened leaves Memo1f as it was.
    // The progress names the file the user chose, not a work file.
    bool showInMemo(const QString &path, const QString &chosen, const QString &stage, filetools::RunProgress &progress);
    void emptyCountsAndNames();
    QString workFile(const char *name) const { return programFolder_ + QLatin1String(name); }

    platform::Services &services_;
    QString programFolder_;
    platform::FileDialogSpec openDialog_;
    std::function<filetools::FileToolSettings()> settings_;
    int progressDelayMs_ = 500;
    std::unique_ptr<Ui::FilePage> ui_;
};

} // namespace filetools
