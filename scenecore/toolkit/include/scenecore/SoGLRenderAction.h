#pragma once
// Action that draws a scene graph through OpenGL. Registered with its
// method and element lists so that node classes can add to them; the
// drawing itself arrives with the OpenGL layer.

#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoSubAction.h>

class SoGLRenderAction : public SoAction {
    SO_ACTION_HEADER(SoGLRenderAction)
    static void initClass();

    explicit SoGLRenderAction(const SbViewportRegion& region);

    void setViewportRegion(const SbViewportRegion& region) { viewport = region; }
    const SbViewportRegion& getViewportRegion() const { return viewport; }

    // Whether nodes are to stop drawing now.
    SbBool abortNow() { return hasTerminated(); }

private:
    SbViewportRegion viewport;
};
