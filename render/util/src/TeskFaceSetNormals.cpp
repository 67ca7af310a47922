// Generated normals (face normals, smoothed across shared corners within the
// crease angle) and default texture coordinates of the face set.
#include "TeskFaceSetBuild.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

void normalize3(float v[3]) {
    double len = std::sqrt(double(v[0]) * v[0] + double(v[1]) * v[1] + double(v[2]) * v[2]);
    if (len > 0)
        for (int i = 0; i < 3; ++i) v[i] = static_cast<float>(v[i] / len);
}

}  // namespace

void TeskFaceSet::generateNormals(Build& b) {
    auto fail = [&] {
        b.useNormals = b.genNormals = b.normalsPerVertex = false;
        generatedNormals_.clear();
    };
    int32_t corners = b.corners;
    if (corners <= 0 || !generatedNormals_.grow(3 * corners)) {
        fail();
        return;
    }
    std::vector<float> faceNormals;   // one per corner: the normal of its face
    std::vector<const float*> point;  // one per corner
    try {
        faceNormals.resize(3 * static_cast<size_t>(corners));
        point.resize(corners);
    } catch (const std::bad_alloc&) {
        fail();
        return;
    }

    // Face normals: the fan sum of cross products, turned for clockwise faces.
    bool ccw = (flags_ & TESK_FACE_CCW) != 0;
    int32_t c = 0;
    for (int32_t start = 0, p = 0; p <= coordIndexCount_; ++p) {
        if (p < coordIndexCount_ && coordIndex_[p] >= 0) continue;
        int32_t n = p - start;
        int32_t first = c;
        for (int32_t i = 0; i < n; ++i)
            point[c++] = coordData_ + 3 * static_cast<size_t>(coordIndex_[start + i]);
        float sum[3] = {0, 0, 0};
        const float* p0 = n > 0 ? point[first] : nullptr;
        for (int32_t i = 1; i + 1 < n; ++i) {
            const float* a = point[first + i];
            const float* bb = point[first + i + 1];
            float u[3] = {a[0] - p0[0], a[1] - p0[1], a[2] - p0[2]};
            float v[3] = {bb[0] - p0[0], bb[1] - p0[1], bb[2] - p0[2]};
            sum[0] += u[1] * v[2] - u[2] * v[1];
            sum[1] += u[2] * v[0] - u[0] * v[2];
            sum[2] += u[0] * v[1] - u[1] * v[0];
        }
        normalize3(sum);
        if (!ccw)
            for (float& s : sum) s = -s;
        for (int32_t k = first; k < c; ++k)
            std::copy(sum, sum + 3, &faceNormals[3 * static_cast<size_t>(k)]);
        start = p + 1;
    }

    float* out = generatedNormals_.data();
    float crease = creaseAngle_ < 0 ? 0 : creaseAngle_;
    if (crease < 0.01f) {
        std::copy(faceNormals.begin(), faceNormals.end(), out);
    } else {
        // Group corners at the same place (within a tolerance), found through
        // buckets along the diagonal of the points' box.
        float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
        for (int32_t k = 0; k < corners; ++k)
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], point[k][a]);
                hi[a] = std::max(hi[a], point[k][a]);
            }
        float extent[3] = {hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]};
        float tol = 0.0001f * (extent[0] + extent[1] + extent[2]);
        auto bucketOf = [&](const float* p, float shift) {
            double sum = 0;
            for (int a = 0; a < 3; ++a)
                if (extent[a] > 0)
                    sum += (p[a] + shift - lo[a]) * double(corners) * 0.333 / extent[a];
            double f = std::floor(sum);
            if (!(f >= 0)) return int32_t(0);
            if (f > corners - 1) return corners - 1;
            return static_cast<int32_t>(f);
        };
        std::vector<int32_t> bucketHead(corners, -1), bucketNext(corners, -1), groupNext(corners);
        for (int32_t k = 0; k < corners; ++k) {
            const float* p = point[k];
            int32_t found = -1;
            for (int32_t bk = bucketOf(p, -tol), last = bucketOf(p, tol); bk <= last && found < 0;
                 ++bk) {
                for (int32_t d = bucketHead[bk]; d >= 0; d = bucketNext[d]) {
                    const float* q = point[d];
                    if (std::fabs(q[0] - p[0]) <= tol && std::fabs(q[1] - p[1]) <= tol &&
                        std::fabs(q[2] - p[2]) <= tol) {
                        found = d;
                        break;
                    }
                }
            }
            if (found >= 0) {
                groupNext[k] = groupNext[found];
                groupNext[found] = k;
            } else {
                groupNext[k] = k;
            }
            int32_t own = bucketOf(p, 0);
            bucketNext[k] = bucketHead[own];
            bucketHead[own] = k;
        }
        float cosCrease = std::cos(crease);
        bool all = crease >= 3.1415925f;
        for (int32_t k = 0; k < corners; ++k) {
            const float* own = &faceNormals[3 * static_cast<size_t>(k)];
            bool flat = std::fabs(own[0]) < 0.0001f && std::fabs(own[1]) < 0.0001f &&
                        std::fabs(own[2]) < 0.0001f;
            float sum[3] = {own[0], own[1], own[2]};
            for (int32_t d = groupNext[k]; d != k; d = groupNext[d]) {
                const float* other = &faceNormals[3 * static_cast<size_t>(d)];
                float cosine = own[0] * other[0] + own[1] * other[1] + own[2] * other[2];
                if (all || flat || cosine > cosCrease)
                    for (int a = 0; a < 3; ++a) sum[a] += other[a];
            }
            normalize3(sum);
            std::copy(sum, sum + 3, out + 3 * static_cast<size_t>(k));
        }
    }

    // Map every corner of the index list to its generated normal.
    int32_t mapLength = b.normalsPerVertex ? coordIndexCount_ : b.faces.getCount();
    if (!b.cornerMap.grow(mapLength)) {
        fail();
        return;
    }
    if (b.normalsPerVertex) {
        for (int32_t p = 0, k = 0; p < coordIndexCount_; ++p)
            b.cornerMap[p] = coordIndex_[p] < 0 ? -1 : k++;
    } else {
        int32_t k = 0;
        for (int32_t f = 0; f < b.faces.getCount(); ++f) {
            b.cornerMap[f] = std::min(k, corners - 1);
            k += b.faces[f].size;
        }
    }
    normalData_ = out;
    normalCount_ = corners;
    normalsGenerated_ = true;
}

void TeskFaceSet::generateTexCoords() {
    if (!boxValid_) {
        box_.makeEmpty();
        for (int32_t p = 0; p < coordIndexCount_; ++p)
            if (coordIndex_[p] >= 0)
                box_.extendBy(coordData_ + 3 * static_cast<size_t>(coordIndex_[p]));
        boxValid_ = true;
    }
    float size[3];
    for (int a = 0; a < 3; ++a) size[a] = box_.isEmpty() ? 0 : box_.max[a] - box_.min[a];
    // S along the largest extent, T along the second (x before y on a tie;
    // z only when strictly larger).
    int s = size[0] >= size[1] ? 0 : 1;
    int t = 1 - s;
    if (size[2] > size[s]) {
        t = s;
        s = 2;
    } else if (size[2] > size[t]) {
        t = 2;
    }
    float scale = size[s] > 0 ? size[s] : 1.0f;
    if (!generatedTexCoords_.grow(2 * coordCount_)) {
        texCoordData_ = nullptr;
        texCoordCount_ = 0;
        return;
    }
    float* out = generatedTexCoords_.data();
    for (int32_t i = 0; i < coordCount_; ++i) {
        const float* p = coordData_ + 3 * static_cast<size_t>(i);
        out[2 * i] = (p[s] - box_.min[s]) / scale;
        out[2 * i + 1] = (p[t] - box_.min[t]) / scale;
    }
    texCoordData_ = out;
    texCoordCount_ = coordCount_;
    texCoordsGenerated_ = true;
}
