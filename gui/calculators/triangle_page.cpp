#include "calculators/triangle_page.h"

#include "calculators/calculations.h"
#include "calculators/page_wiring.h"
#include "ui_triangle_page.h"

#include <QLocale>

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
    const calculators::TriangleTexts results =
        calculators::rightTriangle(ui->SpinEdit1b->value(), ui->SpinEdit2b->value(), QLocale().decimalPoint());
    ui->Label6b->setText(results.hypotenuse);
    ui->Label7b->setText(results.perimeter);
    ui->Label8b->setText(results.area);
}

void TrianglePage::Button2bClick()
{
    ui->SpinEdit1b->setValue(1);
    ui->SpinEdit2b->setValue(1);
    ui->Label6b->clear();
    ui->Label7b->clear();
    ui->Label8b->clear();
}
