/*
 * Paints one fixed figure onto the window's drawing surface when its draw button is clicked. The
 * settings of pen, brush and font stay in force on the surface from call to call, so the order of
 * the lines decides how each shape looks. The buttons are made in makeControls and reached through
 * ui().
 */
#include "drawing/drawing_test_window.h"

#include "platform/drawing_surface.h"
#include "platform/handler.h"
#include "ui_drawing_test_window.h"

namespace drawing {

TForm8::TForm8(platform::Services &services, QWidget *parent)
    : DrawingWindow(QSize(480, 320), parent), services_(services)
{
}

void TForm8::makeControls()
{
    ui_ = std::make_unique<Ui::TForm8>();
    ui_->setupUi(this);
    platform::connectClicks(*this, services_,
                            {{ui_->BitBtn5h, &TForm8::Button1hClick}, {ui_->BitBtn6h, &TForm8::Button2hClick}});
}

TForm8::~TForm8() = default;

Ui::TForm8 &TForm8::ui() const
{
    return made(ui_);
}

QPushButton *TForm8::BitBtn5h() const
{
    return ui().BitBtn5h;
}

QPushButton *TForm8::BitBtn6h() const
{
    return ui().BitBtn6h;
}

void TForm8::Button1hClick()
{
    namespace colors = platform::colors;
    platform::DrawingSurface &canvas = surface();
    // Every setting is made here, so that a second click draws the same figure again.
    canvas.moveTo(0, 0);
    canvas.setPenWidth(4);
    canvas.setPenColor(colors::red);
    // The end point is the client size given to the constructor; a new size there needs new
    // diagonals here.
    canvas.lineTo(480, 320);
    canvas.setPenColor(colors::blue);
    // lineTo starts where the last line ended, at (480, 320), so the second diagonal needs its own
    // start.
    canvas.moveTo(0, 320);
    canvas.lineTo(480, 0);

    canvas.setBrushColor(colors::gray);
    canvas.setBrushStyle(platform::BrushStyle::DiagonalCross);
    canvas.setPenColor(colors::black);
    canvas.setPenWidth(6);
    // Opposite corners, lower right first: a frame 150 wide and 100 high around the window's
    // centre (240, 160).
    canvas.rectangle(315, 210, 165, 110);
    // Only the colour changes: the cross hatching and the black pen of width 6 carry over to the
    // circle, which is 40 across and has the same centre.
    canvas.setBrushColor(colors::red);
    canvas.ellipse(260, 180, 220, 140);

    canvas.setFontSize(25);
    canvas.setFontColor(colors::green);
    canvas.textOut(122, 20, QStringLiteral("Kreslení obrázku"));
}

void TForm8::Button2hClick()
{
    hideWindow();
}

} // namespace drawing
