/*
 * Turns five grades into an average and an outcome, once two names have been typed. The compute
 * handler marks empty names and stops there; otherwise it leaves the arithmetic to gradeExam and
 * writes the labels. The clear handler returns the form to five grades of 1, empty names and no
 * results. The names only open the way to the calculation and appear in no result.
 */
#include "calculators/exam_page.h"

#include "calculators/calculations.h"
#include "platform/handler.h"
#include "platform/input_marking.h"
#include "platform/number_text.h"
#include "platform/services.h"
#include "ui_exam_page.h"

namespace calculators {

ExamPage::ExamPage(platform::Services &services, QWidget *parent)
    : QWidget(parent), services_(services), ui_(std::make_unique<Ui::ExamPage>())
{
    ui_->setupUi(this);
    platform::connectClicks(*this, services_,
                            {{ui_->BitBtn1d, &ExamPage::Button1dClik}, {ui_->BitBtn2d, &ExamPage::Button2dClick}});
}

ExamPage::~ExamPage() = default;

void ExamPage::Button1dClik()
{
    // A name of blanks is present: only an empty field is missing.
    bool missing = false;
    // No early exit: with both names empty both get marked, and a mark from an earlier click goes
    // once its field is filled.
    for (QLineEdit *name : {ui_->Edit1d, ui_->Edit2d}) {
        platform::clearInputMark(*name);
        if (name->text().isEmpty()) {
            platform::markMissingInput(*name);
            missing = true;
        }
    }
    if (missing) {
        platform::showMessage(services_, platform::Sound::Warning, QStringLiteral("Zadej jméno a příjmení!"));
        return;
    }

    // For example, grades 1, 1, 1, 1, 3 average 1.4, but the 3 rules out honours and the outcome
    // is plain "Prospěl".
    const calculators::ExamResult result =
        calculators::gradeExam({ui_->SpinEdit1d->value(), ui_->SpinEdit2d->value(), ui_->SpinEdit3d->value(),
                                ui_->SpinEdit4d->value(), ui_->SpinEdit5d->value()});
    ui_->Label9d->setResult(platform::generalNumberText(result.average));
    ui_->Label10d->setResult(result.outcome);
}

void ExamPage::Button2dClick()
{
    for (platform::SpinEdit *grade :
         {ui_->SpinEdit1d, ui_->SpinEdit2d, ui_->SpinEdit3d, ui_->SpinEdit4d, ui_->SpinEdit5d})
        grade->setValue(1);
    for (QLineEdit *name : {ui_->Edit1d, ui_->Edit2d}) {
        name->clear();
        platform::clearInputMark(*name);
    }
    ui_->Label9d->clearResult();
    ui_->Label10d->clearResult();
}

} // namespace calculators
