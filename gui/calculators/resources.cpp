#include "calculators/resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares a function of the global namespace.
static void registerCalculatorResources()
{
    Q_INIT_RESOURCE(calculators);
}

namespace calculators {

void initResources()
{
    static const bool registered = (registerCalculatorResources(), true);
    (void)registered;
}

} // namespace calculators
