/*
 * Stands in for a collision traversal by logging each request as text and giving preset answers.
 * Tests steer it through its public state and then read calls, testedBoxes and the stack of
 * enclosing collision nodes.
 */
#include "RecordingCollision.h"

#include <algorithm>
#include <cstdio>

bool RecordingCollision::testBoundingBox(const YpBox3f& box) {
    // The box is only recorded; the answer is whatever boxesTouch holds.
    testedBoxes.push_back(box);
    return boxesTouch;
}

const KqrMatrix& RecordingCollision::getInverseMatrix() {
    // Recomputed on every call into one member, so a reference from an earlier call shows the new
    // value.
    inverse_ = matrices.back().inverse();
    return inverse_;
}

void RecordingCollision::setCollecting(bool on) {
    collecting = on;
    calls.push_back(std::string("collecting ") + (on ? "1" : "0"));
}

bool RecordingCollision::collideSphere(float radius) {
    char line[96];
    std::snprintf(line, sizeof line, "sphere %g collecting %d under %zu", radius,
                  collecting ? 1 : 0, enclosing.size());
    calls.push_back(line);
    // Never reports a hit.
    return false;
}

void RecordingCollision::pushCollisionNode(YpCollisionContact* node) {
    enclosing.push_back(node);
    calls.push_back("push collision");
}

void RecordingCollision::popCollisionNode() {
    // A pop without a push is still logged but leaves the empty stack alone.
    if (!enclosing.empty()) enclosing.pop_back();
    calls.push_back("pop collision");
}

void RecordingCollision::setProximityEnabled(bool on) {
    proximityEnabled = on;
    calls.push_back(std::string("proximity ") + (on ? "1" : "0"));
}

bool RecordingCollision::isProximityTracked(YpProximityTarget* sensor) {
    return std::find(tracked.begin(), tracked.end(), sensor) != tracked.end();
}

void RecordingCollision::trackProximitySensor(YpProximityTarget* sensor) {
    tracked.push_back(sensor);
    calls.push_back("track");
}
