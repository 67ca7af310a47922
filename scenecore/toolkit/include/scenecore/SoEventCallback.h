#pragma once
// Calls application functions for events of chosen types while events are
// delivered, optionally only when the pick under the cursor runs through a
// given path. The functions may read the event and the pick, mark the event
// handled and grab later events.

#include <vector>

#include <scenecore/SoNode.h>
#include <scenecore/SoSubNode.h>

class SoEvent;
class SoEventCallback;
class SoPath;
class SoPickedPoint;

using SoEventCallbackCB = void(void* userData, SoEventCallback* node);

class SoEventCallback : public SoNode {
    SO_NODE_HEADER(SoEventCallback)

public:
    SoEventCallback();
    static void initClass();

    // Called for events of the type or a type derived from it; the same
    // triple may be added twice and is then called twice.
    void addEventCallback(SoType eventType, SoEventCallbackCB* function, void* userData = nullptr);
    // Removes every entry with the same triple.
    void removeEventCallback(SoType eventType, SoEventCallbackCB* function,
                             void* userData = nullptr);

    // The node keeps its own copy of the path; null: every event counts.
    void setPath(SoPath* path);
    const SoPath* getPath() const { return path_; }

    // Outside event delivery these answer null or FALSE and do nothing.
    SoHandleEventAction* getAction() const { return action_; }
    const SoEvent* getEvent() const;
    const SoPickedPoint* getPickedPoint() const;
    void setHandled();
    SbBool isHandled() const;
    void grabEvents();
    void releaseEvents();

    void handleEvent(SoHandleEventAction* action) override;

protected:
    ~SoEventCallback() override;

private:
    struct Entry {
        SoType eventType;
        SoEventCallbackCB* function;
        void* userData;
    };

    SoPath* path_ = nullptr;
    std::vector<Entry> entries_;
    SoHandleEventAction* action_ = nullptr;
};
