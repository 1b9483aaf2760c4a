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
    option.setAutoExclusive(true);
}

} // namespace

SentenceCompilerPage::SentenceCompilerPage(platform::Services &services, RecordStore &store, QWidget *parent)
    : QWidget(parent), services_(services), store_(store), ui(std::make_unique<Ui::SentenceCompilerPage>())
{
    ui->setupUi(this);
    QPalette memo = ui->Memo1e->palette();
    memo.setColor(QPalette::Base, memo.color(QPalette::Button));
    ui->Memo1e->setPalette(memo);
    for (QPushButton *pick : {ui->BitBtn4e, ui->BitBtn5e})
        pick->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));

    struct Click {
        QPushButton *button;
        void (SentenceCompilerPage::*handler)();
    };
    for (const Click &c : {
             Click{ui->BitBtn1e, &SentenceCompilerPage::BitBtn1eClick},
             Click{ui->BitBtn2e, &SentenceCompilerPage::BitBtn2eClick},
             Click{ui->BitBtn4e, &SentenceCompilerPage::LabeledEdit1eClick},
             Click{ui->BitBtn3e, &SentenceCompilerPage::BitBtn3eClick},
             Click{ui->BitBtn5e, &SentenceCompilerPage::LabeledEdit2eClick},
             Click{ui->BitBtn6e, &SentenceCompilerPage::BitBtn6eClick},
             Click{ui->BitBtn8e, &SentenceCompilerPage::BitBtn8eClick},
             Click{ui->BitBtn7e, &SentenceCompilerPage::BitBtn7eClick},
         })
        connect(c.button, &QPushButton::clicked, this,
                platform::handler(services_, [this, handler = c.handler] { (this->*handler)(); }));
    connect(ui->LabeledEdit1e, &ClickableEdit::clicked, this,
            platform::handler(services_, [this] { LabeledEdit1eClick(); }));
    connect(ui->LabeledEdit2e, &ClickableEdit::clicked, this,
            platform::handler(services_, [this] { LabeledEdit2eClick(); }));
    // Every change of the state, also one made by "Vymazat".
    connect(ui->CheckBox1e, &QCheckBox::toggled, this, platform::handler(services_, [this] { CheckBox1eClick(); }));
}

SentenceCompilerPage::~SentenceCompilerPage() = default;

void SentenceCompilerPage::BitBtn1eClick()
{
    // Surname, first name, class: a field of blanks counts as given.
    int missing = 0;
    for (QLineEdit *field : {ui->Edit1e, ui->Edit2e, ui->Edit3e})
        platform::clearInputMark(*field);
    for (QLineEdit *field : {ui->Edit1e, ui->Edit2e, ui->Edit3e}) {
        if (field->text().isEmpty()) {
            platform::markMissingInput(*field);
            ++missing;
        }
    }
    const QString field = selectedCaption({ui->RadioButton1e, ui->RadioButton2e, ui->RadioButton3e});
    const QString sex = selectedCaption({ui->RadioButton4e, ui->RadioButton5e, ui->RadioButton6e});
    const bool noOption = field.isNull() && sex.isNull();

    if (missing > 0) {
        services_.playSound(platform::Sound::Warning);
        services_.showMessage(QStringLiteral("Zadej jméno, příjmení a třídu!"));
    } else if (field.isNull()) {
        services_.playSound(platform::Sound::Warning);
        services_.showMessage(QStringLiteral("Zadej Obor!"));
    } else if (sex.isNull()) {
        services_.playSound(platform::Sound::Warning);
        services_.showMessage(QStringLiteral("Zadej Pohlaví!"));
    } else {
        ui->ProgressBar1e->setValue(0);
        emit timerEnabledChanged(true);
    }
    // After the message is closed, on every such click.
    if (missing == 3 && noOption)
        emit egg2Requested();
}

void SentenceCompilerPage::Timer1Timer()
{
    ui->ProgressBar1e->setValue(ui->ProgressBar1e->value() + 1);
    if (ui->ProgressBar1e->value() != ui->ProgressBar1e->maximum())
        return;
    emit timerEnabledChanged(false);
    ui->Memo1e->setPlainText(sentence());
}

QString SentenceCompilerPage::sentence() const
{
    return ui->Edit2e->text() + u' ' + ui->Edit1e->text() + QStringLiteral(" ze třídy ") + ui->Edit3e->text() +
           QStringLiteral(" je ") + selectedCaption({ui->RadioButton4e, ui->RadioButton5e, ui->RadioButton6e}) +
           QStringLiteral(", ") + (ui->CheckBox1e->isChecked() ? QString() : QStringLiteral("ne")) +
           QStringLiteral("bydlí na internátě a studuje obor ") +
           selectedCaption({ui->RadioButton1e, ui->RadioButton2e, ui->RadioButton3e}) + u'.';
}

QString SentenceCompilerPage::selectedCaption(std::initializer_list<QRadioButton *> options)
{
    for (QRadioButton *option : options)
        if (option->isChecked())
            return option->text();
    return {};
}

QString SentenceCompilerPage::memoText() const
{
    const QString text = ui->Memo1e->toPlainText();
    if (text.isEmpty())
        return text;
    QString lines = text;
    return lines.replace(u'\n', QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void SentenceCompilerPage::CheckBox1eClick()
{
    ui->CheckBox1e->setText(ui->CheckBox1e->isChecked() ? QStringLiteral("Bydlí na internátě")
                                                        : QStringLiteral("Bydlí na internátě?"));
}

void SentenceCompilerPage::BitBtn2eClick()
{
    for (QLineEdit *field : {ui->Edit1e, ui->Edit2e, ui->Edit3e}) {
        platform::clearInputMark(*field);
        field->clear();
    }
    ui->CheckBox1e->setChecked(false);
    for (QRadioButton *option : {ui->RadioButton1e, ui->RadioButton2e, ui->RadioButton3e, ui->RadioButton4e,
                                 ui->RadioButton5e, ui->RadioButton6e})
        deselect(*option);
    ui->Memo1e->clear();
    ui->ProgressBar1e->setValue(0);
}

void SentenceCompilerPage::BitBtn8eClick()
{
    ui->LabeledEdit1e->clear();
    ui->LabeledEdit2e->clear();
}

void SentenceCompilerPage::pickFile(QLineEdit &field, bool database)
{
    if (const auto chosen = services_.chooseFile(database ? SaveDialog1 : SaveDialog2))
        field.setText(*chosen);
}

void SentenceCompilerPage::LabeledEdit1eClick()
{
    pickFile(*ui->LabeledEdit1e, false);
}

void SentenceCompilerPage::LabeledEdit2eClick()
{
    pickFile(*ui->LabeledEdit2e, true);
}

void SentenceCompilerPage::reportSaved()
{
    services_.playSound(platform::Sound::Default);
    services_.showMessage(QStringLiteral("Uloženo!"));
}

void SentenceCompilerPage::BitBtn3eClick()
{
    const QString text = memoText();
    if (text.isEmpty()) {
        services_.playSound(platform::Sound::Warning);
        services_.showMessage(QStringLiteral("Zkompiluj větu!"));
        return;
    }
    if (ui->LabeledEdit1e->text().isEmpty())
        LabeledEdit1eClick();
    if (ui->LabeledEdit1e->text().isEmpty())
        return;
    try {
        store_.AppendSentence(ui->LabeledEdit1e->text(), text);
    } catch (const platform::EInOutError &failure) {
        reportFileFailure(services_, failure);
        return;
    }
    reportSaved();
}

void SentenceCompilerPage::BitBtn6eClick()
{
    if (ui->LabeledEdit2e->text().isEmpty())
        LabeledEdit2eClick();
    if (ui->LabeledEdit2e->text().isEmpty())
        return;
    StudentRecord &record = store_.buffer();
    record.firstName.assign(ui->Edit2e->text());
    record.surname.assign(ui->Edit1e->text());
    record.schoolClass.assign(ui->Edit3e->text());
    // An option group with nothing selected leaves its field as the buffer held it.
    const QString field = selectedCaption({ui->RadioButton1e, ui->RadioButton2e, ui->RadioButton3e});
    if (!field.isNull())
        record.fieldOfStudy.assign(field);
    const QString sex = selectedCaption({ui->RadioButton4e, ui->RadioButton5e, ui->RadioButton6e});
    if (!sex.isNull())
        record.sex.assign(sex);
    record.boarding = ui->CheckBox1e->isChecked() ? 1 : 0;
    try {
        store_.AppendRecord(ui->LabeledEdit2e->text());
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
