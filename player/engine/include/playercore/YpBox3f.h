#pragma once
// The axis-aligned box that nodes cache for culling, picking and collision:
// an empty box has its minimum at 1e10 and its maximum at -1e10, so that
// extending it by a point or a box takes component-wise minima and maxima.

class KqrMatrix;

struct YpBox3f {
    float min[3] = {1e10f, 1e10f, 1e10f};
    float max[3] = {-1e10f, -1e10f, -1e10f};

    bool isEmpty() const { return max[0] < min[0]; }
    void makeEmpty();
    void extendBy(const float point[3]);
    void extendBy(const YpBox3f& box);
    // The box around the eight corners through m (row vectors); an empty box
    // stays empty.
    void transform(const KqrMatrix& m);
};
