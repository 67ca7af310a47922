#pragma once
// Grouping base with the two cached bounding boxes of its subtree (render
// and collision), the box tests that let picks and collision skip it and
// the view-volume cull test of its render.

#include <playercore/YpGroupingNode.h>

class YpBoundedGroup : public YpGroupingNode {
public:
    static const YpNodeClass& nodeClass();

    YpBoundedGroup(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    void computeBoundingBox(YpBox3f& box) override;
    const YpBox3f& getBoundingBox() override;
    void computeBoundingBox2(YpBox3f& box) override;
    const YpBox3f& getBoundingBox2() override;
    void pick(YpPickAction* action) override;
    void collide(YpCollisionAction* action) override;
    void childChanged(uint32_t mask, YpNode* child) override;

    // Drops both cached boxes.
    virtual int invalidateBoxes();
    // The render box against the action's view volume for the planes in
    // maskIn: 0 when it may be visible (maskOut: the planes it still
    // crosses), nonzero when wholly outside.
    int cullTest(YpRenderAction* action, int maskIn, int* maskOut);

protected:
    // Culls with the render box while planes are left to test, narrowing
    // the action's mask; false when the subtree is outside. saved receives
    // the mask to restore afterwards.
    bool beginCull(YpRenderAction* action, int& saved);
    // The boxes of the children as they are found (the Transform moves
    // them into its parent's space).
    virtual void computeChildBoxes(YpBox3f& box, bool second);

    YpBox3f renderBox_;
    YpBox3f collisionBox_;
    bool renderBoxValid_ = false;
    bool collisionBoxValid_ = false;
    int cullResult_ = 0;
};
