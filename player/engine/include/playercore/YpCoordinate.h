#pragma once
// The VRML97 Coordinate: the points of the indexed geometry nodes and PointSet.

#include <playercore/YpDataArrayNode.h>

class YpNodeClass;

class YpCoordinate : public YpDataArrayNode {
public:
    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpCoordinate(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
};

extern "C" YpNode* createYpCoordinate(YpNodeFields* block, YpNodeType* type,
                                      YpExecutionContext* scene);
