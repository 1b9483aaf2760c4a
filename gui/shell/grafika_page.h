// Page 8, "Grafika": a framed picture on a yellow shape. The picture covers
// all of the shape but an 8-pixel band; a press on the band is the third
// easter egg's hidden action, which the main window handles.
#pragma once

#include <QWidget>

#include <memory>

class QFrame;
class QGroupBox;
class QLabel;

namespace Ui {
class GrafikaPage;
}

namespace shell {

// A filled, outlined rectangle that reports mouse presses. Context menu
// requests are left to the parents, so the main window's popup still opens.
class ShapeControl : public QWidget {
    Q_OBJECT
public:
    explicit ShapeControl(QWidget *parent = nullptr);

    void setBrushColor(const QColor &color);
    void setPen(const QColor &color, int width);

signals:
    void mouseDown(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QColor brush_ = Qt::white;
    QColor pen_ = Qt::black;
    int penWidth_ = 1;
};

class GrafikaPage : public QWidget {
    Q_OBJECT
public:
    explicit GrafikaPage(QWidget *parent = nullptr);
    ~GrafikaPage() override;

    QGroupBox *GroupBox1g() const;
    QFrame *Bevel1g() const;
    ShapeControl *Shape1g() const;
    QLabel *Image1g() const;

signals:
    // Any mouse button pressed on the shape's visible band.
    void shapePressed();

private:
    std::unique_ptr<Ui::GrafikaPage> ui_;
};

} // namespace shell
