#pragma once
// The VRML97 Collision node: a Group that switches the avatar's collision
// with its children on or off, may stand a simpler proxy in for them, and
// sends collideTime when the collision action reports a contact under it.
// With collision off (or a proxy in use) its children are still visited
// for the proximity sensors among them.

#include <playercore/YpCollisionAction.h>
#include <playercore/YpGroup.h>

class YpCollision : public YpGroup, public YpCollisionContact {
public:
    enum { kCollide = kNumGroupFields, kProxy, kCollideTime };
    // Content flag of a subtree that holds a ProximitySensor.
    static constexpr uint32_t kProximityFlag = 0x20;

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpCollision(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    const YpBox3f& getBoundingBox2() override;
    void computeBoundingBox2(YpBox3f& box) override;
    void pick(YpPickAction* action) override;
    void collide(YpCollisionAction* action) override;

    YpNode* getContactNode() override { return this; }
    void sendCollideTime(const YpTime& t) override;

private:
    YpNode* proxy() const;
};

extern "C" YpNode* createYpCollision(YpNodeFields* block, YpNodeType* type,
                                     YpExecutionContext* scene);
