/*
 * Checks a student's details, composes a sentence from them behind a progress bar, and saves
 * either the sentence or a record. A valid click on BitBtn1e only resets the bar and asks for the
 * timer; the ticks arriving at Timer1Timer fill the bar, and the last one writes the memo. The
 * text save takes what the memo holds, while the record save reads the input fields afresh, so the
 * two differ if a field was edited in between.
 */
#include "records/sentence_compiler_page.h"

#include "platform/failure.h"
#include "platform/handler.h"
#include "platform/input_marking.h"
#include "platform/services.h"
#include "records/file_dialogs.h"
#include "records/file_failure.h"
#include "records/student_record.h"
#include "ui_sentence_compiler_page.h"

#include <QStyle>

namespace records {

namespace {

// Unchecks an option button, which its group would otherwise keep checked.
void deselect(QRadioButton &option)
{
    option.setAutoExclusive(false);
    option.setChecked(false);
    // Back on, so that the next choice in the group unchecks the other options again.
    option.setAutoExclusive(true);
}

} // namespace

SentenceCompilerPage::SentenceCompilerPage(platform::Services &services, RecordStore &store, QWidget *parent)
    : QWidget(parent), services_(services), store_(store), ui_(std::make_unique<Ui::SentenceCompilerPage>())
{
    ui_->setupUi(this);
    // A copy: the new colour reaches the memo only through setPalette below.
    QPalette memo = ui_->Memo1e->palette();
    memo.setColor(QPalette::Base, memo.color(QPalette::Button));
    ui_->Memo1e->setPalette(memo);
    for (QPushButton *pick : {ui_->BitBtn4e, ui_->BitBtn5e})
        pick->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));

    platform::connectClicks(*this, services_,
                            {
                                {ui_->BitBtn1e, &SentenceCompilerPage::BitBtn1eClick},
                                {ui_->BitBtn2e, &SentenceCompilerPage::BitBtn2eClick},
                                {ui_->BitBtn4e, &SentenceCompilerPage::LabeledEdit1eClick},
                                {ui_->BitBtn3e, &SentenceCompilerPage::BitBtn3eClick},
                                {ui_->BitBtn5e, &SentenceCompilerPage::LabeledEdit2eClick},
                                {ui_->BitBtn6e, &SentenceCompilerPage::BitBtn6eClick},
                                {ui_->BitBtn8e, &SentenceCompilerPage::BitBtn8eClick},
                                {ui_->BitBtn7e, &SentenceCompilerPage::BitBtn7eClick},
                            });
    connect(ui_->LabeledEdit1e, &ClickableEdit::clicked, this,
            platform::handler(services_, [this] { LabeledEdit1eClick(); }));
    connect(ui_->LabeledEdit2e, &ClickableEdit::clicked, this,
            platform::handler(services_, [this] { LabeledEdit2eClick(); }));
    // Every change of the state, also one made by "Vymazat".
    connect(ui_->CheckBox1e, &QCheckBox::toggled, this, platform::handler(services_, [this] { CheckBox1eClick(); }));
}

SentenceCompilerPage::~SentenceCompilerPage() = default;

void SentenceCompilerPage::BitBtn1eClick()
{
    // Surname, first name, class: a field of blanks counts as given.
    int missing = 0;
    // Marks of an earlier click go first, so a field filled in since then does not stay marked.
    for (QLineEdit *field : {ui_->Edit1e, ui_->Edit2e, ui_->Edit3e})
        platform::clearInputMark(*field);
    for (QLineEdit *field : {ui_->Edit1e, ui_->Edit2e, ui_->Edit3e}) {
        if (field->text().isEmpty()) {
            platform::markMissingInput(*field);
            ++missing;
        }
    }
    // A null caption means that nothing in the group is selected; the tests below rely on it.
    const QString field = selectedCaption({ui_->RadioButton1e, ui_->RadioButton2e, ui_->RadioButton3e});
    const QString sex = selectedCaption({ui_->RadioButton4e, ui_->RadioButton5e, ui_->RadioButton6e});
    const bool noOption = field.isNull() && sex.isNull();

    // One message per click, the text fields before the options: with two fields empty and no
    // option chosen, only the first message appears, though both fields are marked.
    if (missing > 0) {
        platform::showMessage(services_, platform::Sound::Warning, QStringLiteral("Zadej jméno, příjmení a třídu!"));
    } else if (field.isNull()) {
        platform::showMessage(services_, platform::Sound::Warning, QStringLiteral("Zadej Obor!"));
    } else if (sex.isNull()) {
        platform::showMessage(services_, platform::Sound::Warning, QStringLiteral("Zadej Pohlaví!"));
    } else {
        // The bar must start from zero, as Timer1Timer counts in its value. The fields are read
        // only at the last tick, so an edit made while the bar runs still gets into the sentence.
        ui_->ProgressBar1e->setValue(0);
        emit timerEnabledChanged(true);
    }
    // After the message is closed, on every such click.
    if (missing == 3 && noOption)
        emit egg2Requested();
}

void SentenceCompilerPage::Timer1Timer()
{
    // The bar's value is the only tick counter. With a maximum of 10, the tick that finds 9 sets
    // 10 and goes on to the sentence; the earlier ones return.
    ui_->ProgressBar1e->setValue(ui_->ProgressBar1e->value() + 1);
    if (ui_->ProgressBar1e->value() != ui_->ProgressBar1e->maximum())
        return;
    // Without this, further ticks would compose the sentence again: QProgressBar ignores a value
    // above its maximum, so the comparison would go on holding.
    emit timerEnabledChanged(false);
    ui_->Memo1e->setPlainText(sentence());
}

QString SentenceCompilerPage::sentence() const
{
    // The first name is in Edit2e and the surname in Edit1e. With "Jan", "Novák", "4.A" and the
    // box unchecked, the text begins "Jan Novák ze třídy 4.A je" and goes on, after the sex, with
    // "nebydlí", the "ne" being joined to the verb.
    return ui_->Edit2e->text() + u' ' + ui_->Edit1e->text() + QStringLiteral(" ze třídy ") + ui_->Edit3e->text() +
           QStringLiteral(" je ") + selectedCaption({ui_->RadioButton4e, ui_->RadioButton5e, ui_->RadioButton6e}) +
           QStringLiteral(", ") + (ui_->CheckBox1e->isChecked() ? QString() : QStringLiteral("ne")) +
           QStringLiteral("bydlí na internátě a studuje obor ") +
           selectedCaption({ui_->RadioButton1e, ui_->RadioButton2e, ui_->RadioButton3e}) + u'.';
}

QString SentenceCompilerPage::selectedCaption(std::initializer_list<QRadioButton *> options)
{
    for (QRadioButton *option : options)
        if (option->isChecked())
            return option->text();
    // A null string, which callers test with isNull(); sentence() would simply join it as empty
    // text.
    return {};
}

QString SentenceCompilerPage::memoText() const
{
    const QString text = ui_->Memo1e->toPlainText();
    // An empty memo gives empty text without a line end, by which BitBtn3eClick knows that there
    // is nothing to save.
    if (text.isEmpty())
        return text;
    QString lines = text;
    // The memo parts its lines with a bare LF: "a\nb" becomes "a\r\nb\r\n".
    return lines.replace(u'\n', QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void SentenceCompilerPage::CheckBox1eClick()
{
    ui_->CheckBox1e->setText(ui_->CheckBox1e->isChecked() ? QStringLiteral("Bydlí na internátě")
                                                          : QStringLiteral("Bydlí na internátě?"));
}

// Resets the details, the memo and the bar. The file fields have their own button, and the store's
// record buffer is left as it is.
void SentenceCompilerPage::BitBtn2eClick()
{
    for (QLineEdit *field : {ui_->Edit1e, ui_->Edit2e, ui_->Edit3e}) {
        platform::clearInputMark(*field);
        field->clear();
    }
    ui_->CheckBox1e->setChecked(false);
    for (QRadioButton *option : {ui_->RadioButton1e, ui_->RadioButton2e, ui_->RadioButton3e, ui_->RadioButton4e,
                                 ui_->RadioButton5e, ui_->RadioButton6e})
        deselect(*option);
    ui_->Memo1e->clear();
    ui_->ProgressBar1e->setValue(0);
}

void SentenceCompilerPage::BitBtn8eClick()
{
    ui_->LabeledEdit1e->clear();
    ui_->LabeledEdit2e->clear();
}

void SentenceCompilerPage::pickFile(QLineEdit &field, bool database)
{
    // Without a choice the field keeps its text, so callers must test the field again afterwards.
    if (const auto chosen = services_.chooseFile(database ? SaveDialog1 : SaveDialog2))
        field.setText(*chosen);
}

void SentenceCompilerPage::LabeledEdit1eClick()
{
    pickFile(*ui_->LabeledEdit1e, false);
}

void SentenceCompilerPage::LabeledEdit2eClick()
{
    pickFile(*ui_->LabeledEdit2e, true);
}

void SentenceCompilerPage::reportSaved()
{
    platform::showMessage(services_, platform::Sound::Default, QStringLiteral("Uloženo!"));
}

void SentenceCompilerPage::BitBtn3eClick()
{
    // Tested before the path, so that nobody is asked for a file when there is no sentence.
    const QString text = memoText();
    if (text.isEmpty()) {
        platform::showMessage(services_, platform::Sound::Warning, QStringLiteral("Zkompiluj větu!"));
        return;
    }
    if (ui_->LabeledEdit1e->text().isEmpty())
        LabeledEdit1eClick();
    // Still empty after the dialog: the save ends without a message.
    if (ui_->LabeledEdit1e->text().isEmpty())
        return;
    try {
        // The store adds a CR LF of its own after the one that ends memoText(), so a blank line
        // follows each saved sentence.
        store_.AppendSentence(ui_->LabeledEdit1e->text(), text);
    } catch (const platform::EInOutError &failure) {
        reportFileFailure(services_, failure);
        return;
    }
    reportSaved();
}

void SentenceCompilerPage::BitBtn6eClick()
{
    if (ui_->LabeledEdit2e->text().isEmpty())
        LabeledEdit2eClick();
    if (ui_->LabeledEdit2e->text().isEmpty())
        return;
    // A reference to the store's one buffer, so the assignments below change what other operations
    // on the store see, even if the append then fails.
    StudentRecord &record = store_.buffer();
    // assign cuts to the field's size in bytes: a class of seven characters keeps its first five.
    record.firstName.assign(ui_->Edit2e->text());
    record.surname.assign(ui_->Edit1e->text());
    record.schoolClass.assign(ui_->Edit3e->text());
    // An option group with nothing selected leaves its field as the buffer held it.
    const QString field = selectedCaption({ui_->RadioButton1e, ui_->RadioButton2e, ui_->RadioButton3e});
    if (!field.isNull())
        record.fieldOfStudy.assign(field);
    const QString sex = selectedCaption({ui_->RadioButton4e, ui_->RadioButton5e, ui_->RadioButton6e});
    if (!sex.isNull())
        record.sex.assign(sex);
    record.boarding = ui_->CheckBox1e->isChecked() ? 1 : 0;
    try {
        // Only the path is passed, as the store appends its buffer; the fields must therefore be
        // filled in before this call.
        store_.AppendRecord(ui_->LabeledEdit2e->text());
    } catch (const platform::EInOutError &failure) {
        reportFileFailure(services_, failure);
        return;
    }
    reportSaved();
}

void SentenceCompilerPage::BitBtn7eClick()
{
    emit databasePageRequested();
}

} // namespace records
