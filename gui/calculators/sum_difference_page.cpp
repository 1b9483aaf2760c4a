/*
 * Adds and subtracts two whole numbers typed as text. The compute handler first turns empty fields
 * into zeros, then converts both texts, and only then writes the two labels. The clear handler
 * puts back the same zeros, so a cleared form can be computed at once.
 */
#include "calculators/sum_difference_page.h"

#include "platform/handler.h"
#include "platform/number_text.h"
#include "ui_sum_difference_page.h"

namespace calculators {

SumDifferencePage::SumDifferencePage(platform::Services &services, QWidget *parent)
    : QWidget(parent), services_(services), ui_(std::make_unique<Ui::SumDifferencePage>())
{
    ui_->setupUi(this);
    platform::connectClicks(
        *this, services_,
        {{ui_->BitBtn1a, &SumDifferencePage::Button1aClick}, {ui_->BitBtn2a, &SumDifferencePage::Button3aClick}});
}

SumDifferencePage::~SumDifferencePage() = default;

void SumDifferencePage::Button1aClick()
{
    // The substitution stays visible even when the other field then fails.
    for (QLineEdit *field : {ui_->Edit1a, ui_->Edit2a})
        if (field->text().isEmpty())
            field->setText(QStringLiteral("0"));
    // Both conversions stand before the first label, so a bad second number cannot leave a new sum
    // beside an old difference. With 7 and an empty field, a is 7 and b is 0, and both results are
    // 7.
    const long long a = platform::textToInteger(ui_->Edit1a->text());
    const long long b = platform::textToInteger(ui_->Edit2a->text());
    ui_->Label6a->setResult(platform::wholeNumberText(a + b));
    ui_->Label7a->setResult(platform::wholeNumberText(a - b));
}

void SumDifferencePage::Button3aClick()
{
    ui_->Edit1a->setText(QStringLiteral("0"));
    ui_->Edit2a->setText(QStringLiteral("0"));
    ui_->Label6a->clearResult();
    ui_->Label7a->clearResult();
}

} // namespace calculators
