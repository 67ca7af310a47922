#pragma once
// Base of the events of a key or button going down or up.

#include <scenecore/SoEvent.h>

class SoButtonEvent : public SoEvent {
    SO_EVENT_HEADER(SoButtonEvent, SoEvent, "ButtonEvent")

    enum State { UP = 0, DOWN = 1, UNKNOWN = 2 };

    void setState(State s) { buttonState = s; }
    State getState() const { return buttonState; }

private:
    State buttonState = UNKNOWN;
};
