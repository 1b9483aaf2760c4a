#include "grafika_page.h"

#include "ui_grafika_page.h"

#include <QMouseEvent>
#include <QPainter>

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
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

void ShapeControl::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseDown(event->button());
}

GrafikaPage::GrafikaPage(QWidget *parent) : QWidget(parent), ui_(std::make_unique<Ui::GrafikaPage>())
{
    ui_->setupUi(this);
    GroupBox1g = ui_->GroupBox1g;
    Bevel1g = ui_->Bevel1g;
    Shape1g = ui_->Shape1g;
    Image1g = ui_->Image1g;

    Shape1g->setBrushColor(Qt::yellow);
    Shape1g->setPen(Qt::black, 2);
    Image1g->setPixmap(QPixmap(QStringLiteral(":/eggs/grafika.jpg")));

    connect(Shape1g, &ShapeControl::mouseDown, this, [this] { emit shapePressed(); });
}

GrafikaPage::~GrafikaPage() = default;
