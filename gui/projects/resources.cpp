/*
 * Expands the platform's room-resources macro for the projects room.
 */
#include "projects/resources.h"

#include "platform/resources.h"

TIRVALONA_ROOM_RESOURCES(projects)
