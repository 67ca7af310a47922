/*
 * Finds the nearest hit along a ray while a scene is traversed. A stack holds the ray in the
 * coordinates of each transform level, and hits are compared by nearest_, a fraction of the ray's
 * length that means the same on all levels. A pick begins with setRay() or setRayForNavigation(),
 * continues with matrix and path pushes, hit tests and setHit(), and closes with endPick().
 * Results have to be read before that last call.
 */
#include <playercore/YpRayPickAction.h>

#include "render/RenderLog.h"

#include <playercore/YpCamera.h>
#include <playercore/YpNode.h>
#include <playercore/YpRenderAction.h>

#include <renderutil/TeskFactory.h>
#include <renderutil/TeskPickRay.h>

#include <algorithm>
#include <cmath>

namespace {
// Below this the ray and a segment count as parallel.
constexpr float kParallel = 1e-12f;

// getMatrix() returns a reference, so its fallback must outlive the call; a local matrix would
// dangle.
const KqrMatrix& identityMatrix() {
    static const KqrMatrix identity;
    return identity;
}
}  // namespace

YpRayPickAction::YpRayPickAction(YpRenderAction* renderAction) : renderAction_(renderAction) {}

YpRayPickAction::~YpRayPickAction() {
    clearHitNode();
    releasePickObject();
}

void YpRayPickAction::releasePickObject() {
    if (pickObject_) pickObject_->release();
    pickObject_ = nullptr;
    // Triangle attributes come from the pick object, so a hit cannot outlast it. pickGeometry()
    // creates a new one when next needed.
    hit_ = false;
}

void YpRayPickAction::clearHitNode() {
    if (hitNode_) hitNode_->unref();
    hitNode_ = nullptr;
}

// ---- starting and ending

void YpRayPickAction::setDirection(Ray& ray) {
    const KqrVec3f d = ray.end - ray.start;
    ray.length = d.length();
    // A ray of no length gets a zero direction instead of a division by zero. The hit tests check
    // the length and report nothing for it.
    ray.direction = ray.length > 0 ? d * (1 / ray.length) : KqrVec3f(0, 0, 0);
}

// A new pick starts from one level, whatever an earlier one left.
void YpRayPickAction::startRay(const KqrVec3f& start, const KqrVec3f& end,
                               YpRenderAction* renderAction) {
    // A null argument keeps the render action from before.
    if (renderAction) renderAction_ = renderAction;
    if (rays_.empty()) rays_.emplace_back();
    top_ = 0;
    Ray& ray = rays_[0];
    ray.start = start;
    ray.end = end;
    ray.matrix = KqrMatrix();
    setDirection(ray);
    // 1 stands for the far end of the ray, so a hit has to lie closer than that to count.
    nearest_ = 1.0f;
    pending_ = false;
    hitMatrix_ = KqrMatrix();
    clearHitNode();
    path_.clear();
    hitPath_.clear();
    hit_ = false;
    geometryHit_ = false;
    attributesFetched_ = false;
    hitNormal_.setValue(0, 0, 1);
    hitTexCoord_[0] = hitTexCoord_[1] = 0;
    // -2 means the sensor entry has not been looked for yet, -1 that there is none.
    sensorEntry_ = -2;
}

void YpRayPickAction::setRay(const KqrVec3f& start, const KqrVec3f& end,
                             YpRenderAction* renderAction) {
    mode_ = kPickRender;
    startRay(start, end, renderAction);
    if (pickObject_) pickObject_->clear();
    // Comes after startRay(), which may replace the render action that supplies the window size
    // and camera.
    computeTolerance();
}

void YpRayPickAction::setRayForNavigation(const KqrVec3f& start, const KqrVec3f& end,
                                          YpRenderAction* renderAction) {
    mode_ = kPickNavigation;
    startRay(start, end, renderAction);
}

// Points and lines count within about five pixels of the ray on screen.
void YpRayPickAction::computeTolerance() {
    const int w = renderAction_ ? renderAction_->getWindowWidth() : 0;
    const int h = renderAction_ ? renderAction_->getWindowHeight() : 0;
    YpCamera* camera = getCamera();
    if ((w <= 0 && h <= 0) || !camera) {
        // With zero tolerance, points and lines count only if the ray meets them exactly.
        tolerance_ = 0;
        return;
    }
    const int n = std::max(w, h);
    const float angle = w > h ? camera->getHorizontalHalfAngle() : camera->getVerticalHalfAngle();
    // The cap at 1 keeps a window smaller than five pixels from widening the tolerance beyond the
    // half angle.
    const float k = n >= 5 ? 5.0f / float(n) : 1.0f;
    const float t = std::tan(angle) * k;
    // Stored squared, so withinTolerance() needs no square roots. A half angle of 45 degrees and
    // 1000 pixels give 0.005, stored as 0.000025.
    tolerance_ = t * t;
}

void YpRayPickAction::endPick() {
    // Must precede the pop, or the matrix of a hit on this level would be lost.
    savePendingMatrix();
    if (top_ >= 0) --top_;
    hit_ = false;
    geometryHit_ = false;
    clearHitNode();
    path_.clear();
    hitPath_.clear();
    sensorEntry_ = -1;
}

// ---- traversal

void YpRayPickAction::savePendingMatrix() {
    // A hit only sets pending_; its matrix is copied here, once, when the level is about to change
    // or the matrix is asked for. Several ever nearer hits on one level thus cost a single copy.
    if (!pending_ || top_ < 0) return;
    hitMatrix_ = top().matrix;
    pending_ = false;
}

void YpRayPickAction::pushMatrix(const KqrMatrix& m) {
    savePendingMatrix();
    if (top_ < 0) return;
    // The stack grows before the two references below are taken, since growing can move its
    // elements. Popped levels are kept for reuse.
    if (size_t(top_ + 1) >= rays_.size()) rays_.emplace_back();
    const Ray& current = rays_[size_t(top_)];
    Ray& next = rays_[size_t(top_ + 1)];
    // The ray is brought into the child's coordinates, so shapes need no transform. Fractions
    // survive this: under a scale of 2 a ray of length 10 becomes 5, and a local distance of 3 is
    // 0.6 on both levels.
    const KqrMatrix inverse = m.inverse();
    inverse.multVecMatrix(current.start, next.start);
    inverse.multVecMatrix(current.end, next.end);
    // The child's matrix stands on the left because points are row vectors: local first, then the
    // parents.
    next.matrix = m * current.matrix;
    setDirection(next);
    ++top_;
}

void YpRayPickAction::popMatrixFast() {
    savePendingMatrix();
    // Level 0 is never popped here; only endPick() takes it away.
    if (top_ > 0) --top_;
}

void YpRayPickAction::pushPath(YpNode* node, int childIndex) {
    path_.push_back(PathEntry{node, childIndex});
}

void YpRayPickAction::popPath() {
    if (!path_.empty()) path_.pop_back();
}

YpCamera* YpRayPickAction::getCamera() {
    return renderAction_ ? renderAction_->getCamera() : nullptr;
}

const KqrMatrix& YpRayPickAction::getMatrix() {
    return top_ >= 0 ? top().matrix : identityMatrix();
}

// The allowed gap grows with the distance from the ray's start, like a cone. At distance 100 a
// tolerance_ of 0.000025 allows a squared gap of 0.25, a gap of 0.5. The caller makes sure that a
// level exists.
bool YpRayPickAction::withinTolerance(const KqrVec3f& rayPoint,
                                      const KqrVec3f& elementPoint) const {
    const Ray& ray = rays_[size_t(top_)];
    const KqrVec3f gap = rayPoint - elementPoint;
    const KqrVec3f along = rayPoint - ray.start;
    return gap.dot(gap) <= along.dot(along) * tolerance_;
}

// Returns the fraction along the ray, or -1 for a miss. A point whose projection is 4 along a ray
// of length 10 gives 0.4 if it is close enough.
float YpRayPickAction::closestToPoint(const KqrVec3f& p) const {
    const Ray& ray = rays_[size_t(top_)];
    if (!(ray.length > 0)) return -1;
    const float t = std::clamp((p - ray.start).dot(ray.direction), 0.0f, ray.length);
    const KqrVec3f rayPoint = ray.start + ray.direction * t;
    return withinTolerance(rayPoint, p) ? t / ray.length : -1;
}

// Same return value as closestToPoint(); the point found on the segment goes to at, which is left
// alone when the two are too far apart or parallel.
float YpRayPickAction::closestToSegment(const KqrVec3f& p1, const KqrVec3f& p2,
                                        KqrVec3f* at) const {
    const Ray& ray = rays_[size_t(top_)];
    if (!(ray.length > 0)) return -1;
    const KqrVec3f segment = p2 - p1;
    const float l = segment.length();
    if (!(l > 0)) {
        *at = p1;
        return closestToPoint(p1);
    }
    const KqrVec3f u = segment * (1 / l);
    const KqrVec3f w0 = ray.start - p1;
    const float b = ray.direction.dot(u), d = ray.direction.dot(w0), e = u.dot(w0);
    // The squared sine of the angle between the two lines. It is divided by below, so nearly
    // parallel lines are turned away first.
    const float det = 1 - b * b;
    if (det <= kParallel) return -1;
    // Distance along the ray where the two infinite lines come closest. For a ray from the origin
    // along x and a segment from (3,-1,0) to (3,1,0), b = 0, d = -3 and e = 1, so m = 3 and s = 1,
    // the middle of the segment.
    const float m = (b * e - d) / det;
    // The point of the segment nearest to q.
    auto nearestOnSegment = [&](const KqrVec3f& q) {
        return p1 + u * std::clamp((q - p1).dot(u), 0.0f, l);
    };
    KqrVec3f rayPoint, segmentPoint;
    // Closest before the start or beyond the end: the ray is held at that end and the segment's
    // nearest point is found again for it.
    if (m < 0) {
        rayPoint = ray.start;
        segmentPoint = nearestOnSegment(rayPoint);
    } else if (m > ray.length) {
        rayPoint = ray.end;
        segmentPoint = nearestOnSegment(rayPoint);
    } else {
        rayPoint = ray.start + ray.direction * m;
        const float s = (e - b * d) / det;
        segmentPoint = s > 0 && s < l ? p1 + u * s : s >= l ? p2 : p1;
    }
    if (!withinTolerance(rayPoint, segmentPoint)) return -1;
    *at = segmentPoint;
    return (rayPoint - ray.start).length() / ray.length;
}

// A quick test that lets a caller skip a whole subtree. It records no hit and leaves nearest_
// alone.
int YpRayPickAction::pickBoundingBox(const YpBox3f& box) {
    if (box.isEmpty() || top_ < 0) return 0;
    const Ray& ray = top();
    const KqrVec3f lo(box.min), hi(box.max);
    int flat = 0;
    bool flatAlongRay = false;
    for (int a = 0; a < 3; ++a) {
        if (lo[a] != hi[a]) continue;
        ++flat;
        if (ray.direction[a] == 0) flatAlongRay = true;
    }
    // A point, a segment, or a plane the ray runs along.
    if (flat == 3) {
        const float f = closestToPoint(lo);
        return f >= 0 && f < nearest_ ? 1 : 0;
    }
    if (flat == 2 || (flat == 1 && flatAlongRay)) {
        KqrVec3f at;
        const float f = closestToSegment(lo, hi, &at);
        return f >= 0 && f < nearest_ ? 1 : 0;
    }
    // Slab method: the candidate plane of each axis the start lies outside.
    float candidate[3] = {0, 0, 0};
    bool middle[3] = {false, false, false};
    for (int a = 0; a < 3; ++a) {
        if (ray.start[a] < lo[a])
            candidate[a] = lo[a];
        else if (ray.start[a] > hi[a])
            candidate[a] = hi[a];
        else
            middle[a] = true;
    }
    if (middle[0] && middle[1] && middle[2]) return 1;  // the ray starts inside
    int axis = 0;
    // -1 stays for an axis whose slab already holds the start or to which the ray runs parallel,
    // so such an axis loses to a real crossing.
    float t[3] = {-1, -1, -1};
    for (int a = 0; a < 3; ++a)
        if (!middle[a] && ray.direction[a] != 0)
            t[a] = (candidate[a] - ray.start[a]) / ray.direction[a];
    // The ray is in the box only once it has entered all slabs, so the farthest plane counts. For
    // a box from 0 to 2, start (-4,-2,1) and direction (0.8,0.6,0), x gives 5 and y about 3.33; at
    // 5 the ray is at y = 1, z = 1, a hit.
    for (int a = 1; a < 3; ++a)
        if (t[a] > t[axis]) axis = a;
    // Also rejects boxes behind the nearest hit so far: with length 10 and nearest_ 0.4, anything
    // beyond 4 is skipped.
    if (t[axis] < 0 || t[axis] > ray.length * nearest_) return 0;
    for (int a = 0; a < 3; ++a) {
        if (a == axis) continue;
        const float v = ray.start[a] + t[axis] * ray.direction[a];
        if (v < lo[a] || v > hi[a]) return 0;
    }
    return 1;
}

int YpRayPickAction::pickGeometry(TeskObject* faceSet) {
    TeskFactory* factory = renderAction_ ? renderAction_->getFactory() : nullptr;
    if (!pickObject_ && factory)
        pickObject_ = static_cast<TeskPickRay*>(factory->create(TESK_PICK_RAY));
    if (!pickObject_) {
        renderWarning(0x80000651, "Internal error picking geometry");
        return 0;
    }
    auto* target = dynamic_cast<TeskPickable*>(faceSet);
    // Face sets without pick support count as a miss, and a zero length would break the division
    // below.
    if (!target || top_ < 0 || !(top().length > 0)) return 0;
    const Ray& ray = top();
    // Goes in as the limit and comes back as the hit distance. With length 10 and nearest_ 0.5 the
    // limit is 5; a hit at 3 makes nearest_ 0.3.
    float distance = ray.length * nearest_;
    if (!pickObject_->pick(target, ray.start.getValue(), ray.direction.getValue(), &distance))
        return 0;
    nearest_ = distance / ray.length;
    hitPoint_ = ray.start + ray.direction * distance;
    hit_ = pending_ = true;
    geometryHit_ = true;
    // Attributes cached for a farther hit no longer apply, so the next request has to fetch them
    // again.
    attributesFetched_ = false;
    return 1;
}

int YpRayPickAction::intersectSegment(const float p1[3], const float p2[3]) {
    if (top_ < 0) return 0;
    KqrVec3f at;
    const float f = closestToSegment(KqrVec3f(p1), KqrVec3f(p2), &at);
    // An equal fraction is refused too, so of two hits at the same distance the first one stays.
    if (f < 0 || f >= nearest_) return 0;
    nearest_ = f;
    // The hit point lies on the segment, not on the ray, which may pass a little beside it.
    hitPoint_ = at;
    hit_ = pending_ = true;
    geometryHit_ = false;
    return 1;
}

int YpRayPickAction::intersectPoint(const float p[3]) {
    if (top_ < 0) return 0;
    const float f = closestToPoint(KqrVec3f(p));
    if (f < 0 || f >= nearest_) return 0;
    nearest_ = f;
    hitPoint_ = KqrVec3f(p);
    hit_ = pending_ = true;
    geometryHit_ = false;
    return 1;
}

void YpRayPickAction::setHit(int part, int detail, YpNode* node) {
    // Referenced before the old node is released: if both are the same node, the other order could
    // destroy it.
    if (node) node->ref();
    clearHitNode();
    hitNode_ = node;
    hitPart_ = part;
    hitDetail_ = detail;
    // Copied because the traversal keeps popping path_ after the hit.
    hitPath_ = path_;
    if (node && (hitPath_.empty() || hitPath_.back().node != node))
        hitPath_.push_back(PathEntry{node, 0});
    sensorEntry_ = -2;
}

// ---- results

const KqrMatrix& YpRayPickAction::getHitMatrix() {
    savePendingMatrix();
    return hitMatrix_;
}

KqrVec3f YpRayPickAction::getHitPoint() {
    // hitPoint_ is in the coordinates of the hit's level and may be left from an earlier pick, so
    // it is used only while hit_ is set.
    if (!hit_) return KqrVec3f(0, 0, 0);
    KqrVec3f world;
    getHitMatrix().multVecMatrix(hitPoint_, world);
    return world;
}

// Normal and texture coordinate of a triangle hit, asked once.
void YpRayPickAction::fetchAttributes() {
    if (attributesFetched_) return;
    // What the face set does not give keeps the defaults.
    float texCoord[2] = {0, 0}, normal[3] = {0, 0, 1};
    // Only triangle hits have attributes; hits on points and lines leave before the pick object is
    // asked.
    if (!hit_ || !geometryHit_ || !hitNode_ || !pickObject_ ||
        !pickObject_->getHitAttributes(texCoord, normal))
        return;
    hitTexCoord_[0] = texCoord[0];
    hitTexCoord_[1] = texCoord[1];
    hitNormal_.setValue(normal);
    attributesFetched_ = true;
}

KqrVec3f YpRayPickAction::getHitNormal() {
    fetchAttributes();
    if (!attributesFetched_) return KqrVec3f(0, 0, 1);
    // Normals go through the inverse transpose, so scaling keeps them upright.
    KqrVec3f world;
    // With x scaled by 2, the normal (1,1,0) becomes (0.5,1,0) here, which is then brought to unit
    // length.
    getHitMatrix().inverse().transpose().multDirMatrix(hitNormal_, world);
    const float length = world.length();
    return length > 0 ? world * (1 / length) : KqrVec3f(0, 0, 1);
}

void YpRayPickAction::getHitTexCoord(float texCoord[2]) {
    fetchAttributes();
    texCoord[0] = attributesFetched_ ? hitTexCoord_[0] : 0;
    texCoord[1] = attributesFetched_ ? hitTexCoord_[1] : 0;
}

int YpRayPickAction::isSensorEntry(YpNode* node, int childIndex) {
    if (sensorEntry_ == -2) {
        sensorEntry_ = -1;
        // Searched from the hit node towards the root, so the deepest entry with an enabled sensor
        // below wins. The index is kept, and later calls for the same hit only compare.
        for (int i = int(hitPath_.size()) - 1; i >= 0; --i) {
            if (hitPath_[size_t(i)].node && hitPath_[size_t(i)].node->hasEnabledSensorBelow()) {
                sensorEntry_ = i;
                break;
            }
        }
    }
    if (sensorEntry_ < 0) return 0;
    const PathEntry& e = hitPath_[size_t(sensorEntry_)];
    // The child index is compared as well, since the same node can be passed with different
    // children.
    return e.node == node && e.childIndex == childIndex ? 1 : 0;
}
