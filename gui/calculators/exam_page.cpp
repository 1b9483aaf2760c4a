#include "calculators/exam_page.h"

#include "calculators/page_wiring.h"
#include "platform/input_marking.h"
#include "platform/number_text.h"
#include "platform/services.h"
#include "ui_exam_page.h"

#include <algorithm>
#include <array>
#include <numeric>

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

    const std::array grades = {ui->SpinEdit1d->value(), ui->SpinEdit2d->value(), ui->SpinEdit3d->value(),
                               ui->SpinEdit4d->value(), ui->SpinEdit5d->value()};
    const long double average = std::accumulate(grades.begin(), grades.end(), 0) / 5.0L;
    ui->Label9d->setText(platform::generalNumberText(average));

    const bool anyFail = std::find(grades.begin(), grades.end(), 5) != grades.end();
    const bool allGood = std::all_of(grades.begin(), grades.end(), [](int grade) { return grade <= 2; });
    QString outcome;
    if (average <= 1.5L)
        outcome = allGood ? QStringLiteral("Prospěl s vyznamenáním") : QStringLiteral("Prospěl");
    else
        outcome = anyFail ? QStringLiteral("Neprospěl") : QStringLiteral("Prospěl");
    ui->Label10d->setText(outcome);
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
