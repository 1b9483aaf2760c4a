#pragma once

namespace calculators {

// Registers the calculator pages' pictures (calculators.qrc), for the
// application object and for tests that make a page on its own.
void initResources();

} // namespace calculators
