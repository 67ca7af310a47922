/*
 * Computes vertex normals from polygons. Each polygon is entered between beginPolygon() and
 * endPolygon(), which gives its points a common face normal; generate() then averages the face
 * normals of coinciding points whose faces meet within the crease angle. Points and face normals
 * share one index. Once generate() has run, no more polygons may be added, because one of the two
 * arrays has become the output.
 */
#include <scenecore/SbBox3f.h>
#include <scenecore/SoNormalGenerator.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
const SbVec3f kZero(0.0f, 0.0f, 0.0f);

// A new array of `size` zeroed vectors holding the first `keep` of `old`.
SbVec3f* grown(const SbVec3f* old, int keep, int size) {
    auto* array = new SbVec3f[static_cast<size_t>(size)];
    for (int i = 0; i < size; ++i) array[i] = i < keep ? old[i] : kZero;
    return array;
}
}  // namespace

SoNormalGenerator::SoNormalGenerator(SbBool ccw) : SoNormalGenerator(ccw, 0) {}

SoNormalGenerator::SoNormalGenerator(SbBool ccw, int approxNumVertices)
    : maxPoints(approxNumVertices > 0 ? approxNumVertices : 16), isCCW(ccw) {
    points = new SbVec3f[static_cast<size_t>(maxPoints)];
    faceNormals = new SbVec3f[static_cast<size_t>(maxPoints)];
}

// The output array is not freed here, as the caller takes it. When the face normals are themselves
// the output, they are left alone too.
SoNormalGenerator::~SoNormalGenerator() {
    delete[] points;
    if (faceNormals != vertNormals) delete[] faceNormals;
}

void SoNormalGenerator::beginPolygon() { beginPolygonIndex = numPoints; }

void SoNormalGenerator::polygonVertex(const SbVec3f& point) {
    // Both arrays double together, 16 to 32 for instance, so that an index valid for points stays
    // valid for faceNormals.
    if (numPoints == maxPoints) {
        int newMax = maxPoints * 2;
        SbVec3f* newPoints = grown(points, numPoints, newMax);
        SbVec3f* newFaces = grown(faceNormals, numPoints, newMax);
        delete[] points;
        delete[] faceNormals;
        points = newPoints;
        faceNormals = newFaces;
        maxPoints = newMax;
    }
    points[numPoints++] = point;
}

void SoNormalGenerator::endPolygon() {
    // The sum of the fan's cross products: the polygon's area-weighted normal.
    const SbVec3f& p0 = points[beginPolygonIndex];
    SbVec3f sum(0.0f, 0.0f, 0.0f);
    // The first and last terms vanish, because one side is p0 minus itself. For a unit square the
    // middle two give 1 each, so the sum is (0, 0, 2), twice the area, before it is normalized.
    for (int i = beginPolygonIndex; i < numPoints; ++i) {
        const SbVec3f& next = i + 1 < numPoints ? points[i + 1] : p0;
        sum += (points[i] - p0).cross(next - p0);
    }
    sum.normalize();
    if (!isCCW) sum.negate();
    for (int i = beginPolygonIndex; i < numPoints; ++i) faceNormals[i] = sum;
}

void SoNormalGenerator::triangle(const SbVec3f& p1, const SbVec3f& p2, const SbVec3f& p3) {
    beginPolygon();
    polygonVertex(p1);
    polygonVertex(p2);
    polygonVertex(p3);
    endPolygon();
}

SbBool SoNormalGenerator::equal(const SbVec3f& a, const SbVec3f& b, float tolerance) {
    return std::fabs(a[0] - b[0]) <= tolerance && std::fabs(a[1] - b[1]) <= tolerance &&
           std::fabs(a[2] - b[2]) <= tolerance;
}

// Fills ring so that following it from a point visits the points that coincide with it and returns
// to the start. A point without partners refers to itself.
void SoNormalGenerator::linkCoincidingPoints(int* ring) const {
    SbBox3f box;
    for (int i = 0; i < numPoints; ++i) box.extendBy(points[i]);
    SbVec3f extent = box.getMax() - box.getMin();
    // Scales with the model: a 10 by 10 by 10 box gives 0.003.
    const float tolerance = (extent[0] + extent[1] + extent[2]) * 0.0001f;
    SbVec3f scale;
    for (int axis = 0; axis < 3; ++axis)
        scale[axis] = extent[axis] > 0.0f ? numPoints * 0.333f / extent[axis] : 0.0f;
    // One bucket per point; the key projects a point onto the scale vector.
    auto keyOf = [&](const SbVec3f& p) {
        double key = std::floor(static_cast<double>((p - box.getMin()).dot(scale)));
        // Written as a negation so that a NaN also lands in bucket 0.
        if (!(key > 0.0)) return 0;
        return key >= numPoints - 1 ? numPoints - 1 : static_cast<int>(key);
    };
    std::vector<int> bucketHead(static_cast<size_t>(numPoints), -1);
    std::vector<int> chainNext(static_cast<size_t>(numPoints), -1);
    const SbVec3f t(tolerance, tolerance, tolerance);
    for (int i = 0; i < numPoints; ++i) {
        ring[i] = i;
        // Only earlier points are in the hash yet.
        int found = -1;
        // The scale has no negative component, so a point within tolerance on each axis must have
        // a key between these two ends, even if it fell into a neighbouring bucket.
        for (int key = keyOf(points[i] - t); found < 0 && key <= keyOf(points[i] + t); ++key) {
            for (int j = bucketHead[static_cast<size_t>(key)]; j >= 0;
                 j = chainNext[static_cast<size_t>(j)]) {
                if (equal(points[i], points[j], tolerance)) {
                    found = j;
                    break;
                }
            }
        }
        if (found >= 0) {
            // Splices i in behind found. If 0, 3 and 5 coincide and 5 finds 3, the ring 0, 3, 0
            // becomes 0, 3, 5, 0.
            ring[i] = ring[found];
            ring[found] = i;
        }
        int key = keyOf(points[i]);
        chainNext[static_cast<size_t>(i)] = bucketHead[static_cast<size_t>(key)];
        bucketHead[static_cast<size_t>(key)] = i;
    }
}

void SoNormalGenerator::generate(float creaseAngle) {
    // At practically no crease angle nothing is smoothed, so the face normals serve directly as
    // the output.
    if (creaseAngle < 0.01f) {
        vertNormals = faceNormals;
        numVertNormals = numPoints;
        return;
    }
    std::vector<int> ring(static_cast<size_t>(numPoints));
    linkCoincidingPoints(ring.data());
    // The points' array becomes the output, which the caller takes.
    const float cosCrease = std::cos(creaseAngle);
    // Overwriting is possible because the ring is complete and the loop reads only face normals.
    SbVec3f* out = points;
    points = nullptr;
    for (int i = 0; i < numPoints; ++i) {
        const SbVec3f& own = faceNormals[i];
        bool flat = equal(own, kZero, 0.0001f);
        SbVec3f sum = own;
        for (int k = ring[static_cast<size_t>(i)]; k != i; k = ring[static_cast<size_t>(k)]) {
            // At a crease angle of 0.5 the cosine is about 0.88: faces 20 degrees apart (0.94)
            // blend, while cube faces (0) keep a sharp edge. A point whose own face normal is zero
            // accepts its neighbours' normals without this test.
            if (flat || own.dot(faceNormals[k]) > cosCrease) sum += faceNormals[k];
        }
        sum.normalize();
        out[i] = sum;
    }
    vertNormals = out;
    numVertNormals = numPoints;
}

void SoNormalGenerator::setNumNormals(int newNum) {
    if (newNum > numVertNormals)
        setNormal(newNum, kZero);
    else if (newNum >= 0)
        numVertNormals = newNum;
}

// Writing past the end enlarges the array by doubling and zeroes the gap. The count becomes the
// whole new size: with 3 normals, index 4 makes it 6, so a caller that needs an exact count trims
// it with setNumNormals(). Negative indices are ignored.
void SoNormalGenerator::setNormal(int index, const SbVec3f& newNormal) {
    if (index < 0) return;
    const SbVec3f value = newNormal;  // may lie in the array about to be replaced
    if (index >= numVertNormals) {
        int size = numVertNormals > 0 ? numVertNormals : index + 1;
        while (size <= index) size *= 2;
        SbVec3f* larger = grown(vertNormals, numVertNormals, size);
        // The face normals stay ours even while they are the output.
        if (vertNormals != faceNormals) delete[] vertNormals;
        vertNormals = larger;
        numVertNormals = size;
    }
    vertNormals[index] = value;
}
