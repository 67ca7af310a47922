#pragma once
// The VRML97 Transform: a Group that places its children in a local
// coordinate system through one cached matrix, applied in every traversal
// (render, flagged passes, pick, pointer, collision, boxes and the
// accumulation of world transforms).

#include <playercore/YpGroup.h>

#include <portmath/KqrMatrix.h>

class YpTransform : public YpGroup {
public:
    enum { kCenter = kNumGroupFields, kRotation, kScale, kScaleOrientation, kTranslation };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpTransform(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    void render(YpRenderAction* action) override;
    int eventInChanged(int fieldIndex) override;
    void traverseFlagged(YpRenderAction* action, uint32_t mask) override;
    void pick(YpPickAction* action) override;
    void processPointer(YpPointerAction* action) override;
    void collide(YpCollisionAction* action) override;
    int accumulateTransform(KqrMatrix* matrix) override;

    // The local matrix, recomputed from the fields when they changed.
    const KqrMatrix& getMatrix();
    // All three scale components are 0: render, pick and collision skip the
    // subtree.
    bool isDegenerate();

protected:
    // The children's boxes moved into the parent's space.
    void computeChildBoxes(YpBox3f& box, bool second) override;

private:
    void updateMatrix();

    KqrMatrix matrix_;
    bool matrixValid_ = false;
    bool degenerate_ = false;
    bool transformChanged_ = true;
};

extern "C" YpNode* createYpTransform(YpNodeFields* block, YpNodeType* type,
                                     YpExecutionContext* scene);
