#pragma once
// The cursor moved; the event's position says where to.

#include <scenecore/SoEvent.h>

class SoLocation2Event : public SoEvent {
    SO_EVENT_HEADER(SoLocation2Event, SoEvent, "Location2Event")
};
