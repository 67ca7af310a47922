#include <playercore/YpRenderAction.h>

#include "ImageApi.h"

#include <playercore/YpAppearanceState.h>
#include <playercore/YpCamera.h>
#include <playercore/YpDirectionalLight.h>
#include <playercore/YpGeometryNode.h>
#include <playercore/YpNode.h>
#include <playercore/YpPointLight.h>
#include <playercore/YpShape.h>
#include <playercore/YpSpotLight.h>
#include <playercore/YpTextureNode.h>

#include <renderutil/TeskFactory.h>
#include <renderutil/TeskTexture.h>
#include <renderutil/TeskView.h>

#include <algorithm>
#include <atomic>

namespace {
// Back-end capability: textures may have sides of different lengths.
constexpr int32_t kCapNonSquareTextures = 6;
// Alpha threshold of the binary pixel layouts.
constexpr int32_t kAlphaThreshold = 0x80;

YpRenderContext nextRenderContext() {
    static std::atomic<YpRenderContext> counter{0};
    return ++counter;
}

// One side of a texture: the nearer of the powers of two (from the minimum)
// around it, a tie going up, never above the maximum. A side below the
// minimum keeps its length.
int32_t fitSide(int32_t size, int32_t minimum, int32_t maximum) {
    if (size == 1) size = 2;
    if (size != 0 && size < minimum) return size;
    int64_t lower = std::max(minimum, 1);
    while (2 * lower < size && 2 * lower < maximum) lower *= 2;
    const int64_t upper = 2 * lower;
    if (size - lower < upper - size) return int32_t(lower);
    return int32_t(std::min<int64_t>(upper, std::max(maximum, 1)));
}

// The back-end pixel layout of an image with that many components; -1 for
// a count it has none for.
int32_t pixelLayout(int32_t components, bool binaryAlpha) {
    switch (components) {
        case 1: return TESK_PIXELS_L;
        case 2: return binaryAlpha ? TESK_PIXELS_LA_BINARY : TESK_PIXELS_LA;
        case 3: return TESK_PIXELS_RGB;
        case 4: return binaryAlpha ? TESK_PIXELS_RGBA_BINARY : TESK_PIXELS_RGBA;
        default: return -1;
    }
}

// The six floats of a row-vector matrix that map (s, t).
void textureFloats(const KqrMatrix& m, float out[6]) {
    const float values[6] = {m[0][0], m[1][0], m[3][0], m[0][1], m[1][1], m[3][1]};
    std::copy(values, values + 6, out);
}
}  // namespace

YpRenderAction::YpRenderAction() : YpRenderAction(nullptr, nullptr) {}

YpRenderAction::YpRenderAction(TeskFactory* factory, TeskView* view)
    : camera_(std::make_unique<YpCamera>()), stack_(1) {
    camera_->setNearDistance(0.1f);
    camera_->setFarDistance(50.0f);
    setRenderer(factory, view);
}

YpRenderAction::~YpRenderAction() {
    clearDeferred();
    if (view_) view_->release();
}

void YpRenderAction::setRenderer(TeskFactory* factory, TeskView* view) {
    teskAssign(view_, view);
    factory_ = factory;
    context_ = nextRenderContext();
    textureMatrixSent_ = false;
}

void YpRenderAction::resetFrame() {
    top_ = 0;
    stack_[0] = Entry();
    planeMask_ = kAllPlanes;
}

void YpRenderAction::traverse(YpNode* root, uint32_t mask) {
    transformChanged_ = false;
    resetFrame();
    if (root) root->traverseFlagged(this, mask);
}

void YpRenderAction::push(const KqrMatrix& m) {
    // Entries are kept for reuse once made.
    if (size_t(top_ + 1) >= stack_.size()) stack_.emplace_back();
    Entry& next = stack_[size_t(top_ + 1)];
    next.matrix = m * stack_[size_t(top_)].matrix;
    next.inverseValid = false;
    ++top_;
}

void YpRenderAction::pushMatrix(const KqrMatrix& m) { push(m); }

void YpRenderAction::popMatrix() { popMatrixFast(); }

void YpRenderAction::pushMatrixTransform(const KqrMatrix& m) { push(m); }

void YpRenderAction::popMatrixFast() {
    if (top_ > 0) --top_;
}

const KqrMatrix& YpRenderAction::getMatrix() const { return stack_[size_t(top_)].matrix; }

const KqrMatrix& YpRenderAction::getInverseMatrix() {
    Entry& e = stack_[size_t(top_)];
    if (!e.inverseValid) {
        e.inverse = e.matrix.inverse();
        e.inverseValid = true;
    }
    return e.inverse;
}

int YpRenderAction::cullBox(const YpBox3f& box, int maskIn, int* maskOut) {
    if (maskOut) *maskOut = maskIn;
    if (maskIn == 0) return 0;
    if (box.isEmpty()) return 1;
    camera_->updateMatrices();
    const KqrMatrix toClip = getMatrix() * camera_->getViewMatrix();
    // Corners in homogeneous clip space: inside a plane pair of axis a
    // means -w <= c[a] <= w, which stays linear whatever w's sign.
    float clip[8][4];
    for (int c = 0; c < 8; ++c) {
        const float p[3] = {c & 1 ? box.max[0] : box.min[0], c & 2 ? box.max[1] : box.min[1],
                            c & 4 ? box.max[2] : box.min[2]};
        for (int j = 0; j < 4; ++j)
            clip[c][j] =
                p[0] * toClip[0][j] + p[1] * toClip[1][j] + p[2] * toClip[2][j] + toClip[3][j];
    }
    int out = maskIn;
    for (int axis = 0; axis < 3; ++axis) {
        if (!(maskIn & (1 << axis))) continue;
        int below = 0, above = 0;
        for (const auto& v : clip) {
            if (v[axis] < -v[3]) ++below;
            if (v[axis] > v[3]) ++above;
        }
        if (below == 8 || above == 8) return 1;
        if (below == 0 && above == 0) out &= ~(1 << axis);
    }
    if (maskOut) *maskOut = out;
    return 0;
}

YpRenderLight* YpRenderAction::addLight(YpRenderLight::Kind kind, YpLight* light) {
    if (int(lights_.size()) >= kMaxLights) return nullptr;
    lights_.push_back(std::make_unique<YpRenderLight>(YpRenderLight{kind, light, getMatrix()}));
    return lights_.back().get();
}

YpRenderLight* YpRenderAction::addDirectionalLight(YpDirectionalLight* light) {
    return addLight(YpRenderLight::kDirectional, light);
}

YpRenderLight* YpRenderAction::addPointLight(YpPointLight* light) {
    return addLight(YpRenderLight::kPoint, light);
}

YpRenderLight* YpRenderAction::addSpotLight(YpSpotLight* light) {
    return addLight(YpRenderLight::kSpot, light);
}

void YpRenderAction::removeLight(YpRenderLight* light) {
    auto it = std::find_if(lights_.begin(), lights_.end(),
                           [light](const auto& l) { return l.get() == light; });
    if (it != lights_.end()) lights_.erase(it);
}

void YpRenderAction::removeAllLights() { lights_.clear(); }

void YpRenderAction::setFog(int kind, const float colour[3], float range) {
    if (kind == 0) {
        disableFog();
        return;
    }
    fogKind_ = kind;
    std::copy(colour, colour + 3, fogColour_);
    fogRange_ = range;
    fogEnabled_ = true;
}

void YpRenderAction::disableFog() { fogEnabled_ = false; }

// ---- textures and appearances

void YpRenderAction::fitTextureImage(int32_t& width, int32_t& height) {
    if (!view_) return;
    const bool square = !view_->hasCapability(kCapNonSquareTextures);
    int32_t minW = 1, minH = 1, maxW = 1, maxH = 1;
    view_->getTextureSizeLimits(&minW, &minH, &maxW, &maxH);
    int32_t w = fitSide(width, minW, maxW);
    int32_t h = fitSide(height, minH, maxH);
    if (square && w != h) {
        // The larger side wins, within the other side's maximum.
        if (w > h)
            w = h = w > maxH ? maxH : w;
        else
            w = h = h > maxW ? maxW : h;
    }
    width = w;
    height = h;
}

TeskTexture* YpRenderAction::createTexture(YpImage* image) {
    if (!image || !image->data || !factory_) return nullptr;
    int32_t w = image->getWidth(), h = image->getHeight();
    fitTextureImage(w, h);
    // A failed resize leaves the image as it was; the back-end scales it.
    if (w != image->getWidth() || h != image->getHeight()) image->resizeImage(w, h);
    TeskObject* made = factory_->create(TESK_TEXTURE);
    if (!made) return nullptr;
    auto* texture = static_cast<TeskTexture*>(made);
    const bool binary = image->getProperty(YpAllOrNothingAlpha) != 0;
    TeskImage description;
    description.pixels = image->data;
    description.width = image->getWidth();
    description.height = image->getHeight();
    description.rowBytes = image->getComponents() * image->getWidth();
    description.format = pixelLayout(image->getComponents(), binary);
    description.threshold = kAlphaThreshold;
    if (description.format < 0 || !texture->setImage(&description)) {
        texture->release();
        return nullptr;
    }
    // The texture keeps its own copy of the pixels; a buffer the image only
    // borrows stays its owner's.
    if (!image->keepData) YpImage::freeData(image->getData());
    image->data = nullptr;
    image->keepData = 0;
    return texture;
}

void YpRenderAction::sendTextureMatrix(const KqrMatrix* matrix) {
    float values[6] = {};
    if (matrix) textureFloats(*matrix, values);
    view_->setTextureTransform(matrix ? values : nullptr);
    textureMatrixSent_ = matrix != nullptr;
    std::copy(values, values + 6, sentTextureMatrix_);
}

void YpRenderAction::applyAppearance(YpAppearanceState* state) {
    if (!view_ || !state) return;
    view_->setMaterial(state->getMaterialObject());
    YpTextureNode* texture = state->getTextureNode();
    if (!texture) return;
    if (texture->needsUpdate() && texture->updateReady()) state->attach(texture);
    const KqrMatrix* matrix = state->getTextureMatrix();
    bool differs = (matrix != nullptr) != textureMatrixSent_;
    if (matrix && !differs) {
        float values[6];
        textureFloats(*matrix, values);
        differs = !std::equal(values, values + 6, sentTextureMatrix_);
    }
    if (state->takeChangedFlags() || differs) sendTextureMatrix(matrix);
}

int YpRenderAction::drawRenderObject(YpShape* shape) {
    YpGeometryNode* geometry = shape ? shape->getGeometryNode() : nullptr;
    YpGeometryRenderObject* record = geometry ? geometry->getRenderRecord() : nullptr;
    return record ? record->draw(this) : 0;
}

// ---- transparency

int YpRenderAction::deferTransparentShape(YpShape* shape) {
    if (!shape) return 0;
    if (size_t(deferredCount_) >= deferred_.size()) deferred_.emplace_back();
    YpTransparentEntry& entry = deferred_[size_t(deferredCount_++)];
    shape->ref();
    entry.shape = shape;
    entry.matrix = getMatrix();
    const YpBox3f& box = shape->getBoundingBox();
    KqrVec3f centre;
    if (!box.isEmpty())
        centre.setValue((box.min[0] + box.max[0]) / 2, (box.min[1] + box.max[1]) / 2,
                        (box.min[2] + box.max[2]) / 2);
    entry.matrix.multVecMatrix(centre, centre);
    entry.distance = (centre - camera_->getPosition()).length();
    entry.lights.clear();
    for (const auto& light : lights_) {
        entry.lights.push_back(*light);
        if (light->node) light->node->ref();
    }
    return int(entry.lights.size());
}

void YpRenderAction::clearDeferred() {
    for (int i = 0; i < deferredCount_; ++i) {
        YpTransparentEntry& entry = deferred_[size_t(i)];
        for (YpRenderLight& light : entry.lights)
            if (light.node) light.node->unref();
        entry.lights.clear();
        if (entry.shape) entry.shape->unref();
        entry.shape = nullptr;
    }
    deferredCount_ = 0;
}
