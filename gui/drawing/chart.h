// The five entries of the bar chart, as the drawing page hands them to the
// chart window: a name of up to five characters and a percentage 0 to 140.
#pragma once

#include <QString>
#include <array>

namespace drawing {

struct ChartBar {
    QString name;
    int percent = 0;
};

using Chart = std::array<ChartBar, 5>;

} // namespace drawing
