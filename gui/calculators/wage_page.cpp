/*
 * Computes the four amounts that follow from a gross wage and shows each with the text of a second
 * field behind it. The compute handler converts the wage, lets wageSteps do all the arithmetic and
 * formats the results through one local function.
 */
#include "calculators/wage_page.h"

#include "calculators/calculations.h"
#include "platform/handler.h"
#include "platform/number_text.h"
#include "ui_wage_page.h"

namespace calculators {

WagePage::WagePage(platform::Services &services, QWidget *parent)
    : QWidget(parent), services_(services), ui_(std::make_unique<Ui::WagePage>())
{
    ui_->setupUi(this);
    platform::connectClicks(*this, services_,
                            {{ui_->BitBtn1c, &WagePage::Button1cClick}, {ui_->BitBtn2c, &WagePage::Button2cClick}});
}

WagePage::~WagePage() = default;

void WagePage::Button1cClick()
{
    if (ui_->Edit1c->text().isEmpty())
        ui_->Edit1c->setText(QStringLiteral("0"));
    // A wage of 10000 gives insurance 1250, super-gross 13500, tax 2025 − 2070 = −45 and net 8750
    // + 45 = 8795.
    const calculators::WageSteps steps = calculators::wageSteps(platform::textToFloat(ui_->Edit1c->text()));
    auto show = [this](platform::ResultLabel *label, long double amount) {
        label->setResult(platform::generalNumberText(amount) + u' ' + ui_->Edit2c->text());
    };
    show(ui_->Label6c, steps.insurance);
    show(ui_->Label7c, steps.superGross);
    show(ui_->Label8c, steps.tax);
    show(ui_->Label9c, steps.net);
}

void WagePage::Button2cClick()
{
    // The unit text in Edit2c is left alone, so it serves the next wage too.
    ui_->Edit1c->setText(QStringLiteral("0"));
    for (platform::ResultLabel *result : {ui_->Label6c, ui_->Label7c, ui_->Label8c, ui_->Label9c})
        result->clearResult();
}

} // namespace calculators
