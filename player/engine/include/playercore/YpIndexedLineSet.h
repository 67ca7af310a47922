#pragma once
// The VRML97 IndexedLineSet: hands its Coordinate and Color and its two index
// lists to a back-end line set, which splits coordIndex into polylines and
// checks the indices itself. Every build hands everything over again; the
// record keeps the list and the points for line picking.

#include <playercore/YpGeometryNode.h>

class YpIndexedLineSet : public YpGeometryNode {
public:
    enum {
        kSetColorIndex,
        kSetCoordIndex,
        kColor,
        kCoord,
        kColorIndex,
        kColorPerVertex,
        kCoordIndex
    };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpIndexedLineSet(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    int eventInChanged(int fieldIndex) override;
    void computeBoundingBox(YpBox3f& box) override;
    // Lines take no part in collision.
    void computeBoundingBox2(YpBox3f&) override {}
    const YpBox3f& getBoundingBox2() override { return YpNode::getBoundingBox(); }
    void invalidateCache() override;
    YpGeometryRenderObject* build(YpRenderAction* action, uint32_t mask) override;
};

extern "C" YpNode* createYpIndexedLineSet(YpNodeFields* block, YpNodeType* type,
                                          YpExecutionContext* scene);
