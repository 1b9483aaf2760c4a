#include "calculators/wage_page.h"

#include "calculators/page_wiring.h"
#include "calculators/wage_rates.h"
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
    using namespace wage_rates;
    if (ui->Edit1c->text().isEmpty())
        ui->Edit1c->setText(QStringLiteral("0"));
    const long double gross = platform::textToFloat(ui->Edit1c->text());
    auto show = [this](QLabel *label, long double amount) {
        label->setText(platform::generalNumberText(amount) + u' ' + ui->Edit2c->text());
    };
    // Every step in extended precision and in this order: with doubles a
    // gross wage of 10000 would give a tax of -44,9999999999998.
    show(ui->Label6c, gross * insurance);
    show(ui->Label7c, gross * superGross);
    show(ui->Label8c, gross * tax - allowance);
    show(ui->Label9c, (gross - gross * insurance) - (gross * tax - allowance));
}

void WagePage::Button2cClick()
{
    ui->Edit1c->setText(QStringLiteral("0"));
    for (QLabel *result : {ui->Label6c, ui->Label7c, ui->Label8c, ui->Label9c})
        result->clear();
}
