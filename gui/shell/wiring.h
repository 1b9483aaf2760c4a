#pragma once

namespace shell {

class Application;

// Connects every component the application object made: the one place where
// rooms meet. Called once, after all thirteen exist.
void wireRooms(Application &app);

} // namespace shell
