#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since the system started, suspended time included, as an
// unsigned 32-bit count that wraps after about 49.7 days.
std::uint32_t systemTickCount();

} // namespace platform
