// Generated normals (face normals, smoothed across shared corners within the
// crease angle) and default texture coordinates of the face set.
#include "TeskFaceSetBuild.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

void normalize3(float v[3]) {
    double len = std::sqrt(double(v[0]) * v[0] + double(v[1]) * v[1] + double(v[2]) * v[2]);
    if (len > 0)
        for (int i = 0; i < 3; ++i) v[i] = static_cast<float>(v[i] / len);
}

// The corners of the faces in list order, each with the point it stands on
// and the normal of its face.
struct Corners {
    std::vector<const float*> point;
    std::vector<float> faceNormal;  // 3 floats per corner
};

// A face's normal is the fan sum of cross products, which suits non-planar
// and concave faces better than one cross product; turned for clockwise faces.
void collectFaceNormals(const int32_t* index, int32_t indexCount, const float* coords, bool ccw,
                        Corners& c) {
    size_t k = 0;
    for (int32_t start = 0, p = 0; p <= indexCount; ++p) {
        if (p < indexCount && index[p] >= 0) continue;
        int32_t n = p - start;
        size_t first = k;
        for (int32_t i = 0; i < n; ++i)
            c.point[k++] = coords + 3 * static_cast<size_t>(index[start + i]);
        float sum[3] = {0, 0, 0};
        const float* p0 = n > 0 ? c.point[first] : nullptr;
        for (int32_t i = 1; i + 1 < n; ++i) {
            const float* a = c.point[first + i];
            const float* bb = c.point[first + i + 1];
            float u[3] = {a[0] - p0[0], a[1] - p0[1], a[2] - p0[2]};
            float v[3] = {bb[0] - p0[0], bb[1] - p0[1], bb[2] - p0[2]};
            sum[0] += u[1] * v[2] - u[2] * v[1];
            sum[1] += u[2] * v[0] - u[0] * v[2];
            sum[2] += u[0] * v[1] - u[1] * v[0];
        }
        normalize3(sum);
        if (!ccw)
            for (float& s : sum) s = -s;
        for (size_t j = first; j < k; ++j) std::copy(sum, sum + 3, &c.faceNormal[3 * j]);
        start = p + 1;
    }
}

// Links corners standing at one place (within a tolerance relative to the
// points' box) into rings: groupNext[k] is the next corner of k's ring.
// Buckets along the box's diagonal keep the search near linear.
std::vector<int32_t> groupCoincidentCorners(const std::vector<const float*>& point) {
    int32_t corners = static_cast<int32_t>(point.size());
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (const float* p : point)
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], p[a]);
            hi[a] = std::max(hi[a], p[a]);
        }
    float extent[3] = {hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]};
    float tol = 0.0001f * (extent[0] + extent[1] + extent[2]);
    auto bucketOf = [&](const float* p, float shift) {
        double sum = 0;
        for (int a = 0; a < 3; ++a)
            if (extent[a] > 0) sum += (p[a] + shift - lo[a]) * double(corners) * 0.333 / extent[a];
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
    return groupNext;
}

// Each corner averages the face normals of its ring that lie within the
// crease angle of its own, so edges sharper than the crease stay sharp. A
// corner of a flat (zero-normal) face takes every neighbour's.
void smoothNormals(const Corners& c, float crease, float* out) {
    std::vector<int32_t> groupNext = groupCoincidentCorners(c.point);
    float cosCrease = std::cos(crease);
    bool all = crease >= 3.1415925f;
    for (size_t k = 0; k < groupNext.size(); ++k) {
        const float* own = &c.faceNormal[3 * k];
        bool flat = std::fabs(own[0]) < 0.0001f && std::fabs(own[1]) < 0.0001f &&
                    std::fabs(own[2]) < 0.0001f;
        float sum[3] = {own[0], own[1], own[2]};
        for (int32_t d = groupNext[k]; d != int32_t(k); d = groupNext[d]) {
            const float* other = &c.faceNormal[3 * static_cast<size_t>(d)];
            float cosine = own[0] * other[0] + own[1] * other[1] + own[2] * other[2];
            if (all || flat || cosine > cosCrease)
                for (int a = 0; a < 3; ++a) sum[a] += other[a];
        }
        normalize3(sum);
        std::copy(sum, sum + 3, out + 3 * k);
    }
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
    Corners c;
    try {
        c.point.resize(corners);
        c.faceNormal.resize(3 * static_cast<size_t>(corners));
    } catch (const std::bad_alloc&) {
        fail();
        return;
    }
    collectFaceNormals(coordIndex_, coordIndexCount_, coordData_, (flags_ & TESK_FACE_CCW) != 0, c);

    float* out = generatedNormals_.data();
    float crease = creaseAngle_ < 0 ? 0 : creaseAngle_;
    if (crease < 0.01f)
        std::copy(c.faceNormal.begin(), c.faceNormal.end(), out);
    else
        smoothNormals(c, crease, out);

    if (!mapCornersToNormals(b, corners)) {
        fail();
        return;
    }
    normalData_ = out;
    normalCount_ = corners;
    normalsGenerated_ = true;
}

// The draw reads generated normals through a normal list like any other: per
// vertex the running corner number at every index-list entry (-1 at the
// terminators), per face the corner number of the face's first vertex.
bool TeskFaceSet::mapCornersToNormals(Build& b, int32_t corners) {
    int32_t mapLength = b.normalsPerVertex ? coordIndexCount_ : b.faces.getCount();
    if (!b.cornerMap.grow(mapLength)) return false;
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
    return true;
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
