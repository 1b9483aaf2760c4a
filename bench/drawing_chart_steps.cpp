// The cost of one step of the bar chart's animation (a bar's rectangle drawn
// into the retained picture and repainted on screen at once), against a bare
// Qt window that repaints the same rectangle filled in its paint event.
// The chart pauses 10 ms per step; the step itself should be far below that.
//
// Usage: bench_drawing_chart_steps [steps per bar, default 140]; on the
// desktop's display, or offscreen where there is none.
#include "drawing/chart_window.h"
#include "support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTest>
#include <cstdio>

namespace {

// The anchor: a plain window painting the growing bar itself.
class BareWindow : public QWidget {
public:
    int top = 470;
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 3));
        painter.setBrush(Qt::blue);
        painter.drawRect(QRect(QPoint(100, top), QPoint(150, 470)));
    }
};

double chartMsPerStep(int steps)
{
    bench::QuietServices services;
    drawing::TForm9 chart(services);
    drawing::Chart entries;
    for (drawing::ChartBar &bar : entries)
        bar = {QStringLiteral("ABCDE"), steps};
    chart.paintChart(entries); // the first chart also maps the window
    QElapsedTimer clock;
    clock.start();
    chart.paintChart(entries);
    return clock.nsecsElapsed() / 1e6 / (5.0 * steps);
}

double bareMsPerStep(int steps)
{
    BareWindow window;
    window.setFixedSize(630, 580);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    QElapsedTimer clock;
    clock.start();
    for (int bar = 0; bar < 5; ++bar)
        for (int j = 1; j <= steps; ++j) {
            window.top = 470 - 4 * j;
            window.repaint(QRect(98, window.top - 2, 55, 470 - window.top + 4));
        }
    return clock.nsecsElapsed() / 1e6 / (5.0 * steps);
}

} // namespace

int main(int argc, char **argv)
{
    // Without a desktop, on Qt's offscreen platform.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int steps = argc > 1 ? std::atoi(argv[1]) : 140;
    const double chart = chartMsPerStep(steps), bare = bareMsPerStep(steps);
    std::printf("chart step: %.4f ms, bare Qt window repaint: %.4f ms, ratio %.2f (the pause is 10 ms)\n", chart, bare,
                chart / bare);
    return 0;
}
