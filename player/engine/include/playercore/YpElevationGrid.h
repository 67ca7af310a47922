#pragma once
// The VRML97 ElevationGrid: a height field turned into a back-end face set of
// two triangles per cell, with a per-face index when colours or normals are
// given per face and default texture coordinates without a
// TextureCoordinate. A build mask remembers what to hand over again, so new
// heights only refresh the points. Sizes are checked in 64 bits: a grid
// whose lists would not fit is refused.

#include <playercore/YpGeometryNode.h>

#include <vector>

class YpElevationGrid : public YpGeometryNode {
public:
    enum {
        kSetHeight,
        kColor,
        kNormal,
        kTexCoord,
        kHeight,
        kCcw,
        kColorPerVertex,
        kCreaseAngle,
        kNormalPerVertex,
        kSolid,
        kXDimension,
        kXSpacing,
        kZDimension,
        kZSpacing,
    };
    // Build mask bits: what is handed to the face set at the next build.
    enum { kPoints = 1, kNormals = 2, kColors = 4, kTexCoords = 8, kEverything = 255 };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpElevationGrid(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    int eventInChanged(int fieldIndex) override;
    void computeBoundingBox(YpBox3f& box) override;
    void invalidateCache() override;
    YpGeometryRenderObject* build(YpRenderAction* action, uint32_t mask) override;
    void childChanged(uint32_t mask, YpNode* child) override;

    uint32_t getBuildMask() const { return buildMask_; }

private:
    struct Grid;
    Grid grid() const;
    // Every check of the fields against each other, each failure reported;
    // false when the grid cannot be built.
    bool check(const Grid& g);
    // Makes the lists a build needs; false when memory runs out.
    bool makeLists(const Grid& g, bool perFace);
    void freeLists();

    std::vector<float> points_;
    std::vector<float> defaultTexCoords_;
    std::vector<int32_t> triangles_;
    std::vector<int32_t> perFace_;
    uint32_t buildMask_ = kEverything;
};

extern "C" YpNode* createYpElevationGrid(YpNodeFields* block, YpNodeType* type,
                                         YpExecutionContext* scene);
