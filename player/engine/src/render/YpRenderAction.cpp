/*
 * Keeps the drawing state of a scene walk and passes it to a back-end view: camera, matrix stack,
 * lights, fog, textures and pick. openRenderer takes a factory from the manager, creates the view
 * and attaches it to the window; releaseRenderer undoes this. Nodes then push matrices, add
 * lights, cull boxes and apply appearances as the walk reaches them. Matrices, fog and preferences
 * are recorded even without a view. Values worked out from the stack are cached and dropped when
 * its top changes.
 */
#include <playercore/YpRenderAction.h>

#include "ImageApi.h"
#include "RenderLog.h"

#include <playercore/YpAppearanceState.h>
#include <playercore/YpCamera.h>
#include <playercore/YpDirectionalLight.h>
#include <playercore/YpGeometryNode.h>
#include <playercore/YpNode.h>
#include <playercore/YpPointLight.h>
#include <playercore/YpPrefs.h>
#include <playercore/YpRayPickAction.h>
#include <playercore/YpRenderLightList.h>
#include <playercore/YpShape.h>
#include <playercore/YpSpotLight.h>
#include <playercore/YpTeskManager.h>
#include <playercore/YpTextureNode.h>
#include <playercore/YpTransparentList.h>
#include <playercore/YpWindowDescription.h>

#include <renderutil/TeskDataArray.h>
#include <renderutil/TeskFactory.h>
#include <renderutil/TeskFog.h>
#include <renderutil/TeskTexture.h>
#include <renderutil/TeskView.h>

#include <algorithm>
#include <atomic>

namespace {
constexpr float kQuarterPi = 0.785398f;
// Back-end capability: textures may have sides of different lengths.
constexpr int32_t kCapNonSquareTextures = 6;
// Alpha threshold of the binary pixel layouts.
constexpr int32_t kAlphaThreshold = 0x80;

// One side of a texture: the nearer of the powers of two (from the minimum)
// around it, a tie going up, never above the maximum. A side below the
// minimum keeps its length.
int32_t fitSide(int32_t size, int32_t minimum, int32_t maximum) {
    if (size == 1) size = 2;
    if (size != 0 && size < minimum) return size;
    // The search starts at the minimum, so the results are powers of two only if the minimum is
    // itself one. With limits 1 and 256, a side of 100 stops at 64 and 128 and gives 128 (28 away
    // against 36), 90 gives 64, and 1000 stops at 128 and 256 and gives 256. Zero comes back as
    // the starting value. Sixty-four bits keep the doubling from overflowing.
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
    // The result reads as two rows of three: s' = out[0]*s + out[1]*t + out[2], and t' likewise
    // from out[3] to out[5]. translateTextureMatrix relies on this order, with the shifts at 2 and
    // 5.
    const float values[6] = {m[0][0], m[1][0], m[3][0], m[0][1], m[1][1], m[3][1]};
    std::copy(values, values + 6, out);
}

// The counter is shared by all actions in the process and is atomic, so two threads cannot draw
// the same number. The first one given out is 1.
YpRenderContext nextRenderContext() {
    static std::atomic<YpRenderContext> counter{0};
    return ++counter;
}

float aspectOf(int width, int height) { return height == 0 ? 1.0f : float(width) / float(height); }

template <class T>
void releaseObject(T*& object) {
    if (object) object->release();
    object = nullptr;
}
}  // namespace

// Device failures of the view become log messages, by severity and number.
class YpRenderAction::Logger : public TeskLogger {
public:
    void log(int32_t number, int32_t severity, TeskView*, const char* text) override {
        if (!text) text = "";
        switch (severity) {
            case 1:
                renderInfo(0x40000692, "Renderer Log Message %d, %s ", int(number), text);
                break;
            case 2: renderWarning(0x80000693, "Renderer Warning %d, %s", int(number), text); break;
            case 3: logError(number, text); break;
            case 4:
                // Both calls count on renderFatal leaving by an exception, which openRenderer
                // catches to take the renderer down. If it returned, number 1 would be reported
                // twice.
                if (number == 1) renderFatal(1692, "GL Renderer Choose Pixel Format error");
                renderFatal(1693, "Renderer Fatal Error %d, %s", int(number), text);
            default: break;
        }
    }

private:
    // A known number is reported under its own id and wording, and the back end's text is dropped:
    // 103 becomes 0xC0000698. Another number, say 7, goes out under the general id with that text.
    static void logError(int32_t number, const char* text) {
        struct Known {
            int32_t number;
            uint32_t id;
            const char* text;
        };
        static const Known known[] = {
            {1, 0xC0000694, "GL Renderer Set Pixel Format error"},
            {2, 0xC0000695, "GL Renderer Pixel Format Selection error"},
            {101, 0xC0000696, "D3D Renderer requires DirectX 5 or greater"},
            {102, 0xC0000697, "D3D Renderer could not initialize interfaces"},
            {103, 0xC0000698, "D3D Renderer could not initialize the primary surface"},
            {104, 0xC0000699, "D3D Renderer could not initialize HW or SW render surfaces"},
            {105, 0xC000069A, "D3D Renderer could not enumerate texture formats"},
        };
        for (const Known& k : known) {
            if (k.number != number) continue;
            renderError(k.id, "%s", k.text);
            return;
        }
        renderError(0xC000069B, "Renderer Error %d, %s", int(number), text);
    }
};

YpRenderAction::YpRenderAction()
    : context_(nextRenderContext()),
      camera_(std::make_unique<YpCamera>()),
      stack_(1),
      pick_(std::make_unique<YpRayPickAction>(this)),
      lights_(std::make_unique<YpRenderLightList>(this, kMaxLights)),
      transparent_(std::make_unique<YpTransparentList>()) {
    camera_->setNearDistance(0.1f);
    camera_->setFarDistance(50.0f);
}

YpRenderAction::YpRenderAction(const YpWindowDescription& window, bool fullScreen,
                               YpTeskManager* manager, YpPrefs* prefs)
    : YpRenderAction() {
    manager_ = manager;
    prefs_ = prefs;
    // Must come before the camera line: attachView stores the window's size in width_ and height_,
    // and the aspect ratio is taken from them.
    openRenderer(window, fullScreen, true);
    camera_->setFieldOfView(kQuarterPi, aspectOf(width_, height_));
}

YpRenderAction::YpRenderAction(TeskFactory* factory, TeskView* view) : YpRenderAction() {
    setRenderer(factory, view);
}

void YpRenderAction::setRenderer(TeskFactory* factory, TeskView* view) {
    // The new view is referenced before the old one is released, so passing the view already held
    // does not destroy it in between.
    if (view) view->ref();
    releaseObject(view_);
    view_ = view;
    factory_ = factory;
    context_ = nextRenderContext();
    textureMatrixSent_ = false;
}

YpRenderAction::~YpRenderAction() {
    // Held shapes and lights go before the renderer, because removing a light switches it off
    // through getView. The lists are then empty when their own destructors run.
    transparent_->clear();
    lights_->removeAll();
    releaseRenderer();
    if (headlight_) headlight_->unref();
}

// ---- the renderer

TeskLogger* YpRenderAction::getLogger() const { return logger_.get(); }

void YpRenderAction::openRenderer(const YpWindowDescription& window, bool fullScreen,
                                  bool withLogger) {
    if (!manager_) return;
    try {
        factory_ = manager_->openRenderer(&window);
        view_ = static_cast<TeskView*>(factory_->create(TESK_VIEW));
        context_ = nextRenderContext();
        textureMatrixSent_ = false;
        if (!view_) return;
        // The logger has to be in place before attachView, so that failures while attaching are
        // reported. The view gets a bare pointer to it; as a member it is destroyed only after the
        // destructor's body has released the view.
        if (withLogger && !logger_) logger_ = std::make_unique<Logger>();
        view_->setLogger(logger_.get());
        fogObject_ = static_cast<TeskFog*>(factory_->create(TESK_FOG));
        attachView(window, fullScreen);
        if (prefs_)
            applyPreferences(prefs_);
        else
            applyDefaultPreferences();
        logRendererDescription();
    } catch (...) {
        // A fatal renderer message: nothing of this renderer stays.
        releaseRenderer();
        throw;
    }
}

// Attaches the view to the window's surface; failures are fatal.
void YpRenderAction::attachView(const YpWindowDescription& window, bool fullScreen) {
    const bool allowHardware = prefs_ ? !prefs_->forceSoftwareRendering : false;
    const int32_t result = view_->attachWindow(window.surface, fullScreen, allowHardware);
    if (result == 1) renderFatal(1548, "Window size is not supported");
    if (result == 2) renderFatal(1549, "Renderer requires fullscreen mode");
    if (result != 0) renderFatal(1550, "Renderer initialization failure %d", int(result));
    width_ = window.getWidth();
    height_ = window.getHeight();
    view_->setWindowSize(uint32_t(width_), uint32_t(height_), 0, 0);
    loadModelMatrix();
}

void YpRenderAction::applyDefaultPreferences() {
    if (!view_) return;
    // The second argument is the mask of the bits to change; bits outside it keep their value.
    view_->setRenderOptions(TESK_OPT_FILTER_FASTEST, 0x70);
    setTransparency(true);
}

void YpRenderAction::logRendererDescription() {
    const char* renderer = nullptr;
    const char* vendor = nullptr;
    const char* version = nullptr;
    view_->getDriverInfo(&renderer, &vendor, &version);
    YpString* unknown = ypGetMessageText(0x4000068E, "Unknown");
    // The fallback may point into the message string, so that string is deleted only after the
    // last line that can print it.
    const char* fallback = unknown ? unknown->getString() : "Unknown";
    auto text = [fallback](const char* s) { return s && *s ? s : fallback; };
    renderInfo(0x4000068F, "Current Graphics Renderer");
    renderInfo(0x40000690, " Name: %s", text(vendor));
    renderInfo(0x40000691, " Description: %s %s", text(renderer), text(version));
    ypDeleteString(unknown);
}

void YpRenderAction::releaseRendererObjects() {
    // The order matters: the fog is detached while the view still exists, and the view itself is
    // released last.
    pick_->releasePickObject();
    if (fogObject_ && fogEnabled_ && view_) fogObject_->detach(view_);
    fogEnabled_ = false;
    releaseObject(fogObject_);
    releaseObject(panoramaCoords_);
    releaseObject(panoramaTexCoords_);
    releaseObject(view_);
}

void YpRenderAction::releaseRenderer() {
    releaseRendererObjects();
    // A frame cut off here must not be finished by endFrame on the next view.
    frameStarted_ = false;
    if (factory_ && manager_) manager_->releaseFactory(factory_);
    factory_ = nullptr;
}

void YpRenderAction::reopenRenderer(const YpWindowDescription& window, bool fullScreen) {
    // Read before releaseRenderer, which clears fogEnabled_; the kind and colour survive it. With
    // the flag cleared, setFog attaches the new fog object to the new view.
    const bool hadFog = fogEnabled_;
    releaseRenderer();
    openRenderer(window, fullScreen, true);
    // The Fog node sets its range again in the next frame.
    if (hadFog) setFog(fogKind_, fogColour_, 0);
}

// ---- the window

YpResult YpRenderAction::setWindowSize(int width, int height) {
    YpResult result = kYpSuccess;
    // Negative sizes are clamped because the cast to unsigned would turn -1 into 4294967295. A
    // failure is returned, but the size and aspect ratio are taken over all the same.
    if (view_ && view_->setWindowSize(uint32_t(std::max(width, 0)), uint32_t(std::max(height, 0)),
                                      0, 0) == 1)
        result = kYpFailure;
    width_ = width;
    height_ = height;
    camera_->setFieldOfView(camera_->getFieldOfView(), aspectOf(width, height));
    return result;
}

void YpRenderAction::setDefaultClearColour(float r, float g, float b) {
    clearColour_[0] = r;
    clearColour_[1] = g;
    clearColour_[2] = b;
}

void YpRenderAction::setHeadlightNode(YpDirectionalLight* node) {
    if (node) node->ref();
    if (headlight_) headlight_->unref();
    headlight_ = node;
}

int YpRenderAction::applyPreferences(const YpPrefs* prefs) {
    if (!prefs) return 0;
    // Remembered for the return value: 1 if textures or transparency went on or off. A change of
    // filter quality alone is applied but returns 0.
    const bool texturesOffBefore = texturesOff_;
    const uint32_t flagsBefore = frameFlags_;
    texturesOff_ = !prefs->textures;
    if (view_) {
        // With textures off, the quality and two-pass settings are ignored. With them on, quality
        // 1 and twoPassTextures 1 give TESK_OPT_FILTER_BEST | TESK_OPT_MULTIPASS.
        uint32_t options = TESK_OPT_TEXTURES_OFF;
        if (!texturesOff_) {
            options = prefs->textureQuality == 0   ? TESK_OPT_FILTER_MASK
                      : prefs->textureQuality == 1 ? TESK_OPT_FILTER_BEST
                                                   : TESK_OPT_FILTER_FASTEST;
            if (prefs->twoPassTextures == 1) options |= TESK_OPT_MULTIPASS;
        }
        view_->setRenderOptions(options, 0xF0);
    }
    setTransparency(prefs->transparency != 0);
    return texturesOff_ != texturesOffBefore || frameFlags_ != flagsBefore ? 1 : 0;
}

// Off selects the back-ends' screen-door transparency instead of blending.
void YpRenderAction::setTransparency(bool on) {
    if (on)
        frameFlags_ |= kTransparencyOn;
    else
        frameFlags_ &= ~kTransparencyOn;
    if (view_) view_->setRenderOptions(on ? 0 : TESK_OPT_STIPPLE_MODE, TESK_OPT_STIPPLE_MODE);
}

// ---- matrices

void YpRenderAction::loadModelMatrix() {
    if (view_) view_->setModelMatrix(getMatrix().getValue());
}

void YpRenderAction::push(const KqrMatrix& m) {
    // Entries are kept for reuse once made.
    if (size_t(top_ + 1) >= stack_.size()) stack_.emplace_back();
    Entry& next = stack_[size_t(top_ + 1)];
    // Points are row vectors, so the new matrix goes on the left and acts first. Over a parent
    // that moves x by 10, a pushed scale of 2 takes x = 1 to 2 and then to 12.
    next.matrix = m * stack_[size_t(top_)].matrix;
    // A reused entry still holds the inverse of its earlier matrix.
    next.inverseValid = false;
    ++top_;
    modelViewValid_ = false;
}

void YpRenderAction::pushMatrix(const KqrMatrix& m) {
    push(m);
    loadModelMatrix();
}

void YpRenderAction::popMatrix() {
    popMatrixFast();
    loadModelMatrix();
}

// Leaves the view's matrix alone, for walks that only need the matrix itself, and pairs with
// popMatrixFast.
void YpRenderAction::pushMatrixTransform(const KqrMatrix& m) { push(m); }

void YpRenderAction::popMatrixFast() {
    if (top_ > 0) --top_;
    modelViewValid_ = false;
}

// Pushing the identity copies the top, which the caller may then edit in place. It must do so
// before getInverseMatrix or getModelViewMatrix is called, since their caches do not notice a
// later write, and must call loadModelMatrix if the view is to follow.
KqrMatrix& YpRenderAction::pushCopy() {
    push(KqrMatrix::identity());
    return stack_[size_t(top_)].matrix;
}

void YpRenderAction::translate(float x, float y, float z) {
    KqrMatrix t;
    t.setTranslate(KqrVec3f(x, y, z));
    Entry& e = stack_[size_t(top_)];
    // Changes the top entry itself, so the shift lasts until that entry is popped. It is in local
    // units: under a scale of 2, translate(3, 0, 0) moves the origin by 6.
    e.matrix = t * e.matrix;
    e.inverseValid = false;
    modelViewValid_ = false;
    loadModelMatrix();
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

const KqrMatrix& YpRenderAction::getModelViewMatrix() {
    // Stack changes and resetFrame clear this flag, a camera change does not, so the camera has to
    // stay as it is between them.
    if (!modelViewValid_) {
        modelView_ = getMatrix() * camera_->getViewMatrix();
        modelViewValid_ = true;
    }
    return modelView_;
}

// Returns 1 if the box is out of view and 0 if it may be visible. Bit n of a mask stands for the
// plane pair of axis n; a cleared bit means the box is inside that pair, so boxes within it need
// no test there.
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
        // A box inside in x and y but crossing in z turns mask 7 into 4, so its contents are
        // tested in z alone.
        if (below == 0 && above == 0) out &= ~(1 << axis);
    }
    if (maskOut) *maskOut = out;
    return 0;
}

// ---- lights

YpRenderLight* YpRenderAction::addLight(YpRenderLight::Kind kind, YpLight* light) {
    // The current matrix is stored with the light, so it has to be pushed already. A full list
    // gives null, as a null node does.
    return light ? lights_->add(kind, light, getMatrix()) : nullptr;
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

void YpRenderAction::removeLight(YpRenderLight* light) { lights_->remove(light); }

void YpRenderAction::removeAllLights() { lights_->removeAll(); }

int YpRenderAction::getNumLights() const { return lights_->getCount(); }

YpRenderLight* YpRenderAction::getLight(int i) const {
    return i >= 0 && i < lights_->getCount() ? lights_->get(i) : nullptr;
}

// ---- fog

void YpRenderAction::setFog(int kind, const float colour[3], float range) {
    if (kind == 0) {
        disableFog();
        return;
    }
    fogKind_ = kind;
    std::copy(colour, colour + 3, fogColour_);
    fogRange_ = range;
    if (fogObject_ && view_) {
        if (!fogEnabled_) fogObject_->attach(view_);
        fogObject_->setColor(fogColour_);
        fogObject_->setVisibilityRange(range);
        if (kind == 1) fogObject_->setType(TESK_FOG_LINEAR);
        if (kind == 2 || kind == 3) fogObject_->setType(TESK_FOG_EXPONENTIAL);
    }
    fogEnabled_ = true;
}

void YpRenderAction::disableFog() {
    if (fogEnabled_ && fogObject_ && view_) fogObject_->detach(view_);
    fogEnabled_ = false;
}

// ---- textures and appearances

void YpRenderAction::fitTextureImage(int32_t& width, int32_t& height) {
    if (!view_) return;
    const bool square = !view_->hasCapability(kCapNonSquareTextures);
    int32_t minW = 1, minH = 1, maxW = 1, maxH = 1;
    view_->getTextureSizeLimits(&minW, &minH, &maxW, &maxH);
    int32_t w = fitSide(width, minW, maxW);
    int32_t h = fitSide(height, minH, maxH);
    // For a back end that wants squares, 256 by 64 becomes 256 by 256, or 128 by 128 if the height
    // may not exceed 128.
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
    // Read after the resize, which may have replaced the pixels and changed the size. Rows are
    // packed with one byte per component: 3 components and a width of 128 give 384 bytes.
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
    // Expects a view. The zeros stored for a null matrix mean nothing by themselves;
    // textureMatrixSent_ tells whether the stored values count. The record lets applyAppearance
    // skip a repeat.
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
    // takeChangedFlags stands first so that it is called even when differs is already true.
    if (state->takeChangedFlags() || differs) sendTextureMatrix(matrix);
}

int YpRenderAction::drawRenderObject(YpShape* shape) {
    YpGeometryNode* geometry = shape ? shape->getGeometryNode() : nullptr;
    YpGeometryRenderObject* record = geometry ? geometry->getRenderRecord() : nullptr;
    return record ? record->draw(this) : 0;
}

// Text's glyphs move the texture with the local matrix.
void YpRenderAction::sendLocalTextureMatrix() {
    if (view_) view_->setTextureTransform(localTextureMatrix_);
}

void YpRenderAction::beginTextureMatrix() {
    ++textureMatrixDepth_;
    static const float identity[6] = {1, 0, 0, 0, 1, 0};
    std::copy(textureMatrixSent_ ? sentTextureMatrix_ : identity,
              (textureMatrixSent_ ? sentTextureMatrix_ : identity) + 6, localTextureMatrix_);
}

void YpRenderAction::translateTextureMatrix(float s, float t) {
    float* m = localTextureMatrix_;
    // The shift is made in the coordinates before the matrix and adds up over calls: with a factor
    // of 0.5 for s and a shift of 0.1, translating s by 0.2 gives 0.1 + 0.5 * 0.2 = 0.2.
    m[2] += m[0] * s + m[1] * t;
    m[5] += m[3] * s + m[4] * t;
    sendLocalTextureMatrix();
}

void YpRenderAction::endTextureMatrix() {
    if (textureMatrixDepth_ > 0) --textureMatrixDepth_;
    // Puts back what sentTextureMatrix_ records. Without this the view would hold a glyph's matrix
    // while applyAppearance took it for unchanged.
    if (view_) view_->setTextureTransform(textureMatrixSent_ ? sentTextureMatrix_ : nullptr);
}

// ---- picks

int YpRenderAction::pickAtWindowPoint(int x, int y, YpNode* root) {
    if (!root) return 0;
    const float fx = width_ > 0 ? float(x) / float(width_) : 0.5f;
    const float fy = height_ > 0 ? float(y) / float(height_) : 0.5f;
    camera_->updateMatrices();
    KqrVec3f nearPoint, farPoint;
    camera_->getPickRay(fx, fy, nearPoint, farPoint);
    pick_->setRay(nearPoint, farPoint, this);
    root->pick(pick_.get());
    return pick_->hasHit() ? 1 : 0;
}

void YpRenderAction::endPick() { pick_->endPick(); }
