/*
 * Keeps an axis-aligned box as its lowest and highest corner, grown point by point, tested against
 * other boxes and carried through a matrix. makeEmpty inverts the limits, so the first extendBy
 * pulls both corners onto its point.
 */
#include <renderutil/TeskBox.h>

#include <portmath/KqrMatrix.h>

void TeskBox::makeEmpty() {
    for (int i = 0; i < 3; ++i) {
        min[i] = 1e10f;
        max[i] = -1e10f;
    }
}

void TeskBox::extendBy(const float p[3]) {
    for (int i = 0; i < 3; ++i) {
        if (p[i] < min[i]) min[i] = p[i];
        if (p[i] > max[i]) max[i] = p[i];
    }
}

bool TeskBox::intersects(const TeskBox& o) const {
    for (int i = 0; i < 3; ++i)
        if (o.max[i] < min[i] || o.min[i] > max[i]) return false;
    return true;
}

void TeskBox::transform(const KqrMatrix& m) {
    if (isEmpty()) return;
    // For each output column, the smallest and largest sums over the input
    // axes; the fourth column gives the w of each corner.
    double lo[4], hi[4];
    for (int a = 0; a < 4; ++a) {
        lo[a] = hi[a] = m[3][a];
        for (int i = 0; i < 3; ++i) {
            double f = m[i][a];
            // The sign of the factor decides which limit gives the smaller product: for -2 and
            // limits 1 to 3, lo gains -6 and hi gains -2.
            if (f > 0) {
                lo[a] += f * min[i];
                hi[a] += f * max[i];
            } else {
                lo[a] += f * max[i];
                hi[a] += f * min[i];
            }
        }
    }
    double wLo = hi[3] != 0 ? hi[3] : 1.0;
    double wHi = lo[3] != 0 ? lo[3] : 1.0;
    for (int a = 0; a < 3; ++a) {
        min[a] = static_cast<float>(lo[a] / wLo);
        max[a] = static_cast<float>(hi[a] / wHi);
    }
}
