/*
 * Runs a frame on the Direct3D renderer and keeps the state that shapes are drawn with.
 * startRender() settles fog, projection, background and camera, beginShape() prepares each shape,
 * and finishRender() ends the scene and presents it. Matrices are recomputed only when a dirty
 * flag asks for it, and render state is compared with a record of what was last applied, so that
 * only differences reach the renderer. That record must therefore be corrected whenever device
 * state is changed behind it. Lights sit in a fixed table of slots, and power tables are kept for
 * the life of the view.
 */
#include <render_d3d/TeskD3DView.h>

#include <render_d3d/TeskD3DFog.h>
#include <render_d3d/TeskD3DLog.h>
#include <render_d3d/TeskD3DMaterial.h>
#include <render_d3d/TeskD3DTexture.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace {

uint8_t d3dColorByte(float c) {
    // NaN and values outside 0..1 are held to the byte's range.
    const float clamped = c > 0 ? std::min(c, 1.0f) : 0.0f;
    // Rounds to the nearest step: 0.5 gives 127.5, which becomes 128.
    return uint8_t(std::lround(clamped * 255.0f));
}

// The frustum of the camera as a projection with row vectors.
KqrMatrix d3dProjection(const TeskCamera& c) {
    KqrMatrix m;
    const float l = c.left, r = c.right, b = c.bottom, t = c.top;
    const float n = c.nearDistance, f = c.farDistance;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m[i][j] = 0;
    // A frustum with no width, height or depth leaves the matching terms at zero instead of
    // dividing by zero.
    if (r != l) m[0][0] = 2 * n / (r - l);
    if (t != b) m[1][1] = 2 * n / (t - b);
    if (f != n) {
        // Depth runs from -1 at the near plane to 1 at the far one. With n = 1 and f = 3 the terms
        // are -2 and -3: z = -1 gives -1 over w = 1, and z = -3 gives 3 over w = 3.
        m[2][2] = -(f + n) / (f - n);
        m[3][2] = -2 * n * f / (f - n);
    }
    m[2][3] = -1;
    return m;
}

}  // namespace

TeskD3DView::TeskD3DView(TeskFactory* factory)
    : factory_(factory), renderer_(std::make_unique<TeskD3DRenderer>(this)) {
    objectBox_.makeEmpty();
}

TeskD3DView::~TeskD3DView() {
    // The renderer was given a pointer to this view, so it goes first, while the view's members
    // still exist.
    renderer_.reset();
    for (TeskPowerTable* table : powerTables_) table->release();
}

// Results 0 and 1 both keep the window; anything higher counts as failure and leaves the view
// without one. A window already attached is shut down first.
int32_t TeskD3DView::attachWindow(void* window, uint32_t second, bool allowHardware) {
    if (window_) renderer_->shutdown();
    window_ = static_cast<plat::GlSurface*>(window);
    const int32_t result = renderer_->init(window, second, allowHardware);
    if (result > 1) {
        window_ = nullptr;
        return result;
    }
    fogMode_ = renderer_->getFogMode();
    resetRenderState();
    return result;
}

// Returns 0 on success and 1 on failure. The base class takes the new size even if the renderer
// then fails to resize.
int32_t TeskD3DView::setWindowSize(uint32_t width, uint32_t height, int32_t x, int32_t y) {
    TeskView::setWindowSize(width, height, x, y);
    if (!renderer_->resize(width, height)) return 1;
    fogMode_ = renderer_->getFogMode();
    return 0;
}

// The strings come back through the three out parameters; the return value is always null.
const char* TeskD3DView::getDriverInfo(const char** renderer, const char** vendor,
                                       const char** version) {
    renderer_->getDriverInfo(renderer, vendor, version);
    return nullptr;
}

bool TeskD3DView::handlePaint() {
    renderer_->present();
    return true;
}

bool TeskD3DView::redraw() {
    renderer_->present();
    return true;
}

int32_t TeskD3DView::realizePalette() {
    renderer_->realizePalette();
    return 0;
}

bool TeskD3DView::setModelMatrix(const float m[16]) {
    if (!m) return false;
    model_.setValue(m);
    // The object-space box depends on the model matrix alone, which is why the camera setters
    // leave its flag untouched.
    modelViewDirty_ = objectBoxDirty_ = true;
    return true;
}

bool TeskD3DView::setModelMatrix43(const float m[12]) {
    if (!m) return false;
    float full[16];
    teskExpandMatrix43(m, full);
    model_.setValue(full);
    modelViewDirty_ = objectBoxDirty_ = true;
    return true;
}

// Stores into the camera only; startRender() copies the camera's matrix into cameraView_, from
// which the model-view matrix is built.
bool TeskD3DView::setCameraMatrix(const float m[16]) {
    camera->setMatrix(m);
    modelViewDirty_ = true;
    return true;
}

bool TeskD3DView::setCameraMatrix43(const float m[12]) {
    camera->setMatrix43(m);
    modelViewDirty_ = true;
    return true;
}

void TeskD3DView::updateModelView() {
    if (!modelViewDirty_) return;
    // Row vectors: the model matrix applies first.
    modelView_ = model_ * cameraView_;
    // The inverse transpose keeps normals perpendicular under uneven scaling: a scale of 2 along x
    // becomes 0.5 for normals.
    normalMatrix_ = modelView_.inverse().transpose();
    modelViewDirty_ = false;
}

// rendering_ is set even when the result is false, so finishRender() will still close the scene.
bool TeskD3DView::startRender() {
    rendering_ = true;
    // Forgets the last frame's texture, so it is not taken for one already bound.
    boundTexture = nullptr;
    renderer_->beginScene();
    camera->update();

    if (pendingFog != currentFog) {
        // The old fog is disabled while currentFog still points to it; adopting the pending one
        // comes after.
        if (currentFog) currentFog->disable();
        adoptPendingFog();
    }
    // A change of transparency mode starts alpha test and screen door anew.
    if (stateResetPending_) {
        renderer_->setAlphaTest(false);
        renderer_->setStippleTransparency(false);
        viewState &= ~(TESK_VIEW_ALPHA_TEST_ON | TESK_VIEW_STIPPLE_ON);
        appliedState = 0;
        // Clearing these bits in the record lets applyRenderState() see a difference when a shape
        // next asks for them.
        appliedRenderState &= ~0xE0u;
        loadedMaterialToken = 0;
        stateResetPending_ = false;
        shapeMode_ = -1;
    }

    // The projection comes first, so that even the first frame's
    // background is placed from this frame's camera.
    projection_ = d3dProjection(*camera);
    if (background) {
        // The background is drawn through the same matrices as shapes, so it needs this frame's
        // camera in place beforehand.
        cameraView_ = camera->matrix;
        modelViewDirty_ = true;
        background->draw(this);
        modelViewDirty_ = true;
    } else {
        renderer_->clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    }

    renderer_->setProjection(projection_.getValue());
    // Set again after the background, so shapes start from the camera's matrix whatever the
    // drawing above left in cameraView_.
    cameraView_ = camera->matrix;
    modelViewDirty_ = true;
    // Depth testing is turned back on in case the background switched it off.
    renderer_->setDepth(true);
    if (currentFog) applyFog();
    return renderer_->isReady();
}

// Must be paired with startRender(): a second call in a row finds rendering_ cleared, warns and
// returns false. Fog is taken down before the scene ends, and the result tells whether the frame
// was presented.
bool TeskD3DView::finishRender() {
    if (!rendering_) {
        teskD3DWarn("FinishRender with no startRender");
        return false;
    }
    if (currentFog) endFog();
    renderer_->endScene();
    const bool shown = renderer_->present();
    rendering_ = false;
    return shown;
}

void TeskD3DView::applyFog() {
    auto* fog = dynamic_cast<TeskD3DFog*>(currentFog);
    if (!fog) return;
    fog->updateActive();
    if (!fog->isActive()) return;
    const float range = fog->getVisibilityRange();
    // A range of zero or less means no fog, which also keeps the division for the density below
    // valid.
    if (range <= 0) {
        renderer_->setFogEnable(false);
        return;
    }
    renderer_->setFogEnable(true);
    fogType_ = fog->getType();
    fogRange_ = range;
    std::copy_n(fog->getColor(), 3, fogColor_);
    // Packs opaque alpha, red, green and blue from the high byte down: the colour 1, 0.5, 0
    // becomes 0xFFFF8000.
    fogPacked_ = 0xFF000000u | uint32_t(d3dColorByte(fogColor_[0])) << 16 |
                 uint32_t(d3dColorByte(fogColor_[1])) << 8 | d3dColorByte(fogColor_[2]);
    renderer_->setFogColor(fogPacked_);
    if (fogType_ == TESK_FOG_LINEAR) {
        renderer_->setFogTableMode(D3DFOG_LINEAR);
        renderer_->setFogStart(0);
        renderer_->setFogEnd(range);
    } else {
        renderer_->setFogTableMode(D3DFOG_EXP);
        // Exponential fog leaves e to the power of -(distance × density) of the object's colour,
        // so at the visibility range e^-4, about 2 percent, remains. A range of 50 gives a density
        // of 0.08.
        renderer_->setFogDensity(4 / range);
    }
}

void TeskD3DView::endFog() {
    auto* fog = dynamic_cast<TeskD3DFog*>(currentFog);
    // Fog that applyFog() found inactive was never switched on, so there is nothing to undo.
    if (!fog || !fog->isActive()) return;
    fog->takeActive();
    renderer_->setFogEnable(false);
}

// The early return relies on blending_ matching the device. Depth writes go off while blending, so
// that a transparent surface does not hide what is drawn behind it later.
void TeskD3DView::setBlending(bool on) {
    if (on == blending_) return;
    blending_ = on;
    renderer_->setDepthWrite(!on);
    if (on)
        viewState |= TESK_VIEW_BLENDING_ON;
    else
        viewState &= ~TESK_VIEW_BLENDING_ON;
    renderer_->setTransparency(on);
}

bool TeskD3DView::setRenderOptions(uint32_t value, uint32_t mask) {
    const uint32_t old = renderOptions_;
    // Only bits in the mask change: old 1100 with value 0011 and mask 0110 gives 1010.
    renderOptions_ = (old & ~mask) | (value & mask);
    const uint32_t changed = old ^ renderOptions_;
    if (changed & TESK_OPT_STIPPLE_MODE) {
        // The switch of mode is left to startRender(), which resets alpha test and screen door
        // before anything is drawn. The view state bit set below picks the branch that
        // applyRenderState() takes.
        stateResetPending_ = true;
        if (renderOptions_ & TESK_OPT_STIPPLE_MODE)
            viewState &= ~TESK_VIEW_HIGH_ALPHA_TEST;
        else
            viewState |= TESK_VIEW_HIGH_ALPHA_TEST;
    }
    switch (renderOptions_ & TESK_OPT_FILTER_MASK) {
        case TESK_OPT_FILTER_FASTEST: textureFilter_ = 1; break;
        case TESK_OPT_FILTER_BEST: textureFilter_ = 2; break;
        default: textureFilter_ = 2; break;
    }
    texturesOff = (renderOptions_ & TESK_OPT_TEXTURES_OFF) != 0;
    // Forgetting the bound texture keeps one bound under the old filter from being taken as
    // current.
    if (changed & TESK_OPT_FILTER_MASK) boundTexture = nullptr;
    if (changed & TESK_OPT_TEXTURES_OFF) loadedMaterialToken = 0;
    return true;
}

// The six values are two rows of three. Null stands for the identity, and repeating it returns
// early without marking the transform as changed.
void TeskD3DView::setTextureTransform(const float f[6]) {
    if (!f) {
        if (textureIdentity_) return;
        const float identity[6] = {1, 0, 0, 0, 1, 0};
        std::copy_n(identity, 6, textureTransform_);
        textureIdentity_ = true;
    } else {
        std::copy_n(f, 6, textureTransform_);
        textureIdentity_ = false;
    }
    textureChanged_ = true;
}

// Codes 3 to 5 hold on any hardware, codes 1, 2 and 6 depend on the device, and unknown codes are
// refused.
bool TeskD3DView::hasCapability(int32_t code) {
    switch (code) {
        case 1: return renderer_->hardwareHasFog();
        case 2: return renderer_->hardwareCanBlendAlpha();
        case 3:
        case 4:
        case 5: return true;
        case 6: return renderer_->hardwareTexturesNotSquareOnly();
        default: return false;
    }
}

bool TeskD3DView::setDepthTest(bool on) {
    renderer_->setDepth(on);
    return true;
}

void TeskD3DView::setLogger(TeskLogger* logger) {
    logger_ = logger;
    renderer_->setLogger(logger);
}

void TeskD3DView::getTextureSizeLimits(int32_t* minWidth, int32_t* minHeight, int32_t* maxWidth,
                                       int32_t* maxHeight) {
    renderer_->getTextureSizeLimits(minWidth, minHeight, maxWidth, maxHeight);
}

int32_t TeskD3DView::beginShape(uint32_t renderStateMask, uint32_t appearanceMask) {
    updateModelView();
    const int32_t result = applyAppearance(renderStateMask, appearanceMask);
    // Looked up after applyAppearance(), so the table matches the shininess in force once the
    // appearance is applied.
    shininessTable_ = getPowerTable(shininess);
    return result;
}

// Takes the cube from -0.5 to 0.5 back through the inverse model matrix: under a model scale of 2
// the box spans -0.25 to 0.25. The result is cached until the model matrix changes, and the
// returned pointer refers to the view's own box, which later calls may rewrite.
const TeskBox* TeskD3DView::getObjectSpaceBox() {
    if (objectBoxDirty_) {
        objectBox_.min[0] = objectBox_.min[1] = objectBox_.min[2] = -0.5f;
        objectBox_.max[0] = objectBox_.max[1] = objectBox_.max[2] = 0.5f;
        objectBox_.transform(model_.inverse());
        objectBoxDirty_ = false;
    }
    return &objectBox_;
}

// Hands out the view's own matrix, which the next call or frame overwrites. It does not pass the
// matrix to the renderer.
const float* TeskD3DView::updateProjection() {
    camera->update();
    projection_ = d3dProjection(*camera);
    return projection_.getValue();
}

// Keeps the view state bit in step with the device, so both must change here together.
void TeskD3DView::switchAlphaTest(bool on, float reference) {
    if (on) {
        renderer_->setAlphaTest(true);
        renderer_->setAlphaFunction(5, reference);
        viewState |= TESK_VIEW_ALPHA_TEST_ON;
    } else {
        renderer_->setAlphaTest(false);
        viewState &= ~TESK_VIEW_ALPHA_TEST_ON;
    }
}

void TeskD3DView::applyRenderState(uint32_t bits, uint32_t*) {
    const uint32_t applied = appliedRenderState;
    // Taken from the bits as requested. The alpha and stipple tests further down compare again,
    // because bits that do not apply in the current mode are removed first.
    const uint32_t diff = bits ^ applied;
    if (diff & TESK_RS_LIGHTING) lighting = (bits & TESK_RS_LIGHTING) != 0;
    // Colour material counts only together with lighting; with lighting off it is false even if
    // its own bit is set.
    if (diff & (TESK_RS_LIGHTING | TESK_RS_COLOR_MATERIAL))
        colorMaterial = (bits & (TESK_RS_LIGHTING | TESK_RS_COLOR_MATERIAL)) ==
                        (TESK_RS_LIGHTING | TESK_RS_COLOR_MATERIAL);
    if (diff & TESK_RS_FLAT) renderer_->setShading((bits & TESK_RS_FLAT) != 0);
    // The back-end culls back faces itself; Direct3D culling stays off.
    if (diff & TESK_RS_CULL) twoSidedLighting = !(bits & TESK_RS_CULL);
    if (diff & TESK_RS_CCW) {
        const int32_t set[3] = {0, 2, 1}, clear[3] = {1, 1, 2};
        std::copy_n(bits & TESK_RS_CCW ? set : clear, 3, frontFace);
    }
    // Blend mode: a high alpha test keeps nearly opaque texels; stipple
    // mode: a screen door stands in for blending.
    if (viewState & TESK_VIEW_HIGH_ALPHA_TEST) {
        // This mode does not act on the ordinary alpha test, so its bit must not enter the record
        // as applied.
        bits &= ~TESK_RS_ALPHA_TEST;
        if ((bits ^ applied) & TESK_RS_HIGH_ALPHA_TEST)
            switchAlphaTest((bits & TESK_RS_HIGH_ALPHA_TEST) != 0, 0.95f);
    } else {
        bits &= ~TESK_RS_HIGH_ALPHA_TEST;
        if ((bits ^ applied) & TESK_RS_ALPHA_TEST)
            switchAlphaTest((bits & TESK_RS_ALPHA_TEST) != 0, 0.5f);
        if ((bits ^ applied) & (TESK_RS_STIPPLE | TESK_RS_ALPHA_TEST)) {
            // Alpha test wins over the screen door: with both bits set, stippling is turned off if
            // it was on.
            if ((bits & (TESK_RS_STIPPLE | TESK_RS_ALPHA_TEST)) == TESK_RS_STIPPLE) {
                renderer_->setStippleTransparency(true);
                viewState |= TESK_VIEW_STIPPLE_ON;
            } else if (viewState & TESK_VIEW_STIPPLE_ON) {
                renderer_->setStippleTransparency(false);
                viewState &= ~TESK_VIEW_STIPPLE_ON;
            }
        }
    }
    // Records the trimmed bits, so the next call compares with what was really acted on.
    appliedRenderState = bits;
    if (diff & TESK_RS_TEXTURE) {
        renderer_->setTexturing((bits & TESK_RS_TEXTURE) != 0);
        // The texture still bound goes back into the device.
        if ((bits & TESK_RS_TEXTURE) && boundTexture)
            setCurrentTexture(static_cast<TeskD3DTexture*>(boundTexture));
    }
}

// Returns null when memory runs out instead of throwing.
TeskMaterial* TeskD3DView::createDefaultMaterial() { return new (std::nothrow) TeskD3DMaterial; }

// Returns the lowest free slot as the light's id, or -1 when the table is full. With slots 0 and 2
// taken, the new light gets 1.
int32_t TeskD3DView::addLight(TeskLight* light) {
    if (lightCount_ >= kLightSlots) {
        teskD3DWarn("TeskD3DView::addLight : number of active lights exceeds limit");
        return -1;
    }
    // Brings the matrices up to date, so a light that reads them after this call gets the current
    // ones.
    updateModelView();
    for (int32_t i = 0; i < kLightSlots; ++i) {
        if (lights_[i]) continue;
        lights_[i] = light;
        ++lightCount_;
        return i;
    }
    return -1;
}

int32_t TeskD3DView::replaceLight(int32_t id, TeskLight* light) {
    if (id < 0 || id >= kLightSlots) {
        teskD3DWarn("TeskD3DView::replaceLight : invalid lightId");
        return id;
    }
    // The count moves only when a slot turns from empty to filled or back; swapping one light for
    // another leaves it alone. A null light empties the slot.
    if (!lights_[id] && light) ++lightCount_;
    if (lights_[id] && !light) --lightCount_;
    lights_[id] = light;
    return id;
}

int32_t TeskD3DView::removeLight(int32_t id) {
    if (id < 0 || id >= kLightSlots) {
        teskD3DWarn("TeskD3DView::removeLight : invalid lightId");
        return id;
    }
    // A free slot stays free: the count stays true to the table.
    if (lights_[id]) {
        lights_[id] = nullptr;
        --lightCount_;
    }
    // The caller gets the number of lights still held, not the id.
    return lightCount_;
}

// Tables are shared by exact exponent, so shapes with equal shininess reuse one. The list keeps
// each table until the destructor releases it, so callers that merely read a table need not
// release it.
TeskPowerTable* TeskD3DView::getPowerTable(float exponent) {
    for (TeskPowerTable* table : powerTables_)
        if (table->exponent() == exponent) return table;
    auto* table = new TeskPowerTable(exponent);
    powerTables_.push_back(table);
    return table;
}
