#pragma once
// The VRML97 Normal: the normals IndexedFaceSet and ElevationGrid hand to the
// back-end.

#include <playercore/YpDataArrayNode.h>

class YpNodeClass;

class YpNormal : public YpDataArrayNode {
public:
    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpNormal(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
};

extern "C" YpNode* createYpNormal(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
