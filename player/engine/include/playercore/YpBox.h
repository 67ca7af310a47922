#pragma once
// The VRML97 Box: a fixed mesh of six faces, scaled to its size. All its
// fields are fixed at load, so the scaled corners are made once.

#include <playercore/YpGeometryNode.h>

#include <vector>

class YpBox : public YpGeometryNode {
public:
    enum { kSize };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpBox(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    void computeBoundingBox(YpBox3f& box) override;
    YpGeometryRenderObject* build(YpRenderAction* action, uint32_t mask) override;

private:
    // Corners for a size other than 2 2 2, made on first use.
    std::vector<float> scaled_;
};

extern "C" YpNode* createYpBox(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
