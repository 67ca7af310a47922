#pragma once
// The VRML97 Collision node. The authoring side detects no collisions: it
// keeps the fields and can show the proxy geometry (as lines) in place of
// or beside the children.

#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFTime.h>
#include <scenecore/ZvCullingGroup.h>
#include <scenecore/ZvSFNode.h>

class ZvCollision : public ZvCullingGroup {
    SO_NODE_HEADER(ZvCollision);

public:
    enum RenderStyle { SHOW_CHILDREN = 0, SHOW_PROXY = 1, SHOW_BOTH = 2 };

    static void initClass();
    ZvCollision();

    SoSFBool collide;
    ZvSFNode proxy;
    SoSFTime collideTime;

    void setRenderStyle(RenderStyle style);
    RenderStyle getRenderStyle() const { return renderStyle_; }

    void copyContents(const SoFieldContainer* from, SbBool copyConnections) override;
    SbBool isValid(SoNodeList& badNodes, SbStringList& messages) override;
    FieldAccess getFieldAccess(const SoField* field) const override;
    void GLRenderChild(SoGLRenderAction* action, int index) override;
    void traverseChild(SoAction* action, int index) override;
    void callbackChildren(SoCallbackAction* action) override;
    void getBoundingBoxChildren(SoGetBoundingBoxAction* action) override;
    void rayPickChildren(SoRayPickAction* action) override;
    void countChildren(ZvCountAction* action) override;
    void handleEventChildren(SoHandleEventAction* action) override;

protected:
    ~ZvCollision() override;

private:
    bool isProxyIndex(int index) const { return index == getNumChildren(); }
    // Every real child through traverseChild, so the style decides.
    void traverseByStyle(SoAction* action);

    RenderStyle renderStyle_ = SHOW_CHILDREN;
};
