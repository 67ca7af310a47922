#pragma once
// The VRML97 TextureCoordinate: the texture coordinates IndexedFaceSet and
// ElevationGrid hand to the back-end.

#include <playercore/YpDataArrayNode.h>

class YpNodeClass;

class YpTextureCoordinate : public YpDataArrayNode {
public:
    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpTextureCoordinate(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
};

extern "C" YpNode* createYpTextureCoordinate(YpNodeFields* block, YpNodeType* type,
                                             YpExecutionContext* scene);
