/*
 * Keeps the option controls and turns their state into one FileToolSettings on request.
 * makeControls builds and wires the form, and the other methods reach it through ui(), so no
 * option is cached and settings() gives what the controls say at that call. The two stage boxes
 * are not in that result: their changes leave as signals, and the setters bring in those of the
 * page.
 */
#include "filetools/settings_dialog.h"

#include "platform/fonts.h"
#include "ui_settings_dialog.h"

namespace filetools {

TForm4::TForm4(QWidget *parent)
    : platform::SecondaryWindow(QStringLiteral("Práce se souborem"), QSize(369, 296), CloseBox, parent)
{
    setObjectName(QStringLiteral("Form4"));
    // The program's dialog font, as the main window's.
    setFont(platform::pixelFont(QStringLiteral("MS Sans Serif"), 11));
}

void TForm4::makeControls()
{
    ui_ = std::make_unique<Ui::TForm4>();
    ui_->setupUi(this);
    // Connected after setupUi, so the states the form sets while it is built reach none of these
    // handlers.
    connect(ui_->BitBtn3f, &QPushButton::clicked, this, &TForm4::BitBtn6fClick);
    connect(ui_->CheckBox1f, &QCheckBox::toggled, this, &TForm4::CheckBox1fClick);
    connect(ui_->CheckBox4f, &QCheckBox::toggled, this, &TForm4::CheckBox4fClick);
}

Ui::TForm4 &TForm4::ui() const
{
    return made(ui_);
}

TForm4::~TForm4() = default;

filetools::FileToolSettings TForm4::settings() const
{
    // The values are matched by position, so they must follow the member order of
    // FileToolSettings; two swapped flags would still compile.
    return {
        ui().LabeledEdit8f->text(),
        ui().LabeledEdit9f->text(),
        ui().CheckBox2f->isChecked(),
        ui().CheckBox3f->isChecked(),
        ui().LabeledEdit10f->text(),
        ui().RadioButton2f->isChecked() ? filetools::TextPlace::LineEnd : filetools::TextPlace::LineStart,
        ui().CheckBox5f->isChecked(),
        ui().CheckBox6f->isChecked(),
    };
}

void TForm4::resetOptions()
{
    ui().LabeledEdit8f->clear();
    ui().LabeledEdit9f->clear();
    ui().LabeledEdit10f->clear();
    ui().CheckBox2f->setChecked(false);
    ui().CheckBox5f->setChecked(false);
    ui().CheckBox3f->setChecked(true);
    ui().CheckBox6f->setChecked(true);
    ui().RadioButton1f->setChecked(true);
}

void TForm4::setReplaceBox(bool ticked)
{
    ui().CheckBox1f->setChecked(ticked);
}

void TForm4::setAddTextBox(bool ticked)
{
    ui().CheckBox4f->setChecked(ticked);
}

void TForm4::BitBtn6fClick()
{
    hideWindow();
}

void TForm4::CheckBox1fClick()
{
    emit replaceBoxChanged(ui().CheckBox1f->isChecked());
}

void TForm4::CheckBox4fClick()
{
    emit addTextBoxChanged(ui().CheckBox4f->isChecked());
}

} // namespace filetools
