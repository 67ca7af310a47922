#pragma once
// The VRML97 Normal node: the normals that indexed geometry reads.

#include <scenecore/SoMFVec3f.h>
#include <scenecore/ZvNode.h>

class ZvNormal : public ZvNode {
    SO_NODE_HEADER(ZvNormal);

public:
    static void initClass();
    ZvNormal();

    SoMFVec3f vector;

    FieldAccess getFieldAccess(const SoField* field) const override;

protected:
    ~ZvNormal() override;
};
