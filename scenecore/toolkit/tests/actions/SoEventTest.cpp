// Events: types, positions in the viewport, press and release tests and
// the characters keys type.

#include "ToolkitTestSupport.h"

#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoMotion3Event.h>
#include <scenecore/SoMouseButtonEvent.h>

namespace {

class SoEventTest : public ToolkitTest {};

// The types are registered without the So prefix of the class names. Button events form a branch
// of their own below SoEvent, to which motion events do not belong.
TEST_F(SoEventTest, ClassesAreRegisteredUnderTheirNames) {
    EXPECT_EQ(SoType::fromName("KeyboardEvent"), SoKeyboardEvent::getClassTypeId());
    EXPECT_EQ(SoKeyboardEvent::getClassTypeId().getParent(), SoButtonEvent::getClassTypeId());
    EXPECT_EQ(SoLocation2Event::getClassTypeId().getParent(), SoEvent::getClassTypeId());
    SoMotion3Event motion;
    EXPECT_TRUE(motion.isOfType(SoEvent::getClassTypeId()));
    EXPECT_FALSE(motion.isOfType(SoButtonEvent::getClassTypeId()));
    SbVec3f axis;
    float angle;
    motion.getRotation().getValue(axis, angle);
    // Only the angle is checked, since a rotation by nothing has no particular axis.
    EXPECT_FLOAT_EQ(angle, 0.0f);
}

TEST_F(SoEventTest, PositionsAreRelativeToTheViewport) {
    SbViewportRegion region(200, 100);
    // The viewport starts at pixel (50, 20) of the window and is 100 by 50 pixels large.
    region.setViewportPixels(50, 20, 100, 50);
    SoLocation2Event event;
    event.setPosition(SbVec2s(50, 20));
    EXPECT_EQ(event.getPosition(region), SbVec2s(0, 0));
    EXPECT_EQ(event.getNormalizedPosition(region), SbVec2f(0, 0));
    // Relative to the viewport this is (50, 25), and divided by its size (100, 50) it gives (0.5,
    // 0.5).
    event.setPosition(SbVec2s(100, 45));
    EXPECT_EQ(event.getNormalizedPosition(region), SbVec2f(0.5f, 0.5f));

    // An axis without pixels answers 0.
    SbViewportRegion empty(0, 100);
    // The width is 0 here, so a plain division by the size would not give a usable number.
    EXPECT_FLOAT_EQ(event.getNormalizedPosition(empty)[0], 0.0f);
}

// A test succeeds only if the event's class, its state and its key all match. ANY leaves the key
// open but not the state, so an event of unknown state is neither a press nor a release.
TEST_F(SoEventTest, PressAndReleaseTestsMatchClassStateAndKey) {
    SoKeyboardEvent key;
    key.setKey(SoKeyboardEvent::A);
    EXPECT_FALSE(SoKeyboardEvent::isKeyPressEvent(&key, SoKeyboardEvent::ANY));  // state unknown
    EXPECT_FALSE(SoKeyboardEvent::isKeyReleaseEvent(&key, SoKeyboardEvent::ANY));
    key.setState(SoButtonEvent::DOWN);
    EXPECT_TRUE(SoKeyboardEvent::isKeyPressEvent(&key, SoKeyboardEvent::ANY));
    EXPECT_TRUE(SoKeyboardEvent::isKeyPressEvent(&key, SoKeyboardEvent::A));
    EXPECT_FALSE(SoKeyboardEvent::isKeyPressEvent(&key, SoKeyboardEvent::B));
    EXPECT_FALSE(SoKeyboardEvent::isKeyReleaseEvent(&key, SoKeyboardEvent::A));

    // This event is down as well, so it can fail the key test only by its class.
    SoMouseButtonEvent mouse;
    mouse.setState(SoButtonEvent::DOWN);
    mouse.setButton(SoMouseButtonEvent::BUTTON1);
    EXPECT_FALSE(SoKeyboardEvent::isKeyPressEvent(&mouse, SoKeyboardEvent::ANY));
    EXPECT_TRUE(SoMouseButtonEvent::isButtonPressEvent(&mouse, SoMouseButtonEvent::ANY));
    EXPECT_FALSE(SoMouseButtonEvent::isButtonPressEvent(&key, SoMouseButtonEvent::ANY));
}

TEST_F(SoEventTest, PrintableCharacters) {
    struct Case {
        const char* name;
        // Held as a plain number, so that characters and a code outside the printable ones fit in
        // one table.
        int key;
        bool shift;
        // The character typed, or 0 for a key that types none. The shifted ones follow the US
        // keyboard: 2 gives @ and 0 gives a closing parenthesis.
        char expected;
    } cases[] = {
        {"letter", 'q', false, 'q'},
        {"shifted letter", 'q', true, 'Q'},
        {"digit", '2', false, '2'},
        {"shifted 2", '2', true, '@'},
        {"shifted 0", '0', true, ')'},
        {"shifted minus", '-', true, '_'},
        {"backslash", '\\', false, '\\'},
        {"shifted grave", '`', true, '~'},
        {"shifted apostrophe", '\'', true, '"'},
        {"space", ' ', true, ' '},
        {"unlisted key", 0xff51, false, 0},
        {"any", 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoKeyboardEvent event;
        event.setKey(static_cast<SoKeyboardEvent::Key>(c.key));
        event.setShiftDown(c.shift);
        EXPECT_EQ(event.getPrintableCharacter(), c.expected);
    }
}

}  // namespace
