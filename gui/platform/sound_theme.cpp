/*
 * Plays event sounds through library functions looked up at the first play(). The function table
 * is loaded once and shared by all SoundTheme objects, while each object creates and destroys its
 * own context. A failed first attempt is not repeated.
 */
#include "platform/sound_theme.h"

#include <canberra.h>
#include <dlfcn.h>

namespace platform {

struct SoundTheme::Library {
    // decltype only takes the type from the header, so nothing here needs linking against the
    // library.
    decltype(&ca_context_create) create;
    decltype(&ca_context_play) play;
    decltype(&ca_context_destroy) destroy;
};

namespace {

// The library's three entry points, or null where it cannot be loaded. It
// stays loaded for the rest of the run.
const SoundTheme::Library *loadLibrary()
{
    void *handle = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    static SoundTheme::Library library{
        reinterpret_cast<decltype(&ca_context_create)>(dlsym(handle, "ca_context_create")),
        reinterpret_cast<decltype(&ca_context_play)>(dlsym(handle, "ca_context_play")),
        reinterpret_cast<decltype(&ca_context_destroy)>(dlsym(handle, "ca_context_destroy")),
    };
    if (!library.create || !library.play || !library.destroy)
        return nullptr;
    return &library;
}

} // namespace

SoundTheme::~SoundTheme()
{
    if (context_)
        library_->destroy(context_);
}

bool SoundTheme::play(const char *eventId)
{
    if (!tried_) {
        tried_ = true;
        static const Library *const library = loadLibrary();
        library_ = library;
        // A null context_ marks every kind of failure, and both play() and the destructor test
        // only that.
        if (library_ && library_->create(&context_) != CA_SUCCESS)
            context_ = nullptr;
    }
    return context_ && library_->play(context_, 0, CA_PROP_EVENT_ID, eventId, nullptr) == CA_SUCCESS;
}

} // namespace platform
