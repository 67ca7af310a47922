#pragma once
// The VRML97 Sphere: a fixed unit mesh of 200 triangles (an octahedron with
// every edge in five, pushed onto the sphere) scaled by the radius, with the
// VRML97 texture mapping; it collides as an exact sphere.

#include <playercore/YpGeometryNode.h>

#include <vector>

class YpSphere : public YpGeometryNode {
public:
    enum { kRadius };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpSphere(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    void computeBoundingBox(YpBox3f& box) override;
    YpGeometryRenderObject* build(YpRenderAction* action, uint32_t mask) override;
    int getCollisionMode() override { return kCollideExact; }
    void collide(YpCollisionAction* action) override;

private:
    // The unit mesh times the radius when it is not 1, made on first use.
    std::vector<float> scaledPoints_;
};

extern "C" YpNode* createYpSphere(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
