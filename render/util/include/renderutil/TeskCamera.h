#pragma once
// The view's camera: frustum, field of view, projection and the world-to-eye
// matrix, with flags that tell the back-ends what to load again. Owned by the
// view; the back-ends read and write its fields directly.

#include <portmath/KqrMatrix.h>

// The short matrix form of the render interface (translation x, y, z, then
// the three rows of the 3×3 part) as 16 floats row by row.
void teskExpandMatrix43(const float f[12], float m[16]);

class TeskCamera {
public:
    static constexpr float kDefaultFieldOfView = 0.785398f;  // just below π/4
    static constexpr float kMaxFieldOfView = 3.1101768f;     // π · 0.99

    virtual ~TeskCamera() = default;

    // Computes the frustum and projection when they are stale.
    virtual void update();
    // Distances that are not above 0 are ignored (the projection is still
    // marked for recomputation).
    void setNear(float d);
    void setFar(float d);
    // Full vertical angle and width / height.
    void setFieldOfView(float angle, float aspect);
    // The world-to-eye matrix, 16 floats row by row. Answers false.
    bool setMatrix(const float m[16]);
    // Short form: translation x, y, z, then the three rows of the 3×3 part.
    bool setMatrix43(const float f[12]);

    // Near-plane window.
    float left = 0, right = 0, top = 0, bottom = 0;
    float nearDistance = 0.125f;
    float farDistance = 125.0f;
    bool upToDate = false;
    bool viewUpToDate = false;  // cleared with upToDate, for the back-ends' own use
    bool projectionComputed = false;
    bool matrixChanged = true;
    float halfAngleX = 0.785398163f;
    float halfAngleY = 0.785398163f;
    float tanX = 1.0f;
    float tanY = 1.0f;
    float aspect = 1.0f;
    KqrMatrix projection;
    KqrMatrix matrix;  // world to eye
    KqrMatrix extra;   // kept for the back-ends; only initialised here
};
