#pragma once
// The VRML97 DirectionalLight: a light at infinity that lights its
// siblings and their descendants. The grouping nodes render it before its
// siblings, and it lights also when it stands off the rendered path.

#include <scenecore/SoSFVec3f.h>
#include <scenecore/ZvLight.h>

class ZvDirectionalLight : public ZvLight {
    SO_NODE_HEADER(ZvDirectionalLight);

public:
    static void initClass();
    ZvDirectionalLight();

    SoSFVec3f direction;

    FieldAccess getFieldAccess(const SoField* field) const override;
    void GLRenderChildren(SoGLRenderAction* action) override;
    void GLRenderOffPath(SoGLRenderAction* action) override;

protected:
    ~ZvDirectionalLight() override;
};
