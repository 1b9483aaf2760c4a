#include "calculators/wage_page.h"

#include "calculators/calculations.h"
#include "calculators/page_wiring.h"
#include "platform/number_text.h"
#include "ui_wage_page.h"

WagePage::WagePage(platform::Services &services, QWidget *parent)
    : QWidget(parent), services_(services), ui(std::make_unique<Ui::WagePage>())
{
    ui->setupUi(this);
    connectButtons(*this, services_,
                   {
                       {ui->BitBtn1c, &WagePage::Button1cClick},
                       {ui->BitBtn2c, &WagePage::Button2cClick},
                   });
}

WagePage::~WagePage() = default;

void WagePage::Button1cClick()
{
    if (ui->Edit1c->text().isEmpty())
        ui->Edit1c->setText(QStringLiteral("0"));
    const calculators::WageSteps steps = calculators::wageSteps(platform::textToFloat(ui->Edit1c->text()));
    auto show = [this](QLabel *label, long double amount) {
        label->setText(platform::generalNumberText(amount) + u' ' + ui->Edit2c->text());
    };
    show(ui->Label6c, steps.insurance);
    show(ui->Label7c, steps.superGross);
    show(ui->Label8c, steps.tax);
    show(ui->Label9c, steps.net);
}

void WagePage::Button2cClick()
{
    ui->Edit1c->setText(QStringLiteral("0"));
    for (QLabel *result : {ui->Label6c, ui->Label7c, ui->Label8c, ui->Label9c})
        result->clear();
}
