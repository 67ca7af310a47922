#include <playercore/YpBox3f.h>

#include <portmath/KqrMatrix.h>

#include <algorithm>

void YpBox3f::makeEmpty() { *this = YpBox3f(); }

void YpBox3f::extendBy(const float point[3]) {
    for (int i = 0; i < 3; ++i) {
        min[i] = std::min(min[i], point[i]);
        max[i] = std::max(max[i], point[i]);
    }
}

void YpBox3f::extendBy(const YpBox3f& box) {
    if (box.isEmpty()) return;
    extendBy(box.min);
    extendBy(box.max);
}

void YpBox3f::transform(const KqrMatrix& m) {
    if (isEmpty()) return;
    // Per output axis the smallest and largest sums come from picking, for
    // each input axis, the end that the matrix entry's sign favours.
    YpBox3f out;
    for (int j = 0; j < 3; ++j) {
        float lo = m[3][j], hi = m[3][j];
        for (int i = 0; i < 3; ++i) {
            const float a = m[i][j] * min[i];
            const float b = m[i][j] * max[i];
            lo += std::min(a, b);
            hi += std::max(a, b);
        }
        out.min[j] = lo;
        out.max[j] = hi;
    }
    *this = out;
}
