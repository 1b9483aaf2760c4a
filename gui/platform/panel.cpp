/*
 * Gives the panel its grouping role for assistive technology during construction.
 */
#include "platform/panel.h"

#include "platform/accessible_role.h"

namespace platform {

Panel::Panel(QWidget *parent) : QFrame(parent)
{
    announceAs<Panel, QAccessible::Grouping>();
}

} // namespace platform
