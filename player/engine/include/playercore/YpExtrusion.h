#pragma once
// The VRML97 Extrusion: a cross-section swept along a spine, scaled and
// oriented per spine point, with caps, handed to a back-end face set that
// makes the normals. The spine-aligned planes follow the VRML97 rules,
// including closed, straight and degenerate spines. An extrusion whose
// lists would not fit the back-end's 32-bit counts is refused.

#include <playercore/YpGeometryNode.h>

#include <vector>

class YpExtrusion : public YpGeometryNode {
public:
    enum {
        kSetCrossSection,
        kSetOrientation,
        kSetScale,
        kSetSpine,
        kBeginCap,
        kCcw,
        kConvex,
        kCreaseAngle,
        kCrossSection,
        kEndCap,
        kOrientation,
        kScale,
        kSolid,
        kSpine,
    };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpExtrusion(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    int eventInChanged(int fieldIndex) override;
    void computeBoundingBox(YpBox3f& box) override;
    // Always builds anew from the fields.
    YpGeometryRenderObject* build(YpRenderAction* action, uint32_t mask) override;

    // The swept mesh of the last build or box: points, side and cap indices
    // (coordIndex), texture coordinates and their index list (empty without
    // caps: coordIndex serves).
    int32_t getNumPoints() const { return pointCount_; }
    const std::vector<float>& getPoints() const { return points_; }
    const std::vector<int32_t>& getCoordIndex() const { return index_; }
    const std::vector<float>& getTexCoords() const { return texCoords_; }
    const std::vector<int32_t>& getTexCoordIndex() const { return texIndex_; }

private:
    struct Sweep;
    // Sweeps the fields into the lists; false (reported) when they would be
    // too long or memory runs out.
    bool sweep();
    // Sweeps once per change of the fields.
    bool ensureSwept();
    void sweepPoints(const Sweep& s);
    void buildIndices(const Sweep& s);

    std::vector<float> points_;
    std::vector<float> texCoords_;
    std::vector<int32_t> index_;
    std::vector<int32_t> texIndex_;
    int32_t pointCount_ = 0;
    bool swept_ = false;
    bool sweepOk_ = false;
};

extern "C" YpNode* createYpExtrusion(YpNodeFields* block, YpNodeType* type,
                                     YpExecutionContext* scene);
