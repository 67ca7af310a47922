#pragma once
// Base of the bindable VRML97 nodes (Background, Fog, NavigationInfo,
// Viewpoint) and of the lights. Which node is bound is decided by the scene
// manager's caller; nothing here reacts to set_bind or sends isBound. The
// scene manager calls globalRender once per render traversal for the bound
// nodes and the global lights, with the node's local-to-world matrix.

#include <scenecore/SoSFBool.h>
#include <scenecore/ZvChildNode.h>

class SbMatrix;
class SoGLRenderAction;

class ZvBindingNode : public ZvChildNode {
    SO_NODE_ABSTRACT_HEADER(ZvBindingNode);

public:
    static void initClass();

    SoSFBool set_bind;  // eventIn
    SoSFBool isBound;   // eventOut

    FieldAccess getFieldAccess(const SoField* field) const override;
    // Draws what the node does for the whole scene; nothing by default.
    virtual void globalRender(SoGLRenderAction* action, const SbMatrix& worldMatrix);

protected:
    ZvBindingNode();
    ~ZvBindingNode() override;
};
