#pragma once
// A collision action for node tests: keeps a real matrix stack, answers the
// box test as told, and records the switches, the Collision nodes pushed
// and the ProximitySensors that register.

#include <playercore/YpCollisionAction.h>

#include <portmath/KqrMatrix.h>

#include <string>
#include <vector>

class RecordingCollision : public YpCollisionAction {
public:
    bool testBoundingBox(const YpBox3f& box) override;
    void pushMatrix(const KqrMatrix& m) override { matrices.push_back(m * matrices.back()); }
    void popMatrix() override { matrices.pop_back(); }
    const KqrMatrix& getInverseMatrix() override;
    bool isCollecting() override { return collecting; }
    void setCollecting(bool on) override;
    int collideGeometry(TeskObject*) override { return 0; }
    bool collideSphere(float radius) override;
    void pushCollisionNode(YpCollisionContact* node) override;
    void popCollisionNode() override;
    bool isProximityEnabled() override { return proximityEnabled; }
    void setProximityEnabled(bool on) override;
    KqrVec3f getSegmentStart() override { return segmentStart; }
    KqrVec3f getSegmentEnd() override { return segmentEnd; }
    bool isProximityTracked(YpProximityTarget* sensor) override;
    void trackProximitySensor(YpProximityTarget* sensor) override;

    // The box test's answer; every tested box is kept.
    bool boxesTouch = true;
    std::vector<YpBox3f> testedBoxes;
    bool collecting = true;
    bool proximityEnabled = true;
    KqrVec3f segmentStart, segmentEnd;
    std::vector<KqrMatrix> matrices{KqrMatrix()};
    std::vector<YpCollisionContact*> enclosing;
    std::vector<YpProximityTarget*> tracked;
    // "collecting 0", "proximity 1", "push collision", "pop collision",
    // "sphere 0.5 collecting 1 under 2", "track".
    std::vector<std::string> calls;

private:
    KqrMatrix inverse_;
};
