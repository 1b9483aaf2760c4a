/*
 * Hands two legs from spin boxes to rightTriangle and shows the three texts it returns. Formatting
 * is done there, so this page only supplies the decimal separator and fills or clears its labels.
 */
#include "calculators/triangle_page.h"

#include "calculators/calculations.h"
#include "platform/handler.h"
#include "ui_triangle_page.h"

#include <QLocale>

namespace calculators {

TrianglePage::TrianglePage(platform::Services &services, QWidget *parent)
    : QWidget(parent), services_(services), ui_(std::make_unique<Ui::TrianglePage>())
{
    ui_->setupUi(this);
    platform::connectClicks(
        *this, services_,
        {{ui_->BitBtn1b, &TrianglePage::Button1bClick}, {ui_->BitBtn2b, &TrianglePage::Button2bClick}});
}

TrianglePage::~TrianglePage() = default;

void TrianglePage::Button1bClick()
{
    // One separator serves both directions: rightTriangle writes the hypotenuse with it and reads
    // that text back for the perimeter. Legs 3 and 4 give 5, 12 and 6.
    const calculators::TriangleTexts results =
        calculators::rightTriangle(ui_->SpinEdit1b->value(), ui_->SpinEdit2b->value(), QLocale().decimalPoint());
    ui_->Label6b->setResult(results.hypotenuse);
    ui_->Label7b->setResult(results.perimeter);
    ui_->Label8b->setResult(results.area);
}

void TrianglePage::Button2bClick()
{
    // A leg of 1 is the smallest that rightTriangle expects; 0 would be outside its range.
    ui_->SpinEdit1b->setValue(1);
    ui_->SpinEdit2b->setValue(1);
    ui_->Label6b->clearResult();
    ui_->Label7b->clearResult();
    ui_->Label8b->clearResult();
}

} // namespace calculators
