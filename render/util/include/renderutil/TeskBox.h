#pragma once
// Axis-aligned box of the render objects (face-set bounds, the view's
// object-space collision box). Empty: minimum +1e10, maximum -1e10.

class KqrMatrix;

struct TeskBox {
    float min[3] = {1e10f, 1e10f, 1e10f};
    float max[3] = {-1e10f, -1e10f, -1e10f};

    void makeEmpty();
    bool isEmpty() const { return max[0] < min[0]; }
    void extendBy(const float point[3]);
    // Touching counts.
    bool intersects(const TeskBox& other) const;
    // The box of the eight corners mapped through m (row vectors, with the
    // perspective division); an empty box stays empty.
    void transform(const KqrMatrix& m);
};
