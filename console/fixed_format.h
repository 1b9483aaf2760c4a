#pragma once

#include <string>

namespace tirvalona {

// fixed(w, d): d decimals rounded half away from zero, "." whatever the locale,
// padded on the left to at least w characters and never cut. The rounding works on
// the shortest decimal digits that read back as the same double, so 2.675 gives
// 2.68 as the user typed it rather than the binary value's 2.67499...
// A value that rounds to zero is written without a minus sign.
std::string formatFixed(double value, int width, int decimals);

} // namespace tirvalona
