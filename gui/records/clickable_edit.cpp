/*
 * Emits clicked for a left-button release inside the field, once QLineEdit has handled the event.
 */
#include "records/clickable_edit.h"

#include <QMouseEvent>

namespace records {

void ClickableEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace records
