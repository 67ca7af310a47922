#pragma once
// The VRML97 Cone: a fixed mesh of 16 side triangles and a bottom disc, scaled
// to its radius and height, with either part left out on request.

#include <playercore/YpGeometryNode.h>

#include <vector>

class YpCone : public YpGeometryNode {
public:
    enum { kBottomRadius, kHeight, kSide, kBottom };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpCone(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    void computeBoundingBox(YpBox3f& box) override;
    YpGeometryRenderObject* build(YpRenderAction* action, uint32_t mask) override;

private:
    // Vertices and normals for a size other than radius 1, height 2.
    std::vector<float> scaledPoints_;
    std::vector<float> scaledNormals_;
};

extern "C" YpNode* createYpCone(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
