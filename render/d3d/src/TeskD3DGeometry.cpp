/*
 * Draws face sets, line sets, point sets and the background through a TeskD3DView. The three sets
 * share one path: they need that view type and a drawable current material, answer false
 * otherwise, begin a shape on the view and pass themselves to the view's matching draw method. The
 * background clears the target first and then runs its own face sets through that same path, with
 * depth off and the view's texture transform and blending put back afterwards.
 */
#include <render_d3d/TeskD3DGeometry.h>

#include <render_d3d/TeskD3DLog.h>
#include <render_d3d/TeskD3DMaterial.h>
#include <render_d3d/TeskD3DView.h>

#include <algorithm>
#include <new>

namespace {

// The view's current material when it is worth drawing with, else null.
TeskD3DMaterial* d3dDrawableMaterial(TeskView* view) {
    auto* m = view ? dynamic_cast<TeskD3DMaterial*>(view->currentMaterial) : nullptr;
    return m && m->isDrawable() ? m : nullptr;
}

// Texture coordinates, normals and colours count only with their render
// states (0x001, 0x002, 0x004); the per-vertex and compact bits stay.
constexpr uint32_t kD3dBindingMask[8] = {0xFFFFFFF0, 0xFFFFFFF1, 0xFFFFFFF2, 0xFFFFFFF3,
                                         0xFFFFFFFC, 0xFFFFFFFD, 0xFFFFFFFE, 0xFFFFFFFF};

}  // namespace

bool TeskD3DFaceSet::draw(TeskView* view) {
    auto* v = dynamic_cast<TeskD3DView*>(view);
    TeskD3DMaterial* material = d3dDrawableMaterial(view);
    if (!v || !material) return false;
    v->beginShape(getRenderStateBits(), 0xFF);
    v->shapeAlpha = (v->appliedRenderState & TESK_RS_STIPPLE) ? material->getAlpha() : 1.0f;
    // Read after beginShape, so that it describes this shape and not the one before.
    const uint32_t b = v->appliedRenderState;
    const uint32_t c = b & getRenderStateBits();
    const uint32_t requests = ((c & TESK_RS_TEXTURE) ? TESK_NEED_TEXCOORDS : 0) |
                              ((c & TESK_RS_LIGHTING) ? TESK_NEED_NORMALS : 0);
    if (!prepare(requests)) return false;
    // The low three state bits pick the mask. With texture and colour on but lighting off the
    // index is 5, so bindings 0xF become 0xD: the normals bit goes and the rest stays.
    const uint32_t variant = getBindings() & kD3dBindingMask[b & 7];
    return v->drawFaceSet(variant, this);
}

bool TeskD3DLineSet::draw(TeskView* view) {
    auto* v = dynamic_cast<TeskD3DView*>(view);
    if (!v || !d3dDrawableMaterial(view)) return false;
    if (!prepare()) return false;
    // The longest polyline sizes the vertex buffer.
    const int32_t* table = getPolylineTable();
    longest_ = getPolylineCount() > 0 ? 0 : -1;
    // The table is a run of records, each a length followed by that many entries. For {3, a, b, c,
    // 2, d, e} the loop stands at 0, then 4, and longest_ ends as 3.
    for (int32_t p = 0, at = 0; p < getPolylineCount(); ++p) {
        longest_ = std::max(longest_, table[at]);
        at += table[at] + 1;
    }
    v->beginShape(0, getColorTable() ? 0 : 16);
    return v->drawLineSet(getFlags(), this);
}

TeskD3DPointSet::~TeskD3DPointSet() { releaseArrays(); }

// Assigning null gives up the set's hold on both arrays and leaves null pointers, so the
// destructor may follow an earlier call.
void TeskD3DPointSet::releaseArrays() {
    teskAssign(coords_, static_cast<TeskCoordArray*>(nullptr));
    teskAssign(colors_, static_cast<TeskColorArray*>(nullptr));
}

void TeskD3DPointSet::setCoords(TeskCoordArray* coords) { teskAssign(coords_, coords); }

void TeskD3DPointSet::setColors(TeskColorArray* colors) { teskAssign(colors_, colors); }

bool TeskD3DPointSet::draw(TeskView* view) {
    auto* v = dynamic_cast<TeskD3DView*>(view);
    if (!v || !d3dDrawableMaterial(view)) return false;
    v->beginShape(0, getColorData() ? 0 : 16);
    return v->drawPointSet(0, this);
}

TeskD3DBackground::~TeskD3DBackground() { reset(0, 0); }

void TeskD3DBackground::reset(float nearDistance, float farDistance) {
    // draw divides by far_ - near_, so an equal or reversed pair is ignored. The destructor's
    // reset(0, 0) therefore just drops the entries.
    if (nearDistance < farDistance) {
        near_ = nearDistance;
        far_ = farDistance;
    }
    for (Entry& e : entries_) {
        e.faceSet->release();
        if (e.material) e.material->release();
    }
    entries_.clear();
    textured_ = false;
}

void TeskD3DBackground::setColor(const float rgb[3]) {
    if (!rgb) return;
    std::copy_n(rgb, 3, color_);
    hasColor_ = true;
}

void TeskD3DBackground::setMatrix(const float m[16]) {
    if (m) view_.setValue(m);
}

void TeskD3DBackground::setMatrix43(const float m[12]) {
    if (!m) return;
    // The twelve values are four rows of three; the added column is 0, 0, 0, 1, which leaves m[9]
    // to m[11] as the translation row.
    const float full[16] = {m[0], m[1], m[2], 0, m[3], m[4],  m[5],  0,
                            m[6], m[7], m[8], 0, m[9], m[10], m[11], 1};
    view_.setValue(full);
}

void TeskD3DBackground::addFaceSet(TeskFaceSet* faceSet, TeskMaterial* material) {
    if (!faceSet) return;
    try {
        entries_.push_back({faceSet, material});
    } catch (const std::bad_alloc&) {
        teskD3DWarn("Unable to add FaceSet to background!");
        return;
    }
    // References are taken once the entry is stored, so a failed push_back leaves both counts as
    // they were.
    faceSet->ref();
    if (material) material->ref();
    if (material && material->getTexture()) textured_ = true;
}

void TeskD3DBackground::draw(TeskView* view) {
    auto* v = dynamic_cast<TeskD3DView*>(view);
    if (!v) return;
    TeskD3DRenderer* renderer = v->getRenderer();
    renderer->setBackgroundColor(color_);
    renderer->clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    if (entries_.empty()) return;

    // A copy, so the view's own projection stays as it is. Only the two depth terms change: near 1
    // and far 3 give -2 and -3, which puts the near plane at depth -1 and the far plane at 1 in a
    // perspective view.
    KqrMatrix projection = v->getProjection();
    projection[2][2] = float(-(far_ + near_) / (far_ - near_));
    projection[3][2] = float(-2 * near_ * far_ / (far_ - near_));
    renderer->setProjection(projection.getValue());
    // With depth test and writing off, drawing order alone decides what shows, and the background
    // leaves no depth behind.
    renderer->setDepth(false);

    float saved[6];
    const bool identity = v->getTextureTransform(saved);
    if (textured_) v->setTextureTransform(nullptr);
    v->beginBackground(view_, projection);
    // Backwards, so the entry added first is drawn last and lies on top.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        v->setMaterial(it->material);
        // A panorama's soft or clear texels show the sky behind.
        const bool textured = it->material && it->material->getTexture();
        const bool blending = (v->viewState & TESK_VIEW_BLENDING_ON) != 0;
        if (textured) v->setBlending(true);
        it->faceSet->draw(v);
        if (textured) v->setBlending(blending);
    }
    v->endBackground();
    // Null stands for the identity, for which the saved values are not used.
    if (textured_) v->setTextureTransform(identity ? nullptr : saved);
}
