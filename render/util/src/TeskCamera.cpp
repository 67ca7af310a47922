/*
 * Derives a perspective projection from near and far distance, field of view and aspect, computed
 * only when update is called. The setters store their values and clear flags; update returns at
 * once while upToDate holds, and recomputes the matrix only when projectionComputed is false, so a
 * camera that merely moved keeps its projection.
 */
#include <renderutil/TeskCamera.h>

#include <cmath>
#include <cstring>

void TeskCamera::update() {
    if (upToDate) return;
    if (!projectionComputed) {
        right = nearDistance * tanX;
        left = -right;
        top = nearDistance * tanY;
        bottom = -top;
        float m[16] = {};
        m[0] = 1.0f / tanX;
        m[5] = 1.0f / tanY;
        m[10] = (farDistance + nearDistance) / (nearDistance - farDistance);
        m[11] = -1.0f;
        m[14] = 2.0f * farDistance * nearDistance / (nearDistance - farDistance);
        projection.setValue(m);
        projectionComputed = true;
    }
    upToDate = true;
    viewUpToDate = false;
}

// A distance that is not above 0 is ignored, but the projection is still
// marked for recomputation.
static void setDistance(TeskCamera& cam, float& distance, float d) {
    if (d == distance) return;
    if (d > 0) {
        cam.upToDate = false;
        distance = d;
    }
    cam.projectionComputed = false;
}

void TeskCamera::setNear(float d) { setDistance(*this, nearDistance, d); }

void TeskCamera::setFar(float d) { setDistance(*this, farDistance, d); }

void TeskCamera::setFieldOfView(float angle, float newAspect) {
    aspect = newAspect;
    // The negated test also sends NaN to the default angle.
    if (!(angle > 0))
        angle = kDefaultFieldOfView;
    else if (angle > kMaxFieldOfView)
        angle = kMaxFieldOfView;
    if (!(newAspect > 0)) aspect = 1.0f;
    halfAngleY = angle / 2;
    // The aspect scales the tangent, not the angle: when tanY is 1 and the aspect 2, tanX is 2 and
    // halfAngleX about 63.4 degrees.
    halfAngleX = std::fabs(std::atan(std::tan(halfAngleY) * aspect));
    tanX = std::tan(halfAngleX);
    tanY = std::tan(halfAngleY);
    upToDate = false;
    projectionComputed = false;
}

bool TeskCamera::setMatrix(const float m[16]) {
    matrix.setValue(m);
    matrixChanged = true;
    upToDate = false;
    viewUpToDate = false;
    return false;
}

// The first three floats are the translation and land in the last row.
void teskExpandMatrix43(const float f[12], float m[16]) {
    const float rows[16] = {f[3], f[4],  f[5],  0, f[6], f[7], f[8], 0,
                            f[9], f[10], f[11], 0, f[0], f[1], f[2], 1};
    for (int i = 0; i < 16; ++i) m[i] = rows[i];
}

bool TeskCamera::setMatrix43(const float f[12]) {
    float m[16];
    teskExpandMatrix43(f, m);
    return setMatrix(m);
}
