#include "calculators/triangle_page.h"

#include "calculators/page_wiring.h"
#include "platform/number_text.h"
#include "ui_triangle_page.h"

#include <cmath>

TrianglePage::TrianglePage(platform::Services &services, QWidget *parent)
    : QWidget(parent), services_(services), ui(std::make_unique<Ui::TrianglePage>())
{
    ui->setupUi(this);
    connectButtons(*this, services_,
                   {
                       {ui->BitBtn1b, &TrianglePage::Button1bClick},
                       {ui->BitBtn2b, &TrianglePage::Button2bClick},
                   });
}

TrianglePage::~TrianglePage() = default;

void TrianglePage::Button1bClick()
{
    // Legs reach 2^24: their squares and product need 64-bit integers.
    const long long a = ui->SpinEdit1b->value();
    const long long b = ui->SpinEdit2b->value();
    ui->Label6b->setText(platform::generalNumberText(std::sqrt(static_cast<long double>(a * a + b * b))));
    // The perimeter adds the hypotenuse as shown, not the unrounded root.
    const long double shownHypotenuse = platform::textToFloat(ui->Label6b->text());
    ui->Label7b->setText(platform::generalNumberText(static_cast<long double>(a + b) + shownHypotenuse));
    ui->Label8b->setText(platform::generalNumberText(static_cast<long double>(a * b) / 2.0L));
}

void TrianglePage::Button2bClick()
{
    ui->SpinEdit1b->setValue(1);
    ui->SpinEdit2b->setValue(1);
    ui->Label6b->clear();
    ui->Label7b->clear();
    ui->Label8b->clear();
}
