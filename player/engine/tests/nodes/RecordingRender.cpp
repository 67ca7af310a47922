/*
 * Records what node code hands to the renderer, while doing enough real work for prepared
 * triangles to be read back. The face set setters note each call and then pass it on to
 * TeskFaceSet, and a texture keeps its own copy of the pixels. A RenderScene owns the factory, the
 * view and the render action, and it draws and builds inside a cascade. Nodes reach the recorders
 * through that action: faceSetOf builds a geometry and returns its face set, which a test can give
 * to preparedTriangles.
 */
#include "RecordingRender.h"

#include <cstring>

// ---- face set

bool RecordingFaceSet::draw(TeskView*) {
    ++draws;
    return prepareAll();
}

namespace {
// A null list or a count of zero or less gives an empty vector, so clearing an index list is
// recorded as empty.
std::vector<int32_t> copyOf(const int32_t* list, int32_t count) {
    return list && count > 0 ? std::vector<int32_t>(list, list + count) : std::vector<int32_t>();
}
}  // namespace

// The pointer is kept only for comparison and takes no reference here; passing the call to the
// base is what lets a later prepare find the array.
void RecordingFaceSet::setCoords(TeskCoordArray* a) {
    ++calls["coords"];
    coords = a;
    TeskFaceSet::setCoords(a);
}

void RecordingFaceSet::setNormals(TeskNormalArray* a) {
    ++calls["normals"];
    normals = a;
    TeskFaceSet::setNormals(a);
}

void RecordingFaceSet::setColors(TeskColorArray* a) {
    ++calls["colors"];
    colors = a;
    TeskFaceSet::setColors(a);
}

void RecordingFaceSet::setTexCoords(TeskTexCoordArray* a) {
    ++calls["texCoords"];
    texCoords = a;
    TeskFaceSet::setTexCoords(a);
}

void RecordingFaceSet::setCoordIndex(const int32_t* list, int32_t count) {
    ++calls["coordIndex"];
    coordIndex = copyOf(list, count);
    TeskFaceSet::setCoordIndex(list, count);
}

void RecordingFaceSet::setNormalIndex(const int32_t* list, int32_t count) {
    ++calls["normalIndex"];
    normalIndex = copyOf(list, count);
    TeskFaceSet::setNormalIndex(list, count);
}

void RecordingFaceSet::setColorIndex(const int32_t* list, int32_t count) {
    ++calls["colorIndex"];
    colorIndex = copyOf(list, count);
    TeskFaceSet::setColorIndex(list, count);
}

void RecordingFaceSet::setTexCoordIndex(const int32_t* list, int32_t count) {
    ++calls["texCoordIndex"];
    texCoordIndex = copyOf(list, count);
    TeskFaceSet::setTexCoordIndex(list, count);
}

// ---- texture, view, factory

bool RecordingTexture::setImage(const TeskImage* in) {
    // Counts refused attempts too, so images tells how often an upload was tried, not how often it
    // worked.
    ++images;
    if (refuse || !in || !in->pixels) return false;
    image = *in;
    const int components = in->format == TESK_PIXELS_L                                           ? 1
                           : in->format == TESK_PIXELS_LA || in->format == TESK_PIXELS_LA_BINARY ? 2
                           : in->format == TESK_PIXELS_RGB                                       ? 3
                                                           : 4;
    // Takes the rows as packed: a 2 by 3 RGB image copies 2 * 3 * 3 = 18 bytes.
    pixels.assign(in->pixels, in->pixels + size_t(in->width) * size_t(in->height) * components);
    // The copied description still points at the caller's pixels; it must point at the copy, which
    // lives as long as this texture.
    image.pixels = pixels.data();
    return true;
}

void RecordingView::setTextureTransform(const float* abcdef) {
    // Null stands for the identity and is kept as nullopt, so it stays distinct from six numbers
    // that happen to form an identity.
    if (!abcdef) {
        textureTransforms.push_back(std::nullopt);
        return;
    }
    std::array<float, 6> m;
    std::memcpy(m.data(), abcdef, sizeof m);
    textureTransforms.push_back(m);
}

bool RecordingTexture::allocate(const TeskImage* description) {
    if (refuse || !description || description->width <= 0 || description->height <= 0) return false;
    image = *description;
    // The lent buffer starts zeroed and holds rowBytes * height bytes, so row padding is included.
    stream.assign(size_t(description->rowBytes) * size_t(description->height), 0);
    return true;
}

bool RecordingTexture::lock(uint8_t** out) {
    // An empty stream means allocate has not succeeded yet, so lock fails; only successful locks
    // are counted.
    if (refuseLock || stream.empty()) return false;
    ++locks;
    *out = stream.data();
    return true;
}

bool RecordingTexture::unlock() {
    ++unlocks;
    return true;
}

TeskObject* RecordingFactory::create(int32_t type) {
    // Refusal comes first, so a refused type is neither made nor counted.
    if (refused.count(type)) return nullptr;
    TeskObject* object = nullptr;
    switch (type) {
        case TESK_FACE_SET: object = new RecordingFaceSet; break;
        case TESK_LINE_SET: object = new RecordingLineSet; break;
        case TESK_POINT_SET: object = new RecordingPointSet; break;
        case TESK_MATERIAL: object = new RecordingMaterial; break;
        case TESK_TEXTURE: {
            auto* texture = new RecordingTexture;
            // The flags are copied at creation, so a test must set them on the factory before the
            // texture is made.
            texture->refuse = texturesRefuseImages;
            texture->refuseLock = texturesRefuseLocks;
            object = texture;
            break;
        }
        case TESK_VIEW: object = new RecordingView; break;
        default: object = createShared(type);
    }
    if (object) ++made[type];
    return object;
}

// ---- scene

RenderScene::RenderScene()
    : view(static_cast<RecordingView*>(factory.create(TESK_VIEW))), action(&factory, view) {
    // The members are declared as factory, view, action, and are built in that order, because the
    // view comes from the factory and the action needs both.
    nodeRenderAction = &action;
}

RenderScene::~RenderScene() {
    // The action is destroyed before the NodeScene base, so the base must not be left with a
    // pointer to it.
    nodeRenderAction = nullptr;
    view->release();
}

void RenderScene::draw(YpNode* node) {
    cascade([&] {
        action.resetFrame();
        node->render(&action);
    });
}

YpGeometryRenderObject* RenderScene::build(YpGeometryNode* geometry) {
    YpGeometryRenderObject* record = nullptr;
    // The record is filled through the captured reference, and kAllChanged asks for a build as if
    // everything had changed.
    cascade([&] { record = geometry->build(&action, YpGeometryNode::kAllChanged); });
    return record;
}

RecordingFaceSet* RenderScene::faceSetOf(YpGeometryNode* geometry) {
    YpGeometryRenderObject* record = build(geometry);
    // The cast holds because RecordingFactory makes a RecordingFaceSet for TESK_FACE_SET.
    return record ? static_cast<RecordingFaceSet*>(record->getFaceSet()) : nullptr;
}

std::vector<std::array<float, 9>> preparedTriangles(TeskFaceSet* faces) {
    std::vector<std::array<float, 9>> out;
    if (!faces->prepare(TESK_NEED_NORMALS | TESK_NEED_TEXCOORDS)) return out;
    // Compact triangles take 3 entries and the others 4, so triangle 2 starts at entry 6 or 8;
    // only the first three entries are corners.
    const int stride = faces->getBindings() & TESK_BIND_COMPACT ? 3 : 4;
    const int32_t* list = faces->getCoordTriangles();
    const float* points = faces->getCoordData();
    for (int t = 0; t < faces->getTriangleCount(); ++t) {
        std::array<float, 9> corners;
        for (int k = 0; k < 3; ++k)
            std::memcpy(&corners[size_t(3 * k)], points + 3 * list[t * stride + k],
                        3 * sizeof(float));
        out.push_back(corners);
    }
    return out;
}

std::vector<float> valuesOf(const TeskDataArray* array, int components) {
    if (!array || !array->getData()) return {};
    // getCount counts elements, not floats: 4 coordinates with 3 components give 12 values.
    return std::vector<float>(array->getData(),
                              array->getData() + size_t(array->getCount()) * size_t(components));
}
