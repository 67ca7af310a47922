/*
 * Declares a node that keeps its normals in one multiple-value field and overrides doAction
 * together with the render, callback and pick entry points of SoNode.
 */
#pragma once
// Normal vectors for the vertex shapes that follow.

#include <scenecore/SoMFVec3f.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoSubNode.h>

class SoNormal : public SoNode {
    SO_NODE_HEADER(SoNormal)

public:
    SoMFVec3f vector;

    SoNormal();
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    ~SoNormal() override;
};
