/*
 * An application-wide event filter turns an unmodified Enter press on a focused push button into
 * one click.
 */
#include "platform/enter_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace platform {

EnterClicksFocusedButton::EnterClicksFocusedButton()
{
    qApp->installEventFilter(this);
}

bool EnterClicksFocusedButton::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = (key->key() == Qt::Key_Return && key->modifiers() == Qt::NoModifier) ||
                       (key->key() == Qt::Key_Enter && key->modifiers() == Qt::KeypadModifier);
    auto *button = qobject_cast<QPushButton *>(watched);
    // A held key clicks once, since its repeats pass through; default and autoDefault buttons are
    // skipped because Qt already clicks them on Enter.
    if (!enter || key->isAutoRepeat() || !button || !button->hasFocus() || button->autoDefault() || button->isDefault())
        return false;
    button->click();
    return true;
}

} // namespace platform
