// The one place a played move's events are acted on: the peer is told in the wire's terms,
// a drawn tile slides in, and the player hears what the other side did.
#pragma once

#include "table/event.h"

namespace wl {

struct Table;

// Acts on an event as it happens, and keeps it for the move being played, if one is.
void happened(Table& b, Event event);

}  // namespace wl
