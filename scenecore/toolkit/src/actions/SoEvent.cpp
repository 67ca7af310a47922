/*
 * Registers the event classes, converts event positions to viewport coordinates and answers which
 * button or key an event is about. The press and release tests of the keyboard, mouse and
 * spaceball classes share one template that checks the class, then the state, then the code. The
 * two position getters return references to members of the event, so a result lasts only until the
 * next call on the same event.
 */
#include <cstring>

#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoButtonEvent.h>
#include <scenecore/SoEvent.h>
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoMotion3Event.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoSpaceballButtonEvent.h>

SoEvent::~SoEvent() = default;

void SoEvent::initClass() { classTypeId = SoType::createType(SoType::badType(), "Event"); }

void SoEvent::initClasses() {
    // One row per class, always in this order.
    SoEvent::initClass();
    // SoButtonEvent comes before the keyboard, mouse and spaceball events, which are kinds of
    // button event.
    SoButtonEvent::initClass();
    SoKeyboardEvent::initClass();
    SoMouseButtonEvent::initClass();
    SoSpaceballButtonEvent::initClass();
    SoLocation2Event::initClass();
    SoMotion3Event::initClass();
}

const SbVec2s& SoEvent::getPosition(const SbViewportRegion& region) const {
    const SbVec2s& origin = region.getViewportOriginPixels();
    // Moves the origin from the window to the viewport: x = 150 with a viewport starting at 50
    // gives 100. The result is negative for a position left of or below the viewport.
    viewportPos.setValue(static_cast<short>(position[0] - origin[0]),
                         static_cast<short>(position[1] - origin[1]));
    return viewportPos;
}

const SbVec2f& SoEvent::getNormalizedPosition(const SbViewportRegion& region) const {
    // This goes through getPosition(), so it overwrites that method's result as well. An x of 100
    // in a viewport 400 wide gives 0.25; an axis of size 0 gives 0 instead of a division by zero.
    const SbVec2s& pos = getPosition(region);
    const SbVec2s& size = region.getViewportSizePixels();
    float axis[2];
    for (int i = 0; i < 2; ++i)
        axis[i] = size[i] == 0 ? 0.0f : static_cast<float>(pos[i]) / static_cast<float>(size[i]);
    normalizedPos.setValue(axis[0], axis[1]);
    return normalizedPos;
}

// ---- buttons and keys -----------------------------------------------------------

namespace {
// A press or release of the code (0: any) in an event of the class.
template <typename Event, typename Code>
SbBool isButtonChange(const SoEvent* e, Code code, Code (Event::*getCode)() const,
                      SoButtonEvent::State state) {
    // The class test has to precede the cast, because the getters below exist only in the event's
    // own class.
    if (e == nullptr || !e->isOfType(Event::getClassTypeId())) return FALSE;
    const auto* event = static_cast<const Event*>(e);
    if (event->getState() != state) return FALSE;
    return code == 0 || code == (event->*getCode)() ? TRUE : FALSE;
}
}  // namespace

SbBool SoKeyboardEvent::isKeyPressEvent(const SoEvent* e, Key whichKey) {
    return isButtonChange(e, whichKey, &SoKeyboardEvent::getKey, DOWN);
}

SbBool SoKeyboardEvent::isKeyReleaseEvent(const SoEvent* e, Key whichKey) {
    return isButtonChange(e, whichKey, &SoKeyboardEvent::getKey, UP);
}

SbBool SoMouseButtonEvent::isButtonPressEvent(const SoEvent* e, Button whichButton) {
    return isButtonChange(e, whichButton, &SoMouseButtonEvent::getButton, DOWN);
}

SbBool SoMouseButtonEvent::isButtonReleaseEvent(const SoEvent* e, Button whichButton) {
    return isButtonChange(e, whichButton, &SoMouseButtonEvent::getButton, UP);
}

SbBool SoSpaceballButtonEvent::isButtonPressEvent(const SoEvent* e, Button whichButton) {
    return isButtonChange(e, whichButton, &SoSpaceballButtonEvent::getButton, DOWN);
}

SbBool SoSpaceballButtonEvent::isButtonReleaseEvent(const SoEvent* e, Button whichButton) {
    return isButtonChange(e, whichButton, &SoSpaceballButtonEvent::getButton, UP);
}

char SoKeyboardEvent::getPrintableCharacter() const {
    static const char shiftedDigits[] = ")!@#$%^&*(";
    // Each punctuation key with what it types under shift.
    static const char punctuation[][2] = {
        {' ', ' '}, {'\'', '"'}, {',', '<'}, {'-', '_'},  {'.', '>'}, {'/', '?'},
        {';', ':'}, {'=', '+'},  {'[', '{'}, {'\\', '|'}, {']', '}'}, {'`', '~'},
    };
    int32_t k = key;
    SbBool shift = wasShiftDown();
    // Key codes of letters, digits and punctuation are compared as character codes. Only shift is
    // looked at, so 'a' gives 'A' with shift down and 'a' without.
    if (k >= 'a' && k <= 'z') return static_cast<char>(shift ? k - 'a' + 'A' : k);
    // The digit is the index into shiftedDigits: '2' under shift picks entry 2, '@'.
    if (k >= '0' && k <= '9') return shift ? shiftedDigits[k - '0'] : static_cast<char>(k);
    for (const auto& p : punctuation)
        if (k == p[0]) return shift ? p[1] : p[0];
    // Keys that match nothing above give the null character, which callers have to tell apart from
    // text.
    return 0;
}
