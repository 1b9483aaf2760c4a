/*
 * Collects five names and percentages into a chart and passes it on by signal. Reading and
 * clearing both go through rowsOf, which alone fixes which fields form a row and in what order the
 * rows come.
 */
#include "drawing/drawing_page.h"

#include "platform/handler.h"
#include "ui_drawing_page.h"

#include <QPushButton>

namespace drawing {

namespace {

// Borrowed pointers: the form's widgets stay owned by the page, so a Row must not outlive it.
struct Row {
    QLineEdit *name;
    platform::SpinEdit *percent;
};

// The rows top to bottom, as the chart numbers its bars.
std::array<Row, 5> rowsOf(Ui::DrawingPage &ui)
{
    // The field numbers do not follow the rows: Edit7h is first and Edit6h second. Swapping two
    // entries here would swap their bars on the chart.
    return {{{ui.Edit7h, ui.SpinEdit1h},
             {ui.Edit6h, ui.SpinEdit2h},
             {ui.Edit8h, ui.SpinEdit3h},
             {ui.Edit9h, ui.SpinEdit4h},
             {ui.Edit10h, ui.SpinEdit5h}}};
}

} // namespace

DrawingPage::DrawingPage(platform::Services &services, QWidget *parent)
    : QWidget(parent), services_(services), ui_(std::make_unique<Ui::DrawingPage>())
{
    ui_->setupUi(this);
    platform::connectClicks(*this, services_,
                            {
                                {ui_->BitBtn1h, &DrawingPage::BitBtn1hClick},
                                {ui_->BitBtn2h, &DrawingPage::BitBtn2hClick},
                                {ui_->BitBtn3h, &DrawingPage::BitBtn3hClick},
                            });
}

DrawingPage::~DrawingPage() = default;

void DrawingPage::BitBtn1hClick()
{
    emit drawingTestRequested();
}

void DrawingPage::BitBtn2hClick()
{
    drawing::Chart chart;
    const auto rows = rowsOf(*ui_);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // An empty name still gets its box on the chart: a blank, left on the page too.
        if (rows[i].name->text().isEmpty())
            rows[i].name->setText(QStringLiteral(" "));
        // The name is read again after the substitution, so the chart receives the blank and not
        // the empty text.
        chart[i] = {rows[i].name->text(), rows[i].percent->value()};
    }
    // The chart is a local passed by reference: a directly connected slot finishes with it before
    // this handler returns.
    emit chartRequested(chart);
}

void DrawingPage::BitBtn3hClick()
{
    // Names become truly empty here; the blank comes back only with the next chart.
    for (const Row &row : rowsOf(*ui_)) {
        row.percent->setValue(0);
        row.name->clear();
    }
}

} // namespace drawing
