#include "shell/resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares a function of the global namespace.
static void registerShellResources()
{
    Q_INIT_RESOURCE(shell);
}

namespace shell {

void initResources()
{
    static const bool registered = (registerShellResources(), true);
    (void)registered;
}

} // namespace shell
