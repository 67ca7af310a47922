#pragma once
// Base of the input events the window layer hands to a scene graph through
// the handle-event action: when it happened, which modifier keys were down
// and where the cursor was, in window pixels.

#include <scenecore/SbBasic.h>
#include <scenecore/SbTime.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec2s.h>
#include <scenecore/SoType.h>

class SbViewportRegion;

class SoEvent {
public:
    SoEvent() = default;
    virtual ~SoEvent();

    // Registers every event class, always in the same order.
    static void initClasses();
    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    virtual SoType getTypeId() const { return classTypeId; }
    SbBool isOfType(SoType type) const { return getTypeId().isDerivedFrom(type); }

    void setTime(const SbTime& t) { timeOfEvent = t; }
    const SbTime& getTime() const { return timeOfEvent; }
    void setPosition(const SbVec2s& p) { position = p; }
    // In window pixels.
    const SbVec2s& getPosition() const { return position; }
    // Relative to the viewport's origin, in pixels. The answers stay valid
    // until the next position query on this event.
    const SbVec2s& getPosition(const SbViewportRegion& region) const;
    // As fractions of the viewport; an axis of no pixels answers 0.
    const SbVec2f& getNormalizedPosition(const SbViewportRegion& region) const;

    void setShiftDown(SbBool flag) { shiftDown = flag; }
    SbBool wasShiftDown() const { return shiftDown; }
    void setCtrlDown(SbBool flag) { ctrlDown = flag; }
    SbBool wasCtrlDown() const { return ctrlDown; }
    void setAltDown(SbBool flag) { altDown = flag; }
    SbBool wasAltDown() const { return altDown; }

private:
    static inline SoType classTypeId = SoType::badType();

    SbTime timeOfEvent = SbTime::zero();
    SbBool shiftDown = FALSE;
    SbBool ctrlDown = FALSE;
    SbBool altDown = FALSE;
    SbVec2s position{short(0), short(0)};
    mutable SbVec2s viewportPos{short(0), short(0)};
    mutable SbVec2f normalizedPos{0.0f, 0.0f};
};

// The members every event class shares: its run-time type.
#define SO_EVENT_HEADER(className, parentClass, typeName)                          \
public:                                                                            \
    SoType getTypeId() const override { return classTypeId; }                      \
    static SoType getClassTypeId() { return classTypeId; }                         \
    static void initClass() {                                                      \
        classTypeId = SoType::createType(parentClass::getClassTypeId(), typeName); \
    }                                                                              \
                                                                                   \
private:                                                                           \
    static inline SoType classTypeId = SoType::badType();                          \
                                                                                   \
public:
