#include "filetools/file_page.h"

#include "filetools/run_progress.h"
#include "filetools/text_stages.h"
#include "filetools/text_view.h"
#include "platform/block_file.h"
#include "platform/cp1250.h"
#include "platform/failure.h"
#include "platform/file_io.h"
#include "platform/handler.h"
#include "ui_file_page.h"

#include <QMouseEvent>
#include <QStyle>

#include <utility>

namespace filetools {

namespace {

const QString listingStage = QStringLiteral("Vypsat soubor");
const QString countingStageName = QStringLiteral("Počet znaků");
const QString replaceStageName = QStringLiteral("Vyhledat a nahradit");
const QString addTextStageName = QStringLiteral("Přidat text");
const QString showingStage = QStringLiteral("Zobrazit");

// The one byte that a one-character field stands for in the file's code page.
std::optional<char> byteOf(const QString &text)
{
    const QByteArray bytes = platform::toCp1250(text);
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes[0];
}

filetools::StageProgress told(filetools::RunProgress &progress)
{
    return [&progress](qint64 done, qint64 total) { return progress.proceed(done, total); };
}

} // namespace

FilePage::FilePage(platform::Services &services, QString programFolder, platform::FileDialogSpec openDialog,
                   QWidget *parent)
    : QWidget(parent), services_(services), programFolder_(std::move(programFolder)),
      openDialog_(std::move(openDialog)), ui_(std::make_unique<Ui::FilePage>())
{
    ui_->setupUi(this);
    ui_->BitBtn1f->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    ui_->LabeledEdit0f->installEventFilter(this);

    const std::pair<QAbstractButton *, void (FilePage::*)()> buttons[] = {
        {ui_->BitBtn1f, &FilePage::SpeedButton1fClick}, {ui_->BitBtn4f, &FilePage::BitBtn1fClick},
        {ui_->BitBtn3f, &FilePage::BitBtn3fClick},      {ui_->BitBtn2f, &FilePage::BitBtn2fClick},
        {ui_->BitBtn5f, &FilePage::BitBtn5fClick},
    };
    for (const auto &[button, click] : buttons)
        connect(button, &QAbstractButton::clicked, this,
                platform::handler(services_, [this, click = click] { (this->*click)(); }));
    connect(ui_->CheckBox7f, &QCheckBox::toggled, this, &FilePage::CheckBox7fClick);
    connect(ui_->CheckBox8f, &QCheckBox::toggled, this, &FilePage::CheckBox8fClick);
}

FilePage::~FilePage() = default;

void FilePage::setSettingsSource(std::function<filetools::FileToolSettings()> source)
{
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
    return QWidget::eventFilter(watched, event);
}

bool FilePage::showInMemo(const QString &path, const QString &chosen, const QString &stage,
                          filetools::RunProgress &progress)
{
    progress.setStage(chosen, stage);
    // Once the file is open the old text goes, so that a big file never sits
    // in memory beside another; a load cancelled after that leaves Memo1f empty.
    bool emptied = false;
    auto emptyingFirst = [&](qint64 done, qint64 total) {
        if (!std::exchange(emptied, true))
            ui_->Memo1f->clear();
        return progress.proceed(done, total);
    };
    std::optional<QByteArray> bytes = platform::readWholeFile(path, emptyingFirst);
    if (!bytes)
        return false;
    ui_->Memo1f->setBytes(std::move(*bytes));
    return true;
}

void FilePage::SpeedButton1fClick()
{
    const std::optional<QString> chosen = services_.chooseFile(openDialog_);
    if (!chosen)
        return;
    ui_->LabeledEdit0f->setText(*chosen);
    filetools::RunProgress progress(this, progressDelayMs_);
    try {
        showInMemo(*chosen, *chosen, listingStage, progress);
    } catch (const platform::EFOpenError &failure) {
        services_.playSound(platform::Sound::Error);
        services_.showMessage(platform::errorReportText(QStringLiteral("Soubor nenalezen."), failure));
    }
}

void FilePage::BitBtn1fClick()
{
    if (ui_->LabeledEdit0f->text().isEmpty())
        SpeedButton1fClick();
}

void FilePage::BitBtn3fClick()
{
    const filetools::FileToolSettings settings = settings_ ? settings_() : filetools::FileToolSettings();
    filetools::RunProgress progress(this, progressDelayMs_);
    if (ui_->CheckBox9f->isChecked() && !countingStage(progress))
        return;
    const bool replaceRan = ui_->CheckBox7f->isChecked();
    if (replaceRan && !replaceStage(progress, settings))
        return;
    if (ui_->CheckBox8f->isChecked())
        addTextStage(progress, settings, replaceRan);
}

bool FilePage::countingStage(filetools::RunProgress &progress)
{
    const QString path = ui_->LabeledEdit0f->text();
    progress.setStage(path, countingStageName);
    platform::BlockReader reader;
    // A file that cannot be opened is not this stage's to report.
    reader.open(path);
    try {
        const std::optional<filetools::CharacterCounts> counts =
            filetools::countCharacters(reader, byteOf(ui_->LabeledEdit7f->text()), told(progress));
        if (!counts)
            return false;
        const std::pair<QLineEdit *, qint64> shown[] = {
            {ui_->LabeledEdit1f, counts->upper},  {ui_->LabeledEdit2f, counts->lower},
            {ui_->LabeledEdit3f, counts->digits}, {ui_->LabeledEdit4f, counts->special},
            {ui_->LabeledEdit5f, counts->all},    {ui_->LabeledEdit6f, counts->searched},
        };
        for (const auto &[field, count] : shown)
            field->setText(QString::number(count));
        if (ui_->LabeledEdit7f->text().isEmpty())
            ui_->LabeledEdit6f->clear();
    } catch (const platform::EInOutError &failure) {
        emptyCountsAndNames();
        services_.playSound(platform::Sound::Error);
        services_.showMessage(failure.code() == 6 ? QStringLiteral("Soubor neotevřen!")
                                                  : platform::errorReportText(QStringLiteral("Chyba."), failure));
    }
    return true;
}

bool FilePage::replaceStage(filetools::RunProgress &progress, const filetools::FileToolSettings &settings)
{
    const QString chosen = ui_->LabeledEdit0f->text();
    const QString result = workFile("temp.ds9");
    progress.setStage(chosen, replaceStageName);
    if (!filetools::replaceCharacter(chosen, result, byteOf(settings.find), platform::toCp1250(settings.replacement),
                                     told(progress)))
        return false;
    if (settings.showReplaced && !showInMemo(result, chosen, showingStage, progress)) {
        platform::removeFile(result);
        return false;
    }
    if (settings.saveReplaced)
        platform::replaceFile(result, chosen);
    return true;
}

bool FilePage::addTextStage(filetools::RunProgress &progress, const filetools::FileToolSettings &settings,
                            bool replaceRan)
{
    const QString chosen = ui_->LabeledEdit0f->text();
    const QString replaced = workFile("temp.ds9");
    const QString result = workFile("temp1.ds9");
    // After an unsaved replace the lines come from its result; a saved one is in the chosen file.
    const bool fromReplaced = replaceRan && !settings.saveReplaced;
    const QString source = fromReplaced ? replaced : chosen;
    progress.setStage(chosen, addTextStageName);
    if (!filetools::addTextToLines(source, result, platform::toCp1250(settings.text), settings.place, told(progress)))
        return false;
    if (settings.showAdded && !showInMemo(result, chosen, showingStage, progress)) {
        platform::removeFile(result);
        return false;
    }
    if (settings.saveAdded) {
        // The chosen file gets the result of every stage that ran; the
        // replace result it was made from has served its purpose.
        platform::replaceFile(result, chosen);
        if (fromReplaced)
            platform::removeFile(replaced);
    }
    return true;
}

void FilePage::emptyCountsAndNames()
{
    for (QLineEdit *field : {ui_->LabeledEdit0f, ui_->LabeledEdit1f, ui_->LabeledEdit2f, ui_->LabeledEdit3f,
                             ui_->LabeledEdit4f, ui_->LabeledEdit5f, ui_->LabeledEdit6f, ui_->LabeledEdit7f})
        field->clear();
}

void FilePage::BitBtn2fClick()
{
    ui_->Memo1f->clear();
    emptyCountsAndNames();
    emit settingsResetRequested();
    ui_->CheckBox7f->setChecked(false);
    ui_->CheckBox8f->setChecked(false);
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
