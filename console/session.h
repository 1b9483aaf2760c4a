#pragma once

#include "random_source.h"

#include <istream>
#include <ostream>

namespace tirvalona {

// Runs the whole program on the given streams and returns its exit code: 0 after
// "Nashledanou!" or at the end of input, 1 after invalid numeric input, 2 after a
// failed read of `in` or a failed write of `out`; the report of a failure goes to
// `errors`.
int runSession(std::istream &in, std::ostream &out, std::ostream &errors, RandomSource &random);

} // namespace tirvalona
