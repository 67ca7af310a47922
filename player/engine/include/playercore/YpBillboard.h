#pragma once
// The VRML97 Billboard: a Group whose children are turned, in every
// traversal, so that their +Z axis faces the viewer of that traversal,
// about axisOfRotation or (axis 0 0 0) freely and upright on the screen.
// Its render box holds the children in every orientation.

#include <playercore/YpGroup.h>

#include <portmath/KqrRotation.h>
#include <portmath/KqrVec3f.h>

class YpBillboard : public YpGroup {
public:
    enum { kAxisOfRotation = kNumGroupFields };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpBillboard(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    void initialize(YpExecutionContext* scene) override;
    int eventInChanged(int fieldIndex) override;
    void render(YpRenderAction* action) override;
    void traverseFlagged(YpRenderAction* action, uint32_t mask) override;
    void pick(YpPickAction* action) override;
    void processPointer(YpPointerAction* action) override;
    void collide(YpCollisionAction* action) override;
    int accumulateTransform(KqrMatrix* matrix) override;
    void computeBoundingBox(YpBox3f& box) override;
    const YpBox3f& getBoundingBox() override;

    // The rotation for a viewer at eye with up direction (world
    // coordinates), the node's local-to-world transformation given by its
    // inverse; it becomes the last rotation. When the viewer looks along the
    // axis the last rotation stays.
    const KqrRotation& computeRotation(const KqrVec3f& eye, const KqrVec3f& up,
                                       const KqrMatrix& worldToLocal);
    const KqrRotation& getLastRotation() const { return last_; }

private:
    void readAxis();
    // The rotation for a camera (its position and up), as a matrix.
    KqrMatrix rotationFor(const class YpCamera* camera, const KqrMatrix& worldToLocal);

    KqrRotation last_;
    KqrVec3f axis_{0, 1, 0};
    KqrVec3f viewerUp_{0, 1, 0};
};

extern "C" YpNode* createYpBillboard(YpNodeFields* block, YpNodeType* type,
                                     YpExecutionContext* scene);
