#pragma once
// The VRML97 TextureTransform: the matrix that maps texture coordinates,
// rebuilt from its fields when one changed. The appearance state hands it to
// the render action.

#include <playercore/YpNode.h>

#include <portmath/KqrMatrix.h>

class YpNodeClass;

class YpTextureTransform : public YpNode {
public:
    enum { kCenter, kRotation, kScale, kTranslation };
    // Holders hear a texture transform change.
    static constexpr uint32_t kTransformChanged = 4;

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpTextureTransform(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    int eventInChanged(int fieldIndex) override;

    // The VRML97 texture transform for row vectors: a coordinate is
    // translated, moved by the centre, rotated, scaled and moved back.
    const KqrMatrix& getMatrix();

private:
    KqrMatrix matrix_;
    bool matrixValid_ = false;
};

extern "C" YpNode* createYpTextureTransform(YpNodeFields* block, YpNodeType* type,
                                            YpExecutionContext* scene);
