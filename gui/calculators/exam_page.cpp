#include "calculators/exam_page.h"

#include "calculators/calculations.h"
#include "calculators/page_wiring.h"
#include "platform/input_marking.h"
#include "platform/number_text.h"
#include "platform/services.h"
#include "ui_exam_page.h"

ExamPage::ExamPage(platform::Services &services, QWidget *parent)
    : QWidget(parent), services_(services), ui(std::make_unique<Ui::ExamPage>())
{
    ui->setupUi(this);
    connectButtons(*this, services_,
                   {
                       {ui->BitBtn1d, &ExamPage::Button1dClik},
                       {ui->BitBtn2d, &ExamPage::Button2dClick},
                   });
}

ExamPage::~ExamPage() = default;

void ExamPage::Button1dClik()
{
    // A name of blanks is present: only an empty field is missing.
    bool missing = false;
    for (QLineEdit *name : {ui->Edit1d, ui->Edit2d}) {
        platform::clearInputMark(*name);
        if (name->text().isEmpty()) {
            platform::markMissingInput(*name);
            missing = true;
        }
    }
    if (missing) {
        services_.playSound(platform::Sound::Warning);
        services_.showMessage(QStringLiteral("Zadej jméno a příjmení!"));
        return;
    }

    const calculators::ExamResult result =
        calculators::gradeExam({ui->SpinEdit1d->value(), ui->SpinEdit2d->value(), ui->SpinEdit3d->value(),
                                ui->SpinEdit4d->value(), ui->SpinEdit5d->value()});
    ui->Label9d->setText(platform::generalNumberText(result.average));
    ui->Label10d->setText(result.outcome);
}

void ExamPage::Button2dClick()
{
    for (platform::SpinEdit *grade : {ui->SpinEdit1d, ui->SpinEdit2d, ui->SpinEdit3d, ui->SpinEdit4d, ui->SpinEdit5d})
        grade->setValue(1);
    for (QLineEdit *name : {ui->Edit1d, ui->Edit2d}) {
        name->clear();
        platform::clearInputMark(*name);
    }
    ui->Label9d->clear();
    ui->Label10d->clear();
}
