// A room's pictures are compiled in from its .qrc into the room's static
// library, where they exist only once registered. TIRVALONA_ROOM_RESOURCES
// defines the room's initResources(), which registers them at its first call
// and does nothing at later ones. A macro at file scope, because
// Q_INIT_RESOURCE declares a function of the global namespace.
#pragma once

#include <QtGlobal>

#define TIRVALONA_ROOM_RESOURCES(room)                                                                                 \
    static void registerRoomResources()                                                                                \
    {                                                                                                                  \
        Q_INIT_RESOURCE(room);                                                                                         \
    }                                                                                                                  \
    void room::initResources()                                                                                         \
    {                                                                                                                  \
        static const bool registered = (registerRoomResources(), true);                                                \
        (void)registered;                                                                                              \
    }
