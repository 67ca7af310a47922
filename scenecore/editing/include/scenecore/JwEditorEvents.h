#pragma once
// Events the viewers deliver to the edited scene beyond the toolkit's: the
// pointer entering and leaving a viewer, and a double click with a button.

#include <scenecore/SoEvent.h>
#include <scenecore/SoMouseButtonEvent.h>

class JwEnterEvent : public SoEvent {
    SO_EVENT_HEADER(JwEnterEvent, SoEvent, "JwEnterEvent");
};

class JwLeaveEvent : public SoEvent {
    SO_EVENT_HEADER(JwLeaveEvent, SoEvent, "JwLeaveEvent");
};

class JwDoubleClickEvent : public SoEvent {
    SO_EVENT_HEADER(JwDoubleClickEvent, SoEvent, "JwDoubleClickEvent");

public:
    void setButton(SoMouseButtonEvent::Button which) { button = which; }
    SoMouseButtonEvent::Button getButton() const { return button; }

private:
    SoMouseButtonEvent::Button button = SoMouseButtonEvent::ANY;
};
