/*
 * Carries a field of 2D points and overrides separate entry points for rendering, callback,
 * bounding-box and pick traversal.
 */
#pragma once
// Two-dimensional coordinates of the profiles that follow.

#include <scenecore/SoMFVec2f.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoSubNode.h>

class SoProfileCoordinate2 : public SoNode {
    SO_NODE_HEADER(SoProfileCoordinate2)

public:
    SoMFVec2f point;

    SoProfileCoordinate2();
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    // Protected, so outside code can neither delete a node directly nor declare one as a local
    // variable.
    ~SoProfileCoordinate2() override;
};
