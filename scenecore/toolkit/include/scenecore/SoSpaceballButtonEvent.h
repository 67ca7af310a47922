#pragma once
// A button of a 3D input device going down or up; the button numbers are
// the window layer's, 0 matching any button in the tests.

#include <cstdint>

#include <scenecore/SoButtonEvent.h>

class SoSpaceballButtonEvent : public SoButtonEvent {
    SO_EVENT_HEADER(SoSpaceballButtonEvent, SoButtonEvent, "SpaceballButtonEvent")

    enum Button : int32_t { ANY = 0 };

    void setButton(Button b) { button = b; }
    Button getButton() const { return button; }
    static SbBool isButtonPressEvent(const SoEvent* e, Button whichButton);
    static SbBool isButtonReleaseEvent(const SoEvent* e, Button whichButton);

private:
    Button button = ANY;
};
