/*
 * Lets the user pick a text file, shows it, and runs the ticked stages over it. Picking loads the
 * file straight into Memo1f; the run button instead packs the form into a StageRequest and gives
 * runStages a set of callbacks, through which counts, failures and the resulting text come back to
 * the page. Both ways load text through showInMemo and report to a RunProgress that lives as long
 * as the handler. Settings are fetched through a function set from outside, and changes of the
 * boxes go out as signals.
 */
#include "filetools/file_page.h"

#include "filetools/file_dialogs.h"
#include "filetools/run_progress.h"
#include "filetools/stage_run.h"
#include "filetools/text_view.h"
#include "platform/failure.h"
#include "platform/handler.h"
#include "platform/program_layout.h"
#include "ui_file_page.h"

#include <QMouseEvent>
#include <QStyle>

#include <utility>

namespace filetools {

namespace {

// Loading a picked file is not one of the Stage values, so its name stands apart from nameOf.
const QString listingStage = QStringLiteral("Vypsat soubor");

// What the progress window names each stage by.
QString nameOf(filetools::Stage stage)
{
    // There is no default branch, so a compiler can warn when a new Stage has no name here;
    // Showing leaves the switch and takes the return below.
    switch (stage) {
    case filetools::Stage::Counting: return QStringLiteral("Počet znaků");
    case filetools::Stage::Replacing: return QStringLiteral("Vyhledat a nahradit");
    case filetools::Stage::AddingText: return QStringLiteral("Přidat text");
    case filetools::Stage::Showing: break;
    }
    return QStringLiteral("Zobrazit");
}

filetools::StageProgress told(filetools::RunProgress &progress)
{
    // The returned function holds a reference, so the RunProgress must outlive every use of it.
    // The answer of proceed is passed on unchanged.
    return [&progress](qint64 done, qint64 total) { return progress.proceed(done, total); };
}

} // namespace

FilePage::FilePage(platform::Services &services, QString workFolder, QWidget *parent)
    : QWidget(parent), services_(services), workFolder_(std::move(workFolder)), ui_(std::make_unique<Ui::FilePage>())
{
    ui_->setupUi(this);
    ui_->BitBtn1f->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    // A line edit has no clicked signal, so its mouse releases are caught in eventFilter.
    ui_->LabeledEdit0f->installEventFilter(this);

    platform::connectClicks(*this, services_,
                            {
                                {ui_->BitBtn1f, &FilePage::SpeedButton1fClick},
                                {ui_->BitBtn4f, &FilePage::BitBtn1fClick},
                                {ui_->BitBtn3f, &FilePage::BitBtn3fClick},
                                {ui_->BitBtn2f, &FilePage::BitBtn2fClick},
                                {ui_->BitBtn5f, &FilePage::BitBtn5fClick},
                            });
    // toggled also fires when code changes the box, so setReplaceBox and the clear handler send
    // replaceBoxChanged as a click does. Setting the state a box already has sends nothing, which
    // keeps two boxes that mirror each other from looping.
    connect(ui_->CheckBox7f, &QCheckBox::toggled, this, &FilePage::CheckBox7fClick);
    connect(ui_->CheckBox8f, &QCheckBox::toggled, this, &FilePage::CheckBox8fClick);
}

FilePage::~FilePage() = default;

void FilePage::setSettingsSource(std::function<filetools::FileToolSettings()> source)
{
    // Only stored here and called at each run, so a run sees the settings of that moment.
    settings_ = std::move(source);
}

void FilePage::setReplaceBox(bool ticked)
{
    ui_->CheckBox7f->setChecked(ticked);
}

void FilePage::setAddTextBox(bool ticked)
{
    ui_->CheckBox8f->setChecked(ticked);
}

filetools::LargeTextView &FilePage::memo() const
{
    return *ui_->Memo1f;
}

bool FilePage::eventFilter(QObject *watched, QEvent *event)
{
    // A click into the file field picks a file, as the small button does.
    if (watched == ui_->LabeledEdit0f && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        platform::runHandler(services_, [this] { SpeedButton1fClick(); });
    // The event still goes on to the field, after the dialog and the load have finished.
    return QWidget::eventFilter(watched, event);
}

bool FilePage::showInMemo(const Reader &read, filetools::RunProgress &progress)
{
    // Once the file is open the old text goes, so that a big file never sits
    // in memory beside another; a load cancelled after that leaves Memo1f empty.
    bool emptied = false;
    auto emptyingFirst = [&](qint64 done, qint64 total) {
        // exchange returns the old flag, so the text is cleared at the first progress call and at
        // no later one. A read that throws before any progress call leaves the shown text as it
        // was.
        if (!std::exchange(emptied, true))
            ui_->Memo1f->clear();
        return progress.proceed(done, total);
    };
    std::optional<QByteArray> bytes = read(emptyingFirst);
    // No value means that the load was given up. An empty array is a value: it is shown as empty
    // text and counts as success.
    if (!bytes)
        return false;
    ui_->Memo1f->setBytes(std::move(*bytes));
    return true;
}

void FilePage::SpeedButton1fClick()
{
    const std::optional<QString> chosen = services_.chooseFile(OpenDialog1);
    if (!chosen)
        return;
    // The name is set before the load, so it stays in the field even when the load fails or is
    // cancelled.
    ui_->LabeledEdit0f->setText(*chosen);
    filetools::RunProgress progress(this, progressDelayMs_);
    progress.setStage(*chosen, listingStage);
    try {
        // The result is ignored, since nothing follows a load here, cancelled or not.
        showInMemo([&](const platform::ReadProgress &told) { return platform::readWholeFile(*chosen, told); },
                   progress);
    } catch (const platform::EFOpenError &failure) {
        // Only a failure to open is reported here; other exceptions pass on to the caller.
        platform::showMessage(services_, platform::Sound::Error,
                              platform::errorReportText(QStringLiteral("Soubor nenalezen."), failure));
    }
}

void FilePage::BitBtn1fClick()
{
    // With a name already in the field this button does nothing; the dialog opens only when there
    // is none.
    if (ui_->LabeledEdit0f->text().isEmpty())
        SpeedButton1fClick();
}

void FilePage::BitBtn3fClick()
{
    filetools::StageRequest request;
    request.chosen = ui_->LabeledEdit0f->text();
    request.workFolder = workFolder_;
    request.count = ui_->CheckBox9f->isChecked();
    request.replace = ui_->CheckBox7f->isChecked();
    request.addText = ui_->CheckBox8f->isChecked();
    request.searched = ui_->LabeledEdit7f->text();
    // Without a source the request keeps the settings it was made with.
    if (settings_)
        request.settings = settings_();
    // The installed layout's work folder may not exist yet.
    if (request.replace || request.addText)
        platform::makeFolder(workFolder_);

    // Declared before the callbacks that refer to it, and alive until runStages returns. The
    // callbacks must not be kept beyond that call.
    filetools::RunProgress progress(this, progressDelayMs_);
    filetools::StageEvents events;
    // The progress names the file the user chose, not a work file.
    events.started = [&](filetools::Stage stage) { progress.setStage(ui_->LabeledEdit0f->text(), nameOf(stage)); };
    events.progress = told(progress);
    events.counted = [this](const filetools::CharacterCounts &counts) { showCounts(counts); };
    events.countingFailed = [this](const platform::EInOutError &failure) { reportCountingFailure(failure); };
    // The false of a cancelled load goes back to runStages as the answer of this callback.
    events.show = [&](const platform::MadeFile &result) {
        return showInMemo([&](const platform::ReadProgress &told) { return platform::readWholeFile(result, told); },
                          progress);
    };
    // The request is moved from here and must not be read afterwards.
    filetools::runStages(std::move(request), events);
}

void FilePage::showCounts(const filetools::CharacterCounts &counts)
{
    const std::pair<QLineEdit *, qint64> shown[] = {
        {ui_->LabeledEdit1f, counts.upper},   {ui_->LabeledEdit2f, counts.lower}, {ui_->LabeledEdit3f, counts.digits},
        {ui_->LabeledEdit4f, counts.special}, {ui_->LabeledEdit5f, counts.all},   {ui_->LabeledEdit6f, counts.searched},
    };
    for (const auto &[field, count] : shown)
        field->setText(QString::number(count));
    // No character asked for, so no count to show.
    if (ui_->LabeledEdit7f->text().isEmpty())
        ui_->LabeledEdit6f->clear();
}

void FilePage::reportCountingFailure(const platform::EInOutError &failure)
{
    // Emptied first, so the form is already blank while the message is up. The file name goes too,
    // so the next run needs a new choice.
    emptyCountsAndNames();
    platform::showMessage(services_, platform::Sound::Error,
                          failure.code() == 6 ? QStringLiteral("Soubor neotevřen!")
                                              : platform::errorReportText(QStringLiteral("Chyba."), failure));
}

void FilePage::emptyCountsAndNames()
{
    // Besides the six counts this empties two inputs, the file name and the searched character.
    for (QLineEdit *field : {ui_->LabeledEdit0f, ui_->LabeledEdit1f, ui_->LabeledEdit2f, ui_->LabeledEdit3f,
                             ui_->LabeledEdit4f, ui_->LabeledEdit5f, ui_->LabeledEdit6f, ui_->LabeledEdit7f})
        field->clear();
}

void FilePage::BitBtn2fClick()
{
    ui_->Memo1f->clear();
    emptyCountsAndNames();
    emit settingsResetRequested();
    // Unticking a ticked box sends its change signal, so listeners hear of the reset settings
    // first and of the boxes after that.
    ui_->CheckBox7f->setChecked(false);
    ui_->CheckBox8f->setChecked(false);
    // Counting is the one stage that stays ticked on a cleared page.
    ui_->CheckBox9f->setChecked(true);
}

void FilePage::BitBtn5fClick()
{
    emit settingsDialogRequested();
}

void FilePage::CheckBox7fClick()
{
    emit replaceBoxChanged(ui_->CheckBox7f->isChecked());
}

void FilePage::CheckBox8fClick()
{
    emit addTextBoxChanged(ui_->CheckBox8f->isChecked());
}

} // namespace filetools
