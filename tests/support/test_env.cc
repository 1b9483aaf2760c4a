// Linked into every test program: the environment the tests expect, so that
// a test program run by hand behaves as under CTest.
#include <cstdlib>

namespace {

const bool environmentSet = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TIRVALONA_BIN_DIR", TIRVALONA_BIN_DIR_PATH, 0);
    setenv("TIRVALONA_SOURCE_DIR", TIRVALONA_SOURCE_DIR_PATH, 0);
    return true;
}();

} // namespace
