/*
 * A node with a list of points and its own handler for rendering, callback, bounding box and pick
 * traversals.
 */
#pragma once
// Three-dimensional coordinates for the vertex shapes that follow.

#include <scenecore/SoMFVec3f.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoSubNode.h>

class SoCoordinate3 : public SoNode {
    SO_NODE_HEADER(SoCoordinate3)

public:
    SoMFVec3f point;

    SoCoordinate3();
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    // Protected, so code outside the class hierarchy can neither delete a node directly nor
    // declare one on the stack.
    ~SoCoordinate3() override;
};
