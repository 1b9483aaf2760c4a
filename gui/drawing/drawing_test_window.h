#pragma once

#include "drawing/drawing_window.h"

#include <memory>

class QPushButton;
namespace platform {
class Services;
}
namespace Ui {
class TForm8;
}

namespace drawing {

// The drawing-test window: "Kresli!" paints a fixed figure of two
// diagonals, a hatched rectangle, a hatched circle and a caption.
class TForm8 : public DrawingWindow {
    Q_OBJECT
public:
    explicit TForm8(platform::Services &services, QWidget *parent = nullptr);
    ~TForm8() override;

    void Button1hClick(); // "Kresli!"
    void Button2hClick(); // "Hotovo"

    QPushButton *BitBtn5h() const; // "Kresli!"
    QPushButton *BitBtn6h() const; // "Hotovo"

private:
    void makeControls() override;
    Ui::TForm8 &ui() const;

    platform::Services &services_;
    std::unique_ptr<Ui::TForm8> ui_;
};

} // namespace drawing
