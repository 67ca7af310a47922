#pragma once
// Typing into the page: the 3D editing viewer hands the keys of its typing
// mode to the text asset through this. The text asset fills `Slot`; while it
// is empty typing mode never starts.

#include <framework/KxFactorySlot.h>

class KxTypingServices {
public:
    using Slot = KxFactorySlot<KxTypingServices>;

    virtual ~KxTypingServices() = default;
    // Starts typing at the window point; false when nothing there takes text.
    virtual bool begin(int x, int y) = 0;
    // One typed character (a code point); false when it was not taken.
    virtual bool type(unsigned codePoint) = 0;
    // Leaves typing mode, keeping what was typed.
    virtual void end() = 0;
};
