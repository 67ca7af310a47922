#pragma once
// The VRML97 Cylinder: a fixed mesh of 16 side quads and two discs, scaled to
// its radius and height, with any part left out on request.

#include <playercore/YpGeometryNode.h>

#include <vector>

class YpCylinder : public YpGeometryNode {
public:
    enum { kBottom, kHeight, kRadius, kSide, kTop };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpCylinder(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    void computeBoundingBox(YpBox3f& box) override;
    YpGeometryRenderObject* build(YpRenderAction* action, uint32_t mask) override;

private:
    // Vertices for a size other than radius 1, height 2.
    std::vector<float> scaledPoints_;
};

extern "C" YpNode* createYpCylinder(YpNodeFields* block, YpNodeType* type,
                                    YpExecutionContext* scene);
