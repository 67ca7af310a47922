#pragma once
// The VRML97 TextureCoordinate node: the texture coordinates that indexed
// geometry reads.

#include <scenecore/SoMFVec2f.h>
#include <scenecore/ZvNode.h>

class ZvTextureCoordinate : public ZvNode {
    SO_NODE_HEADER(ZvTextureCoordinate);

public:
    static void initClass();
    ZvTextureCoordinate();

    SoMFVec2f point;

    FieldAccess getFieldAccess(const SoField* field) const override;

protected:
    ~ZvTextureCoordinate() override;
};
