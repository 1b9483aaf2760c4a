/*
 * Gives the frame the accessible role of a status bar.
 */
#include "platform/status_bar.h"

#include "platform/accessible_role.h"

namespace platform {

StatusBar::StatusBar(QWidget *parent) : QFrame(parent)
{
    announceAs<StatusBar, QAccessible::StatusBar>();
}

} // namespace platform
