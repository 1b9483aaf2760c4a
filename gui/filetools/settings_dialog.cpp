#include "filetools/settings_dialog.h"

#include "ui_settings_dialog.h"

namespace filetools {

TForm4::TForm4(QWidget *parent)
    : platform::SecondaryWindow(QStringLiteral("Práce se souborem"), QSize(369, 296), CloseBox, parent),
      ui_(std::make_unique<Ui::TForm4>())
{
    setObjectName(QStringLiteral("Form4"));
    ui_->setupUi(this);
    connect(ui_->BitBtn3f, &QPushButton::clicked, this, &TForm4::BitBtn6fClick);
    connect(ui_->CheckBox1f, &QCheckBox::toggled, this, &TForm4::CheckBox1fClick);
    connect(ui_->CheckBox4f, &QCheckBox::toggled, this, &TForm4::CheckBox4fClick);
}

TForm4::~TForm4() = default;

filetools::FileToolSettings TForm4::settings() const
{
    return {
        ui_->LabeledEdit8f->text(),
        ui_->LabeledEdit9f->text(),
        ui_->CheckBox2f->isChecked(),
        ui_->CheckBox3f->isChecked(),
        ui_->LabeledEdit10f->text(),
        ui_->RadioButton2f->isChecked() ? filetools::TextPlace::LineEnd : filetools::TextPlace::LineStart,
        ui_->CheckBox5f->isChecked(),
        ui_->CheckBox6f->isChecked(),
    };
}

void TForm4::resetOptions()
{
    ui_->LabeledEdit8f->clear();
    ui_->LabeledEdit9f->clear();
    ui_->LabeledEdit10f->clear();
    ui_->CheckBox2f->setChecked(false);
    ui_->CheckBox5f->setChecked(false);
    ui_->CheckBox3f->setChecked(true);
    ui_->CheckBox6f->setChecked(true);
    ui_->RadioButton1f->setChecked(true);
}

void TForm4::setReplaceBox(bool ticked)
{
    ui_->CheckBox1f->setChecked(ticked);
}

void TForm4::setAddTextBox(bool ticked)
{
    ui_->CheckBox4f->setChecked(ticked);
}

void TForm4::BitBtn6fClick()
{
    hideWindow();
}

void TForm4::CheckBox1fClick()
{
    emit replaceBoxChanged(ui_->CheckBox1f->isChecked());
}

void TForm4::CheckBox4fClick()
{
    emit addTextBoxChanged(ui_->CheckBox4f->isChecked());
}

} // namespace filetools
