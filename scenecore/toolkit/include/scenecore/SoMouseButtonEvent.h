#pragma once
// A mouse button going down or up; the button numbers are the window
// layer's, 0 matching any button in the tests.

#include <cstdint>

#include <scenecore/SoButtonEvent.h>

class SoMouseButtonEvent : public SoButtonEvent {
    SO_EVENT_HEADER(SoMouseButtonEvent, SoButtonEvent, "MouseButtonEvent")

    enum Button : int32_t { ANY = 0, BUTTON1 = 1, BUTTON2 = 2, BUTTON3 = 3 };

    void setButton(Button b) { button = b; }
    Button getButton() const { return button; }
    static SbBool isButtonPressEvent(const SoEvent* e, Button whichButton);
    static SbBool isButtonReleaseEvent(const SoEvent* e, Button whichButton);

private:
    Button button = ANY;
};
