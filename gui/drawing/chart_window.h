#pragma once

#include "drawing/chart.h"
#include "drawing/drawing_window.h"

#include <memory>

class QPushButton;
namespace platform {
class Services;
}
namespace Ui {
class TForm9;
}

namespace drawing {

// The chart window: a grid, two axes and five bars that grow on screen one
// percentage point at a time, painted over whatever the window already shows.
class TForm9 : public DrawingWindow {
    Q_OBJECT
public:
    explicit TForm9(platform::Services &services, QWidget *parent = nullptr);
    ~TForm9() override;

    // Shows the window and paints the chart, pausing 10 ms per step.
    void paintChart(const drawing::Chart &chart);
    void Button3hClick(); // "Hotovo"

    QPushButton *BitBtn4h() const; // "Hotovo"

private:
    void makeControls() override;

    platform::Services &services_;
    std::unique_ptr<Ui::TForm9> ui_;
};

} // namespace drawing
