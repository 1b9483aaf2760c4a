#pragma once

namespace projects {

// Registers the pictures of the page and the picture windows (projects.qrc),
// for the application object and for tests that make a page or window on its
// own; safe to call any number of times.
void initResources();

} // namespace projects
