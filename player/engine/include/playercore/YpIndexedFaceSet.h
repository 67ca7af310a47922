#pragma once
// The VRML97 IndexedFaceSet: hands its data nodes and index lists to a
// back-end face set, which triangulates and shades them. The node checks
// the lists against the data when they change, reports each inconsistency,
// withholds a part that failed and draws nothing while coordIndex is empty
// or names a point that does not exist. Only changed parts are handed over
// again.

#include <playercore/YpGeometryNode.h>

class YpColor;
class YpCoordinate;
class YpNormal;
class YpTextureCoordinate;

class YpIndexedFaceSet : public YpGeometryNode {
public:
    enum {
        kSetColorIndex,
        kSetCoordIndex,
        kSetNormalIndex,
        kSetTexCoordIndex,
        kColor,
        kCoord,
        kNormal,
        kTexCoord,
        kCcw,
        kColorIndex,
        kColorPerVertex,
        kConvex,
        kCoordIndex,
        kCreaseAngle,
        kNormalIndex,
        kNormalPerVertex,
        kSolid,
        kTexCoordIndex,
    };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpIndexedFaceSet(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    int eventInChanged(int fieldIndex) override;
    void computeBoundingBox(YpBox3f& box) override;
    void invalidateCache() override;
    YpGeometryRenderObject* build(YpRenderAction* action, uint32_t mask) override;
    void childChanged(uint32_t mask, YpNode* child) override;

    // Parts that failed their checks (colour 0x08, coordinates 0x10, texture
    // coordinates 0x20, normals 0x40).
    uint32_t getInvalidParts() const { return invalidParts_; }

private:
    struct Children;
    struct IndexList;
    Children children() const;
    IndexList indexList(int k) const;
    // Checks the parts the pending changes touch; false when nothing can be
    // drawn.
    bool validate();
    bool checkCoordinates(const IndexList& coordIndex, int points, int& faces);
    // Hands the face set the parts that changed since they were last given.
    void upload(class TeskFaceSet* faces, YpRenderAction* action, const Children& c);

    uint32_t pendingValidation_ = kAllChanged;
    uint32_t invalidParts_ = kAllChanged;
    uint32_t pendingUpload_ = kAllChanged;
};

extern "C" YpNode* createYpIndexedFaceSet(YpNodeFields* block, YpNodeType* type,
                                          YpExecutionContext* scene);
