/*
 * Paints a bar chart as an animation inside a single call. paintChart shows the window, draws grid
 * and axes, then lets the bars grow one after another on the surface inherited from DrawingWindow.
 * The buttons come into being separately, in makeControls, and the close handler only hides the
 * window, so the same object can be painted again.
 */
#include "drawing/chart_window.h"

#include "platform/drawing_surface.h"
#include "platform/handler.h"
#include "ui_chart_window.h"

namespace drawing {

namespace {

// The chart's frame: 100 % lies at y = 70 on the axis y = 470, 4 pixels a point.
constexpr int axisLeft = 30, axisTop = 20, axisRight = 600, axisBottom = 470;
// Each y is 470 − 4 × percent: 80 % gives 470 − 320 = 150. A change to axisBottom or
// pixelsPerPoint needs new values here.
constexpr int gridLines[] = {70, 150, 230, 310, 390}; // 100, 80, 60, 40, 20 %
constexpr int pixelsPerPoint = 4;
// Bar i starts at x = 100 × i, so the fifth covers 500 to 550 and ends before axisRight.
constexpr int barSpacing = 100, barWidth = 50, nameTop = 500;
constexpr int pauseMs = 10;

} // namespace

TForm9::TForm9(platform::Services &services, QWidget *parent)
    : DrawingWindow(QSize(630, 580), parent), services_(services)
{
}

void TForm9::makeControls()
{
    ui_ = std::make_unique<Ui::TForm9>();
    ui_->setupUi(this);
    platform::connectClicks(*this, services_, {{ui_->BitBtn4h, &TForm9::Button3hClick}});
}

TForm9::~TForm9() = default;

QPushButton *TForm9::BitBtn4h() const
{
    // ui_ is empty until makeControls has run, so the button is reached through made().
    return made(ui_).BitBtn4h;
}

void TForm9::paintChart(const drawing::Chart &chart)
{
    namespace colors = platform::colors;
    // The window must be visible before the loop below, or the growth would run unseen.
    showWindow();
    platform::DrawingSurface &canvas = surface();
    canvas.setPenColor(colors::gray);
    canvas.setPenWidth(1);
    for (const int y : gridLines) {
        canvas.moveTo(axisLeft, y);
        canvas.lineTo(axisRight, y);
    }
    canvas.setPenColor(colors::black);
    canvas.setPenWidth(3);
    canvas.moveTo(axisLeft, axisTop);
    canvas.lineTo(axisLeft, axisBottom);
    canvas.lineTo(axisRight, axisBottom);
    canvas.setFontColor(colors::blue);
    canvas.setFontSize(14);

    // Bar after bar, each growing on screen a point at a time; the click
    // blocks for the whole animation.
    for (int i = 1; i <= static_cast<int>(chart.size()); ++i) {
        const drawing::ChartBar &bar = chart[i - 1];
        const int left = barSpacing * i;
        // Set anew for each bar, since the bar before left the brush blue; yellow belongs to the
        // name only.
        canvas.setBrushColor(colors::yellow);
        canvas.setBrushStyle(platform::BrushStyle::Solid);
        canvas.textOut(left, nameTop, bar.name);
        canvas.setBrushColor(colors::blue);
        canvas.showNow();
        // A bar of 0 % draws nothing and takes no time; one of 140 % sleeps 140 × 10 ms, at least
        // 1.4 seconds.
        for (int j = 1; j <= bar.percent; ++j) {
            services_.sleep(pauseMs);
            // Each step redraws the whole bar from the axis up, covering the step before. At j =
            // 25 the top is at 470 − 100 = 370.
            canvas.rectangle(left, axisBottom - pixelsPerPoint * j, left + barWidth, axisBottom);
            canvas.showNow();
        }
    }
}

void TForm9::Button3hClick()
{
    hideWindow();
}

} // namespace drawing
