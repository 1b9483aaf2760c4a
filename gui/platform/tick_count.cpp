#include "platform/tick_count.h"

#include <ctime>

namespace platform {

std::uint32_t systemTickCount()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms); // keeps the low 32 bits: the wrap
}

} // namespace platform
