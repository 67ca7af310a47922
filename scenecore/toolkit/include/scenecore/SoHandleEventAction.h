#pragma once
// Action that delivers an input event to the nodes of a graph. Registered
// with its method and element lists so that node classes can add to them;
// events and their delivery arrive with the event layer.

#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoSubAction.h>

class SoHandleEventAction : public SoAction {
    SO_ACTION_HEADER(SoHandleEventAction)
    static void initClass();

    explicit SoHandleEventAction(const SbViewportRegion& region);

    void setViewportRegion(const SbViewportRegion& region) { viewport = region; }
    const SbViewportRegion& getViewportRegion() const { return viewport; }

private:
    SbViewportRegion viewport;
};
