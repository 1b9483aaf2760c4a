// Makes the test program's screen one of device pixel ratio 2, before the
// application object is created.
#include <cstdlib>

namespace {

const bool scaled = [] {
    setenv("QT_SCALE_FACTOR", "2", 1);
    return true;
}();

} // namespace
