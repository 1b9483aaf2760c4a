#include "projects/resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares a function of the global namespace.
static void registerProjectsResources()
{
    Q_INIT_RESOURCE(projects);
}

namespace projects {

void initResources()
{
    static const bool registered = (registerProjectsResources(), true);
    (void)registered;
}

} // namespace projects
