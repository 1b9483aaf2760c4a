#include "calculators/sum_difference_page.h"

#include "calculators/page_wiring.h"
#include "platform/number_text.h"
#include "ui_sum_difference_page.h"

SumDifferencePage::SumDifferencePage(platform::Services &services, QWidget *parent)
    : QWidget(parent), services_(services), ui(std::make_unique<Ui::SumDifferencePage>())
{
    ui->setupUi(this);
    connectButtons(*this, services_,
                   {
                       {ui->BitBtn1a, &SumDifferencePage::Button1aClick},
                       {ui->BitBtn2a, &SumDifferencePage::Button3aClick},
                   });
}

SumDifferencePage::~SumDifferencePage() = default;

void SumDifferencePage::Button1aClick()
{
    // The substitution stays visible even when the other field then fails.
    for (QLineEdit *field : {ui->Edit1a, ui->Edit2a})
        if (field->text().isEmpty())
            field->setText(QStringLiteral("0"));
    const long long a = platform::textToInteger(ui->Edit1a->text());
    const long long b = platform::textToInteger(ui->Edit2a->text());
    ui->Label6a->setText(platform::wholeNumberText(a + b));
    ui->Label7a->setText(platform::wholeNumberText(a - b));
}

void SumDifferencePage::Button3aClick()
{
    ui->Edit1a->setText(QStringLiteral("0"));
    ui->Edit2a->setText(QStringLiteral("0"));
    ui->Label6a->clear();
    ui->Label7a->clear();
}
