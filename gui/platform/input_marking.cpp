#include "platform/input_marking.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace platform {

namespace {

void setBackground(QWidget &field, const QColor &colour)
{
    QPalette palette = field.palette();
    palette.setColor(QPalette::Base, colour);
    field.setPalette(palette);
}

} // namespace

void markMissingInput(QWidget &field)
{
    setBackground(field, missingInputColour);
}

void clearInputMark(QWidget &field)
{
    // The colour the field's class gets from the application, not whatever
    // its own palette holds now.
    setBackground(field, QApplication::palette(&field).color(QPalette::Base));
}

} // namespace platform
