/*
 * Carries profile points of three floats each, with separate overrides for rendering, callback and
 * pick traversal.
 */
#pragma once
// Homogeneous two-dimensional coordinates of the profiles that follow.

#include <scenecore/SoMFVec3f.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoSubNode.h>

class SoProfileCoordinate3 : public SoNode {
    SO_NODE_HEADER(SoProfileCoordinate3)

public:
    // The third component is the divisor, so (2, 4, 2) stands for the 2D point (1, 2).
    SoMFVec3f point;

    SoProfileCoordinate3();
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    ~SoProfileCoordinate3() override;
};
