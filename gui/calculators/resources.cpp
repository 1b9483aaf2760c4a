/*
 * Supplies the calculator pages' resource registration through the platform's shared macro.
 */
#include "calculators/resources.h"

#include "platform/resources.h"

TIRVALONA_ROOM_RESOURCES(calculators)
