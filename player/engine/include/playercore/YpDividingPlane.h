#pragma once
// A binary space partition node of the player (not in VRML97): a plane
// (vector, distance) with the lists inFront and inBack; its render draws the
// list on the viewer's side first. Worlds declare it by EXTERNPROTO with the
// engine's URN; a declaration without the four fields is refused.

#include <playercore/YpNode.h>

#include <memory>

class KqrVec3f;
class NodeListOrder;
class YpMFNode;
class YpNodeClass;

class YpDividingPlane : public YpNode {
public:
    enum { kVector, kDistance, kInFront, kInBack };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpDividingPlane(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    ~YpDividingPlane() override;

    const YpGuid& getTypeGuid() const override;
    void render(YpRenderAction* action) override;
    void computeBoundingBox(YpBox3f& box) override;
    const YpBox3f& getBoundingBox() override;
    void computeBoundingBox2(YpBox3f& box) override;
    const YpBox3f& getBoundingBox2() override;
    // Every flagged traversal enters it.
    uint32_t getContentFlags() override { return 0xFFFF; }
    void traverseFlagged(YpRenderAction* action, uint32_t mask) override;
    void pick(YpPickAction* action) override;
    void processPointer(YpPointerAction* action) override;
    void collide(YpCollisionAction* action) override;
    void setLive(int flag) override;
    void invalidateCache() override;
    void childChanged(uint32_t mask, YpNode* child) override;

    // Whether a viewer at the world point is in front of the plane.
    bool isInFront(const KqrVec3f& eye, const KqrMatrix& localToWorld) const;

private:
    const YpMFNode& list(int which) const;
    void computeBoxes(bool second);
    void renderList(YpRenderAction* action, int which);

    struct Side {
        YpBox3f renderBox;
        YpBox3f collisionBox;
    };
    Side sides_[2];
    YpBox3f renderBox_;
    YpBox3f collisionBox_;
    bool renderBoxesValid_ = false;
    bool collisionBoxesValid_ = false;
    int grab_ = -1;
    int grabList_ = -1;
    std::unique_ptr<NodeListOrder> orders_[2];
};

extern "C" YpNode* createYpDividingPlane(YpNodeFields* block, YpNodeType* type,
                                         YpExecutionContext* scene);
