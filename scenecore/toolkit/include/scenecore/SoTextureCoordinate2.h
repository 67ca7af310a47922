/*
 * Declares a node whose single field holds 2D points, with overrides for general, rendering,
 * callback and pick actions; the protected destructor keeps outside code from deleting it
 * directly.
 */
#pragma once
// Explicit texture coordinates for the vertex shapes that follow.

#include <scenecore/SoMFVec2f.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoSubNode.h>

class SoTextureCoordinate2 : public SoNode {
    SO_NODE_HEADER(SoTextureCoordinate2)

public:
    SoMFVec2f point;

    SoTextureCoordinate2();
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    ~SoTextureCoordinate2() override;
};
