/*
 * Draws the coloured shape behind the page's picture and passes a press on it upwards.
 * ShapeControl emits mouseDown with the button, and GrafikaPage drops the button and emits
 * shapePressed. The setters only store values and schedule a repaint.
 */
#include "grafika_page.h"

#include "platform/first_show.h"
#include "ui_grafika_page.h"

#include <QMouseEvent>
#include <QPainter>

namespace shell {

ShapeControl::ShapeControl(QWidget *parent) : QWidget(parent) {}

void ShapeControl::setBrushColor(const QColor &color)
{
    brush_ = color;
    update();
}

void ShapeControl::setPen(const QColor &color, int width)
{
    pen_ = color;
    penWidth_ = width;
    update();
}

void ShapeControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The outline lies wholly inside the control, as the band's width counts it.
    const qreal inset = penWidth_ / 2.0;
    QPen pen(pen_, penWidth_);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(brush_);
    // A stroke is centred on its path: at pen width 2 the rectangle shrinks by 1 on each side, so
    // the line spans 0 to 2 from the edge.
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

void ShapeControl::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press keeps it from going on to the parent widgets.
    event->accept();
    emit mouseDown(event->button());
}

GrafikaPage::GrafikaPage(QWidget *parent) : QWidget(parent), ui_(std::make_unique<Ui::GrafikaPage>())
{
    ui_->setupUi(this);
    ui_->Shape1g->setBrushColor(Qt::yellow);
    ui_->Shape1g->setPen(Qt::black, 2);
    // The picture is loaded only when the page first shows.
    platform::atFirstShow(*this, [this] { ui_->Image1g->setPixmap(QPixmap(QStringLiteral(":/eggs/grafika.jpg"))); });

    connect(ui_->Shape1g, &ShapeControl::mouseDown, this, [this] { emit shapePressed(); });
}

GrafikaPage::~GrafikaPage() = default;

QGroupBox *GrafikaPage::GroupBox1g() const
{
    return ui_->GroupBox1g;
}

QFrame *GrafikaPage::Bevel1g() const
{
    return ui_->Bevel1g;
}

ShapeControl *GrafikaPage::Shape1g() const
{
    return ui_->Shape1g;
}

QLabel *GrafikaPage::Image1g() const
{
    return ui_->Image1g;
}

} // namespace shell
