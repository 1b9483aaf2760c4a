#pragma once

namespace shell {

// Registers the shell's pictures (shell.qrc). A static library's resources
// are there only once registered; the application object does it once, and
// so do tests that make the shell's windows on their own.
void initResources();

} // namespace shell
