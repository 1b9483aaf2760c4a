// The drawing room: page "Kreslení" of the notebook, the drawing-test window
// TForm8 and the chart window TForm9.
//
// Data flow: the page knows neither window. "Zkouška Kreslení" asks for
// TForm8 through drawingTestRequested(); "Vykreslit Graf" fills empty names
// with a blank, reads the five rows into a drawing::Chart and hands it over
// through chartRequested(), which the application connects to
// TForm9::paintChart(). Both windows paint during the click onto their
// platform::DrawingSurface, whose retained picture they show from then on.
#pragma once

#include "drawing/chart.h"

#include <QWidget>
#include <memory>

namespace platform {
class Services;
}
namespace Ui {
class DrawingPage;
}

namespace drawing {

class DrawingPage : public QWidget {
    Q_OBJECT
public:
    explicit DrawingPage(platform::Services &services, QWidget *parent = nullptr);
    ~DrawingPage() override;

    void BitBtn1hClick(); // "Zkouška Kreslení"
    void BitBtn2hClick(); // "Vykreslit Graf"
    void BitBtn3hClick(); // "Vymazat"

signals:
    void drawingTestRequested();
    void chartRequested(const drawing::Chart &chart);

private:
    platform::Services &services_;
    std::unique_ptr<Ui::DrawingPage> ui_;
};

} // namespace drawing
