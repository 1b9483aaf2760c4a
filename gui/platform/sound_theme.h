// The desktop's sound theme through libcanberra, loaded at the first sound
// rather than with the program: most runs play none, and the library with
// its codecs would cost every start.
#pragma once

struct ca_context;

namespace platform {

class SoundTheme {
public:
    SoundTheme() = default;
    ~SoundTheme();
    SoundTheme(const SoundTheme &) = delete;
    SoundTheme &operator=(const SoundTheme &) = delete;

    // Plays the theme's sound of that event id ("dialog-warning", ...); false
    // where the library, a sound server or the sound is missing.
    bool play(const char *eventId);

    struct Library; // the library's entry points, once loaded

private:
    const Library *library_ = nullptr;
    ca_context *context_ = nullptr;
    bool tried_ = false;
};

} // namespace platform
