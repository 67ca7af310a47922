/*
 * Builds a flat ellipse from a centre point and concentric rings, reading the placard's mesh size
 * as sectors and rings. setUserRequestedFacets turns one number into these two, setMeshSize stores
 * them, and updateGeometry makes the vertices, texture coordinates and faces before it has the
 * colours computed. The vertex order, centre first and then ring by ring, is a contract with
 * computeVertexColors, which works out the ring from the index.
 */
#include <placard/KxOvalAsset.h>
#include <scenecore/SoMFInt32.h>
#include <scenecore/SoMFVec2f.h>
#include <scenecore/SoMFVec3f.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <vector>

namespace {
constexpr unsigned int kOvalDefaultNameString = 40;
constexpr int kOvalMinSectors = 3;
constexpr int kOvalMaxSide = 1024;
}  // namespace

KX_ELEMENT_SOURCE(KxOvalAsset, KxPlacardAsset, &KxOvalAsset::createInstance);

KxOvalAsset::KxOvalAsset(KxMetaMgr* meta) : KxPlacardAsset(meta) {}

KxOvalAsset::~KxOvalAsset() = default;

KxElement* KxOvalAsset::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxOvalAsset(meta);
}

QbString KxOvalAsset::getDefaultName() const {
    return KxAssetFrame::moduleString(getDllName(), kOvalDefaultNameString);
}

void KxOvalAsset::genVrml() {
    KxAsset::genVrml();
    // Written as they are: the first mesh is built when the size is set.
    getPropertyTable().setValue(QbString("oval"), 1);
    getPropertyTable().set1Value(QbString("meshSize"), 0, 16);
    getPropertyTable().set1Value(QbString("meshSize"), 1, 1);
}

int KxOvalAsset::reconnect(ZvCullingGroup* root, long fileVersion) {
    if (KxPlacardAsset::reconnect(root, fileVersion) == 0) return 0;
    // Has to follow the base reconnect, which rebuilds the texture coordinates that the repair
    // measures.
    repairTexScale(fileVersion);
    return 1;
}

void KxOvalAsset::updateCapabilities() {
    KxPlacardAsset::updateCapabilities();
    setAttributeSettable(21, true);
}

// Fewer than three sectors enclose no area. Rings may be 0, which leaves the lone centre point and
// no faces.
void KxOvalAsset::limitMeshSize(int& sectors, int& rings) const {
    sectors = std::clamp(sectors, kOvalMinSectors, kOvalMaxSide);
    rings = std::clamp(rings, 0, kOvalMaxSide);
}

// Takes about one ring per 40 facets, rounded up: 100 facets give ceil(2.5) = 3 rings and
// floor(33.3 + 0.5) = 33 sectors, so 99 faces. The request is stored last because setMeshSize
// resets it to -1.
void KxOvalAsset::setUserRequestedFacets(int facets) {
    facets = std::max(facets, 1);
    const int rings = static_cast<int>(std::ceil(static_cast<double>(facets) * 0.025));
    const auto sectors =
        static_cast<int>(std::floor(static_cast<float>(facets) / static_cast<float>(rings) + 0.5f));
    setMeshSize(sectors, rings);
    getPropertyTable().setValue(QbString("userRequestedFacets"), facets);
}

void KxOvalAsset::updateGeometry() {
    auto* coords = placardField<SoMFVec3f>("coord");
    auto* texCoords = placardField<SoMFVec2f>("texCoord");
    auto* faces = placardField<SoMFInt32>("coordIndex");
    if (coords == nullptr || texCoords == nullptr || faces == nullptr) return;
    const float w = floatValue("width");
    const float h = floatValue("height");
    const SbVec2f half = normalisedHalfExtents();
    int n = 0;
    int m = 0;
    getMeshSize(n, m);
    // The stored counts may be out of range, and n divides the full circle below.
    limitMeshSize(n, m);

    // The unit circle, the angle summed in extended precision.
    const auto step = static_cast<float>(2.0 * std::numbers::pi / n);
    std::vector<SbVec2f> circle;
    circle.reserve(static_cast<size_t>(n));
    long double theta = 0.0L;
    for (int k = 0; k < n; ++k, theta += step)
        circle.emplace_back(static_cast<float>(std::cos(theta)),
                            static_cast<float>(std::sin(theta)));

    // The texture keeps its proportions under the asset's scale.
    const SbVec2f scale = worldScale();
    const float a = half[0] * scale[0];
    const float b = half[1] * scale[1];
    SbVec2f fit(1.0f, 1.0f);
    if (a > b)
        fit[1] = b / a;
    else if (b > 0.0f)
        fit[0] = a / b;
    getPropertyTable().setValue(QbString("textureDim"), fit);

    std::vector<SbVec3f> points{SbVec3f(0, 0, 0)};
    std::vector<SbVec2f> uvs{SbVec2f(0.5f, 0.5f)};
    for (int r = 1; r <= m; ++r) {
        // Half the size in scene units of 72 points, times the ring's share: a width of 72 with
        // two rings gives x radii of 0.25 and 0.5.
        const float rx = w * static_cast<float>(r) * 0.5f / (72.0f * static_cast<float>(m));
        const float ry = h * static_cast<float>(r) * 0.5f / (72.0f * static_cast<float>(m));
        const float tr = 0.5f * static_cast<float>(r) / static_cast<float>(m);
        for (const SbVec2f& c : circle) {
            points.emplace_back(rx * c[0], ry * c[1], 0.0f);
            uvs.emplace_back(tr * c[0] * fit[0] + 0.5f, tr * c[1] * fit[1] + 0.5f);
        }
    }
    std::vector<int32_t> index;
    // A fan of triangles around vertex 0. The remainder closes it: with 16 sectors the last
    // triangle is 0, 16, 1.
    for (int k = 0; m > 0 && k < n; ++k) index.insert(index.end(), {0, k + 1, (k + 1) % n + 1, -1});
    for (int ring = 1; ring < m; ++ring) {
        for (int k = 0; k < n; ++k) {
            // With 16 sectors, ring = 1 and k = 0 join vertices 1, 17, 18 and 2, two inner and two
            // outer ones.
            const int next = (k + 1) % n;
            index.insert(index.end(), {(ring - 1) * n + k + 1, ring * n + k + 1,
                                       ring * n + next + 1, (ring - 1) * n + next + 1, -1});
        }
    }
    coords->setNum(0);
    texCoords->setNum(0);
    faces->setNum(0);
    coords->setValues(0, static_cast<int>(points.size()), points.data());
    texCoords->setValues(0, static_cast<int>(uvs.size()), uvs.data());
    if (!index.empty()) faces->setValues(0, static_cast<int>(index.size()), index.data());
    computeVertexColors();
}
