#pragma once
// What a scene manager offers the engine's code: here the clock and event
// times and the scene's Transaction Manager, with the scene-manager state
// that the scene clock and the node collector read. The Browser operations
// of a scene join these.

#include <playerbase/YpTime.h>

class YpNode;
class YpTransactionManager;

class YpExecutionContext {
public:
    virtual ~YpExecutionContext();

    // The time the scene clock has advanced to.
    virtual YpTime getCurrentTime() = 0;
    // The event time: the time stamp of the transaction being run.
    virtual YpTime getEventTime() = 0;
    // Event times never go backwards: an earlier time is ignored.
    virtual void setEventTime(const YpTime& time) = 0;
    virtual void setEventTimeToClock() = 0;
    // The media clock's time now.
    virtual YpTime getClockTime() = 0;
    virtual YpTransactionManager* getTransactionManager() = 0;

    // A redraw was asked for and the frame has not been rendered yet.
    virtual bool isFrameRequested() = 0;
    // The root of the world, null while no world is set.
    virtual YpNode* getWorldRoot() = 0;
};
