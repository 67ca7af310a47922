#pragma once
// The VRML97 PointSet: hands the arrays of its Coordinate and Color to a
// back-end point set, keeps the points for point picking and takes no part
// in collision.

#include <playercore/YpGeometryNode.h>

class YpPointSet : public YpGeometryNode {
public:
    enum { kColor, kCoord };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpPointSet(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    int eventInChanged(int fieldIndex) override;
    void computeBoundingBox(YpBox3f& box) override;
    void computeBoundingBox2(YpBox3f&) override {}
    const YpBox3f& getBoundingBox2() override { return YpNode::getBoundingBox(); }
    void invalidateCache() override;
    YpGeometryRenderObject* build(YpRenderAction* action, uint32_t mask) override;
};

extern "C" YpNode* createYpPointSet(YpNodeFields* block, YpNodeType* type,
                                    YpExecutionContext* scene);
