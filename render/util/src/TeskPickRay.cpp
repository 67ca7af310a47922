/*
 * Casts a ray at a pickable object and keeps the nearest triangle hit. pick sets up the origin,
 * unit direction and distance limit, then passes itself to the target; intersectTriangle narrows
 * bestDistance_ and sets hitInThisPick_, which pick reads once the target returns. setHit holds
 * references to the object and record that getHitAttributes uses later, until clear or another
 * setHit releases them.
 */
#include <renderutil/TeskPickRay.h>

#include <cmath>

TeskHitRecord::TeskHitRecord(int32_t tri, const float w[3])
    : triangle(tri), weights{w[0], w[1], w[2]} {}

// The last reference deletes the record. At a count of zero nothing happens, so a record that was
// never referenced is not freed here.
void TeskHitRecord::release() {
    if (refCount_ == 1) {
        refCount_ = 0;
        delete this;
    } else if (refCount_ > 1) {
        --refCount_;
    }
}

TeskPickRay::TeskPickRay() : TeskObject(TESK_PICK_RAY) {}

TeskPickRay::~TeskPickRay() { TeskPickRay::clear(); }

void TeskPickRay::clear() {
    hasHit_ = false;
    if (hitRecord_) hitRecord_->release();
    if (hitObject_) hitObject_->release();
    hitRecord_ = nullptr;
    hitObject_ = nullptr;
}

void TeskPickRay::setHit(TeskPickable* object, TeskHitRecord* record) {
    // The new references are taken before the old ones are dropped, so setting the same object or
    // record again can't destroy it.
    if (object) object->ref();
    if (record) record->ref();
    if (hitObject_) hitObject_->release();
    if (hitRecord_) hitRecord_->release();
    hitObject_ = object;
    hitRecord_ = record;
}

bool TeskPickRay::pick(TeskPickable* target, const float origin[3], const float direction[3],
                       float* distance) {
    if (!distance) return false;
    // distance is the search limit on entry and the hit distance on success; a miss leaves it
    // unchanged.
    limit_ = *distance;
    if (!target || !(limit_ > 0)) return false;
    double len2 = double(direction[0]) * direction[0] + double(direction[1]) * direction[1] +
                  double(direction[2]) * direction[2];
    if (len2 == 0) return false;
    for (int i = 0; i < 3; ++i) direction_[i] = direction[i];
    // With a unit direction, the ray parameter t is a true distance and can be compared with the
    // limit.
    if (len2 != 1.0) {
        double len = std::sqrt(len2);
        for (float& d : direction_) d = static_cast<float>(d / len);
    }
    for (int i = 0; i < 3; ++i) origin_[i] = origin[i];
    bestDistance_ = limit_;
    hitInThisPick_ = false;
    target->pick(this);
    if (!hitInThisPick_) return false;
    *distance = static_cast<float>(bestDistance_);
    hasHit_ = true;
    return true;
}

bool TeskPickRay::getHitAttributes(float texCoord[2], float normal[3]) {
    if (!hasHit_ || !hitObject_) return false;
    return hitObject_->getHitAttributes(texCoord, normal, hitRecord_);
}

bool TeskPickRay::intersectTriangle(const float p0[3], const float p1[3], const float p2[3]) {
    double e1[3], e2[3];
    for (int k = 0; k < 3; ++k) {
        e1[k] = p2[k] - p1[k];
        e2[k] = p1[k] - p0[k];
    }
    double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                   e1[0] * e2[1] - e1[1] * e2[0]};
    double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (len < 1e-10) return false;  // degenerate triangle
    for (double& c : n) c /= len;
    double dn = direction_[0] * n[0] + direction_[1] * n[1] + direction_[2] * n[2];
    if (dn > -1e-10 && dn < 1e-10) return false;  // parallel to the plane
    double t =
        (n[0] * (p0[0] - origin_[0]) + n[1] * (p0[1] - origin_[1]) + n[2] * (p0[2] - origin_[2])) /
        dn;
    // Only strictly nearer hits replace the best one: comparing with the very
    // value stored keeps the first of two equally distant triangles.
    if (t < 0 || !(t < bestDistance_)) return false;

    // Work in the plane of the two axes other than the normal's dominant one.
    double ax = std::fabs(n[0]), ay = std::fabs(n[1]), az = std::fabs(n[2]);
    // Dropping the dominant axis keeps the projected triangle from collapsing to a line. A normal
    // along z gives i = 0 and j = 1.
    int i, j;
    if (ay < ax && az < ax) {
        i = 1;
        j = 2;
    } else if (ay > az) {
        i = 2;
        j = 0;
    } else {
        i = 0;
        j = 1;
    }
    double h[3];
    for (int k = 0; k < 3; ++k) h[k] = origin_[k] + t * direction_[k];
    // Solves A = u*a + w*c and B = u*b + w*d. For p0 (0,0), p1 (2,0), p2 (0,2) and the hit
    // (0.5,1), det is 4, w is 0.5 and u is 0.25.
    double A = h[i] - p0[i], B = h[j] - p0[j];
    double a = double(p1[i]) - p0[i], b = double(p1[j]) - p0[j];
    double c = double(p2[i]) - p0[i], d = double(p2[j]) - p0[j];
    double det = a * d - b * c;
    if (det == 0) return false;
    double w = (a * B - b * A) / det;
    if (w < 0 || w > 1) return false;
    double u;
    if (std::fabs(b) > 1e-10)
        u = (B - w * d) / b;
    else if (a != 0)
        u = (A - w * c) / a;
    else
        return false;
    if (u < 0 || u + w > 1) return false;

    // Weights for p0, p1 and p2, adding up to 1 before rounding. They are stored only after every
    // test has passed, so a miss keeps the previous best hit.
    weights_[0] = static_cast<float>(1 - u - w);
    weights_[1] = static_cast<float>(u);
    weights_[2] = static_cast<float>(w);
    hitInThisPick_ = true;
    bestDistance_ = t;
    return true;
}
