/*
 * Drives OpenGL for one view and mirrors much of its state in fields, so that requests which
 * change nothing cost no OpenGL call. Matrix setters only raise dirty flags; startRender and
 * beginShape send the result when it is needed. A frame runs from startRender, which sets
 * projection, fog and background, through the shapes to finishRender, which swaps buffers. Because
 * the mirrors must match the context, initializeGlState sets a new context up and then forgets
 * what belonged to the former one.
 */
#include <render_gl/TeskGlView.h>

#include <render_gl/TeskGlMaterial.h>
#include <render_gl/TeskGlWarnings.h>

#include <portmath/KqrMatrix.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>

namespace {

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The 8 × 8 ordered-dither matrix; a stipple level k keeps the pixels whose
// value is at least k, so level 0 is solid and 64 empty.
const uint8_t kBayer[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                              {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                              {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                              {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

}  // namespace

TeskGlView::TeskGlView() {
    std::memcpy(model_, kIdentity, sizeof model_);
    std::memcpy(textureMatrix_, kIdentity, sizeof textureMatrix_);
    objectBox_.makeEmpty();
}

TeskGlView::~TeskGlView() = default;

// Nothing is sent yet, so several changes before a shape cost one load. The object-space box
// depends on the model matrix alone, which is why the camera setters leave its flag untouched.
bool TeskGlView::setModelMatrix(const float m[16]) {
    std::memcpy(model_, m, sizeof model_);
    modelViewDirty_ = objectBoxDirty_ = true;
    return true;
}

bool TeskGlView::setModelMatrix43(const float m[12]) {
    teskExpandMatrix43(m, model_);
    modelViewDirty_ = objectBoxDirty_ = true;
    return true;
}

bool TeskGlView::setCameraMatrix(const float m[16]) {
    camera->setMatrix(m);
    modelViewDirty_ = true;
    return true;
}

bool TeskGlView::setCameraMatrix43(const float m[12]) {
    camera->setMatrix43(m);
    modelViewDirty_ = true;
    return true;
}

// Relies on matrixMode_ matching OpenGL: code that calls gl::MatrixMode directly must update the
// field as well.
void TeskGlView::setMatrixMode(GLenum mode) {
    if (mode == matrixMode_) return;
    gl::MatrixMode(mode);
    matrixMode_ = mode;
}

void TeskGlView::loadModelView() {
    if (!modelViewDirty_) return;
    setMatrixMode(GL_MODELVIEW);
    // Row vectors: a point goes through the model matrix first.
    KqrMatrix product = KqrMatrix(model_) * camera->matrix;
    // No transpose is needed: a row-vector matrix stored by rows has the same memory order as the
    // column-vector matrix stored by columns that OpenGL expects.
    gl::LoadMatrixf(product.getValue());
    modelViewDirty_ = false;
}

// Fails before any drawing if the context cannot be made current.
bool TeskGlView::startRender() {
    if (!isCurrent() && !makeCurrent()) return false;

    camera->update();
    setMatrixMode(GL_PROJECTION);
    // glFrustum multiplies onto the current matrix, so last frame's projection has to be cleared
    // first.
    gl::LoadIdentity();
    gl::Frustum(camera->left, camera->right, camera->bottom, camera->top, camera->nearDistance,
                camera->farDistance);
    loadModelView();

    // The old fog is switched off while currentFog still points to it; after the exchange it could
    // no longer be reached here.
    if (pendingFog != currentFog) {
        if (currentFog) currentFog->disable();
        adoptPendingFog();
    }

    // A change of transparency mode (or a new context) starts the alpha test
    // and the stipple from a known state.
    if (stateResetPending_) {
        gl::Disable(GL_ALPHA_TEST);
        gl::Disable(GL_POLYGON_STIPPLE);
        viewState &= ~(TESK_VIEW_ALPHA_TEST_ON | TESK_VIEW_STIPPLE_ON);
        // The mirrors are cleared along with the OpenGL state, so that the next comparison finds a
        // difference and sends the state again.
        appliedState = 0;
        appliedRenderState &= ~0xE0u;
        loadedMaterialToken = 0;
        // Real levels run from 0 to 64, so -1 matches none and the next pattern is sent.
        stippleLevel_ = -1;
        stateResetPending_ = false;
    }

    if (background)
        background->draw(this);
    else
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Fog comes on after the background and goes off in finishRender, so the background is drawn
    // without it.
    if (currentFog) currentFog->apply();
    return true;
}

bool TeskGlView::finishRender() {
    if (currentFog) currentFog->disable();
    return swapBuffers();
}

// Depth writes stop while blending is on, so transparent shapes are still hidden by opaque ones
// but do not hide each other. glClear obeys the depth mask too, so blending has to be off again
// before a depth clear. endPasses reads blendingOn_ to restore this state.
void TeskGlView::setBlending(bool on) {
    if (on == blendingOn_) return;
    if (on) {
        gl::Enable(GL_BLEND);
        gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl::DepthMask(GL_FALSE);
        viewState |= TESK_VIEW_BLENDING_ON;
    } else {
        gl::DepthMask(GL_TRUE);
        gl::Disable(GL_BLEND);
        viewState &= ~TESK_VIEW_BLENDING_ON;
    }
    blendingOn_ = on;
}

// Only bits in the mask change: with old 0101, value 0010 and mask 0011 the result is 0110 and
// changed is 0011.
bool TeskGlView::setRenderOptions(uint32_t value, uint32_t mask) {
    uint32_t old = renderOptions_;
    renderOptions_ = (old & ~mask) | (value & mask);
    uint32_t changed = old ^ renderOptions_;
    if (changed & TESK_OPT_STIPPLE_MODE) {
        // Takes effect at the next frame, which resets alpha test and stipple.
        if (renderOptions_ & TESK_OPT_STIPPLE_MODE)
            viewState &= ~TESK_VIEW_HIGH_ALPHA_TEST;
        else
            viewState |= TESK_VIEW_HIGH_ALPHA_TEST;
        stateResetPending_ = true;
    }
    twoPassEnabled_ = (renderOptions_ & TESK_OPT_MULTIPASS) != 0;
    // Neither filter bit, or both together, selects the default that chooseFilterHint worked out.
    switch (renderOptions_ & TESK_OPT_FILTER_MASK) {
        case TESK_OPT_FILTER_FASTEST: textureFilterHint_ = GL_FASTEST; break;
        case TESK_OPT_FILTER_BEST: textureFilterHint_ = GL_NICEST; break;
        default: textureFilterHint_ = defaultFilterHint_; break;
    }
    // The next bind sets the texture's filter again.
    if (changed & TESK_OPT_FILTER_MASK) boundTexture = nullptr;
    texturesOff = (renderOptions_ & TESK_OPT_TEXTURES_OFF) != 0;
    if (changed & TESK_OPT_TEXTURES_OFF) loadedMaterialToken = 0;
    return true;
}

// Null means identity. With f = {2, 0, 0.5, 0, 1, 0}, s = 0.25 becomes 2 * 0.25 + 0.5 = 1 and t
// stays. The matrix is only stored; flushTextureTransform sends it.
void TeskGlView::setTextureTransform(const float f[6]) {
    if (!f) {
        if (textureIdentity_) return;
        std::memcpy(textureMatrix_, kIdentity, sizeof textureMatrix_);
        textureIdentity_ = true;
        textureDirty_ = true;
        return;
    }
    // s' = a·s + b·t + c, t' = d·s + e·t + f in GL's column order.
    const float m[16] = {f[0], f[3], 0, 0, f[1], f[4], 0, 0, 0, 0, 0, 0, f[2], f[5], 0, 1};
    std::memcpy(textureMatrix_, m, sizeof m);
    textureIdentity_ = false;
    textureDirty_ = true;
}

// Leaves OpenGL in texture matrix mode, so later matrix work must go through setMatrixMode.
void TeskGlView::flushTextureTransform() {
    if (!textureDirty_) return;
    setMatrixMode(GL_TEXTURE);
    if (textureIdentity_)
        gl::LoadIdentity();
    else
        gl::LoadMatrixf(textureMatrix_);
    textureDirty_ = false;
}

bool TeskGlView::setDepthTest(bool on) {
    if (on)
        gl::Enable(GL_DEPTH_TEST);
    else
        gl::Disable(GL_DEPTH_TEST);
    return true;
}

// Null pointers are skipped, so a caller may ask for just some limits. The maximum comes from
// measureMaxTextureSize.
void TeskGlView::getTextureSizeLimits(int32_t* minWidth, int32_t* minHeight, int32_t* maxWidth,
                                      int32_t* maxHeight) {
    if (minWidth) *minWidth = 2;
    if (minHeight) *minHeight = 2;
    if (maxWidth) *maxWidth = maxTextureSize_;
    if (maxHeight) *maxHeight = maxTextureSize_;
}

// The matrix goes first because OpenGL transforms vertices with the matrix in force when they are
// sent.
int32_t TeskGlView::beginShape(uint32_t renderStateMask, uint32_t appearanceMask) {
    loadModelView();
    return applyAppearance(renderStateMask, appearanceMask);
}

// Takes the cube from -0.5 to 0.5 back through the inverse model matrix: a model that scales by 2
// gives a box from -0.25 to 0.25. The pointer is to a member, whose contents change when the box
// is next worked out.
const TeskBox* TeskGlView::getObjectSpaceBox() {
    if (objectBoxDirty_) {
        objectBox_.min[0] = objectBox_.min[1] = objectBox_.min[2] = -0.5f;
        objectBox_.max[0] = objectBox_.max[1] = objectBox_.max[2] = 0.5f;
        objectBox_.transform(KqrMatrix(model_).inverse());
        objectBoxDirty_ = false;
    }
    return &objectBox_;
}

const float* TeskGlView::updateProjection() {
    camera->update();
    return camera->projection.getValue();
}

TeskMaterial* TeskGlView::createDefaultMaterial() { return new (std::nothrow) TeskGlMaterial; }

// Only the differences from appliedRenderState are sent, so that field must be updated last, after
// the helpers have compared against it.
void TeskGlView::applyRenderState(uint32_t bits, uint32_t* appearance) {
    if (bits == appliedRenderState) return;
    uint32_t diff = bits ^ appliedRenderState;
    if (diff & TESK_RS_LIGHTING) {
        if (bits & TESK_RS_LIGHTING)
            gl::Enable(GL_LIGHTING);
        else
            gl::Disable(GL_LIGHTING);
    }
    // Vertex colours drive the material only while lighting is on, so a change of either bit has
    // to be looked at.
    if (diff & (TESK_RS_LIGHTING | TESK_RS_COLOR_MATERIAL)) {
        if ((bits & (TESK_RS_LIGHTING | TESK_RS_COLOR_MATERIAL)) ==
            (TESK_RS_LIGHTING | TESK_RS_COLOR_MATERIAL)) {
            // The mode is set before enabling, since enabling at once copies the current colour
            // into the tracked material property.
            gl::ColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
            gl::Enable(GL_COLOR_MATERIAL);
        } else {
            gl::Disable(GL_COLOR_MATERIAL);
            // The material's colours were overwritten by vertex colours.
            clearApplied(0x3C);
        }
    }
    if (diff & TESK_RS_FLAT) gl::ShadeModel(bits & TESK_RS_FLAT ? GL_FLAT : GL_SMOOTH);
    // Without culling, back faces are visible, and two-sided lighting lights them with reversed
    // normals.
    if (diff & TESK_RS_CULL) {
        if (bits & TESK_RS_CULL) {
            gl::Enable(GL_CULL_FACE);
            gl::LightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
        } else {
            gl::Disable(GL_CULL_FACE);
            gl::LightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
        }
    }
    if (diff & TESK_RS_CCW) gl::FrontFace(bits & TESK_RS_CCW ? GL_CCW : GL_CW);
    // Takes bits by reference and drops those the transparency mode does not use, so that
    // appliedRenderState records what is really in force.
    applyAlphaTestAndStipple(bits, appearance);
    if (diff & TESK_RS_TEXTURE) {
        if (bits & TESK_RS_TEXTURE)
            gl::Enable(GL_TEXTURE_2D);
        else
            gl::Disable(GL_TEXTURE_2D);
    }
    appliedRenderState = bits;
}

// Transparency: in blend mode a high alpha test keeps nearly opaque texels
// only (the rest is blended); in stipple mode a screen door stands in for
// blending and the alpha test cuts texture holes at one half.
void TeskGlView::applyAlphaTestAndStipple(uint32_t& bits, uint32_t* appearance) {
    auto switchAlphaTest = [&](uint32_t bit, float reference) {
        if (!((bits ^ appliedRenderState) & bit)) return;
        if (bits & bit) {
            gl::AlphaFunc(GL_GREATER, reference);
            gl::Enable(GL_ALPHA_TEST);
            viewState |= TESK_VIEW_ALPHA_TEST_ON;
        } else {
            gl::Disable(GL_ALPHA_TEST);
            viewState &= ~TESK_VIEW_ALPHA_TEST_ON;
        }
    };
    // This branch never touches the stipple; after a change of mode it is startRender's reset that
    // switches it off.
    if (viewState & TESK_VIEW_HIGH_ALPHA_TEST) {
        bits &= ~TESK_RS_ALPHA_TEST;
        // With 8-bit alpha, 0.939 * 255 is about 239.4, so 240 and above pass.
        switchAlphaTest(TESK_RS_HIGH_ALPHA_TEST, 0.939f);
        return;
    }
    bits &= ~TESK_RS_HIGH_ALPHA_TEST;
    switchAlphaTest(TESK_RS_ALPHA_TEST, 0.5f);
    // The alpha test wins over the stipple: with both bits set the screen door is switched off.
    if ((bits & (TESK_RS_STIPPLE | TESK_RS_ALPHA_TEST)) == TESK_RS_STIPPLE) {
        if (!(viewState & TESK_VIEW_STIPPLE_ON)) gl::Enable(GL_POLYGON_STIPPLE);
        viewState |= TESK_VIEW_STIPPLE_ON;
        // The screen door shows the transparency; colours go out opaque.
        if (appearance) *appearance &= ~0x1u;
    } else if (viewState & TESK_VIEW_STIPPLE_ON) {
        gl::Disable(GL_POLYGON_STIPPLE);
        viewState &= ~TESK_VIEW_STIPPLE_ON;
    }
}

// Alpha 0.75 gives level 0.25 * 64 = 16, which keeps 48 of 64 pixels. A material of another type
// counts as opaque, and a level out of range falls back to 32, half the pixels.
void TeskGlView::setStippleTransparency(TeskMaterial* material) {
    auto* glMaterial = dynamic_cast<TeskGlMaterial*>(material);
    float alpha = glMaterial ? glMaterial->getAlpha() : 1.0f;
    int32_t level = static_cast<int32_t>((1.0f - alpha) * 64);
    if (level == stippleLevel_) return;
    if (level < 0 || level > 64) level = 32;
    stippleLevel_ = level;
    if (!stipplePatternsBuilt_) buildStipplePatterns();
    sendStipple(level);
}

// Repeats the 8 x 8 matrix over OpenGL's 32 x 32 stipple, four bytes a row with the leftmost pixel
// in the top bit. Levels up to 64 are used as indices, so kStippleLevels must be at least 65.
void TeskGlView::buildStipplePatterns() {
    for (int k = 0; k < kStippleLevels; ++k) {
        for (int row = 0; row < 32; ++row) {
            for (int byte = 0; byte < 4; ++byte) {
                GLubyte bits = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    int x = byte * 8 + bit;
                    // For k = 32 the first row keeps pixels 1, 3, 5 and 7, which gives the byte
                    // 0x55.
                    if (kBayer[row % 8][x % 8] >= k) bits |= GLubyte(0x80 >> bit);
                }
                stipplePatterns_[k][row * 4 + byte] = bits;
            }
        }
    }
    // One block of names for all levels; without one the patterns are sent
    // directly each time rather than through list 0, which names no list.
    stippleListBase_ = gl::GenLists(kStippleLevels);
    std::fill(std::begin(stippleCompiled_), std::end(stippleCompiled_), false);
    stipplePatternsBuilt_ = true;
}

// The first use of a level compiles its list and applies the pattern in the same step; later uses
// only call the list.
void TeskGlView::sendStipple(int32_t level) {
    if (!stippleListBase_) {
        gl::PolygonStipple(stipplePatterns_[level]);
        return;
    }
    GLuint list = stippleListBase_ + GLuint(level);
    if (stippleCompiled_[level]) {
        gl::CallList(list);
        return;
    }
    gl::NewList(list, GL_COMPILE_AND_EXECUTE);
    gl::PolygonStipple(stipplePatterns_[level]);
    gl::EndList();
    stippleCompiled_[level] = true;
}

// The colour stays set in OpenGL, so a later plain clear in startRender uses it too.
void TeskGlView::clearColor(const float rgb[3]) {
    gl::ClearColor(rgb[0], rgb[1], rgb[2], 1);
    gl::Clear(GL_COLOR_BUFFER_BIT);
}

void TeskGlView::clearDepth() { gl::Clear(GL_DEPTH_BUFFER_BIT); }

int32_t TeskGlView::getPassCount() {
    auto* material = dynamic_cast<TeskGlMaterial*>(currentMaterial);
    return material ? material->getPassCount(this) : 1;
}

// Call between beginPasses and endPasses. The first pass draws with the state setBlending left;
// the additive state is set once, at the second pass, and stays for later ones.
void TeskGlView::setPass(int32_t pass) {
    if (pass == currentPass_) return;
    currentPass_ = pass;
    if (++passesDrawn_ == 2) {
        // The second pass adds to what the first one drew.
        gl::BlendFunc(GL_SRC_ALPHA, GL_ONE);
        gl::Enable(GL_BLEND);
        // A repeated pass has the same depths as the first, which GL_LESS would reject.
        gl::DepthFunc(GL_LEQUAL);
        gl::DepthMask(GL_FALSE);
    }
    if (auto* material = dynamic_cast<TeskGlMaterial*>(currentMaterial)) material->selectPass(pass);
}

// Pass -1 makes the first setPass count as a change, even for pass 0.
void TeskGlView::beginPasses() {
    passesDrawn_ = 0;
    currentPass_ = -1;
    if (auto* material = dynamic_cast<TeskGlMaterial*>(currentMaterial)) material->beginPasses();
}

void TeskGlView::endPasses() {
    if (auto* material = dynamic_cast<TeskGlMaterial*>(currentMaterial)) material->endPasses();
    // With fewer than two passes setPass changed no blend or depth state, so there is nothing to
    // restore.
    if (passesDrawn_ < 2) return;
    gl::DepthFunc(GL_LESS);
    // Blending back as setBlending last left it.
    if (blendingOn_) {
        gl::Enable(GL_BLEND);
        gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl::DepthMask(GL_FALSE);
    } else {
        gl::Disable(GL_BLEND);
        gl::DepthMask(GL_TRUE);
    }
}

// Returns the slot taken, or -1 when all are full. The light must not be null, because null marks
// a free slot.
int32_t TeskGlView::addLight(TeskLight* light) {
    for (int32_t i = 0; i < kLightSlots; ++i) {
        if (lights_[i]) continue;
        lights_[i] = light;
        ++lightCount_;
        return i;
    }
    teskGlWarning("TeskGlView::addLight : number of active lights exceeds limit");
    return -1;
}

// Slots are not moved up, so the indices of other lights stay valid. An empty slot is ignored,
// which keeps a repeated removal from lowering the count twice.
void TeskGlView::removeLight(int32_t index) {
    if (index < 0 || index >= kLightSlots || !lights_[index]) return;
    lights_[index] = nullptr;
    --lightCount_;
}

bool TeskGlView::isMaterialDrawn() {
    auto* material = dynamic_cast<TeskGlMaterial*>(currentMaterial);
    return material && material->isVisible();
}

// Alpha is passed on only while the stipple bit is applied; otherwise colours are opaque.
float TeskGlView::colorAlpha() {
    auto* material = dynamic_cast<TeskGlMaterial*>(currentMaterial);
    return material && (appliedRenderState & TESK_RS_STIPPLE) ? material->getAlpha() : 1.0f;
}

uint32_t TeskGlView::effectiveRenderState() {
    return currentMaterial ? appliedRenderState & currentMaterial->getRenderStateBits()
                           : appliedRenderState;
}

// Needs the new context to be current. The mirrors are reset here because their old values could
// match by chance and suppress a needed call.
void TeskGlView::initializeGlState() {
    auto text = [](GLenum name) {
        const GLubyte* s = gl::GetString(name);
        return s ? reinterpret_cast<const char*>(s) : "";
    };
    std::string vendorRenderer = std::string(text(GL_VENDOR)) + " " + text(GL_RENDERER);
    teskGlWarning(text(GL_VERSION));
    teskGlWarning(vendorRenderer.c_str());
    const char* extensions = text(GL_EXTENSIONS);
    teskGlWarning(extensions);

    gl::ClearDepth(1.0);
    gl::ClearColor(0, 0, 0, 1);
    gl::Enable(GL_DEPTH_TEST);
    // Scaling in the model matrix changes the length of normals, which would falsify the lighting.
    gl::Enable(GL_NORMALIZE);
    gl::Enable(GL_DITHER);
    gl::AlphaFunc(GL_GREATER, 0.5f);
    gl::LightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 0);
    gl::Hint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    const float black[4] = {0, 0, 0, 1};
    // OpenGL's default global ambient light is not black and would brighten lit shapes.
    gl::LightModelfv(GL_LIGHT_MODEL_AMBIENT, black);

    resetRenderState();
    // Textures are sent with unpadded rows: at the default alignment of 4, a row of 5 RGB pixels
    // would be read as 16 bytes instead of 15.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::MatrixMode(GL_MODELVIEW);
    matrixMode_ = GL_MODELVIEW;
    measureMaxTextureSize(extensions);
    forgetContextObjects();
}

// With GL_EXT_texture, proxy textures tell the largest RGBA square that
// really fits; otherwise the implementation's own limit serves.
void TeskGlView::measureMaxTextureSize(const char* extensions) {
    // Stays 0 if the query fails; maxTextureSize_ then keeps its earlier value.
    GLint limit = 0;
    gl::GetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    if (!plat::glHasExtension(extensions, "GL_EXT_texture")) {
        if (limit > 0) maxTextureSize_ = limit;
        return;
    }
    // Clear errors left from before; GL keeps a handful at most.
    for (int i = 0; i < 16 && gl::GetError() != GL_NO_ERROR; ++i) {}
    int32_t last = 1;
    // Sides double until one is refused: if 2048 fits and 4096 does not, the result is 2048. An
    // error at the very first side means the proxy query itself does not work, and the plain limit
    // is used.
    for (GLsizei side = 2; side <= 16384; side *= 2) {
        gl::TexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       nullptr);
        if (side == 2 && gl::GetError() != GL_NO_ERROR) {
            if (limit > 0) maxTextureSize_ = limit;
            return;
        }
        GLint format = 0;
        gl::GetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        if (format != GL_RGBA) break;
        last = side;
    }
    maxTextureSize_ = last;
}

// Two equal flags give GL_NICEST, two different ones GL_FASTEST. An explicit filter choice in the
// render options is kept.
void TeskGlView::chooseFilterHint(bool generic, bool accelerated) {
    char line[64];
    std::snprintf(line, sizeof line, "GENERIC_FORMAT = %d  GENERIC_ACCELERATED = %d", generic,
                  accelerated);
    teskGlWarning(line);
    // Exactly one of them: a software implementation.
    defaultFilterHint_ = generic != accelerated ? GL_FASTEST : GL_NICEST;
    teskGlWarning(defaultFilterHint_ == GL_FASTEST ? "Setting render quality to GL_FASTEST"
                                                   : "Setting render quality to GL_NICEST");
    if (generic && accelerated)
        teskGlWarning("Hardware acceleration detected. MCD driver installed.");
    else if (generic)
        teskGlWarning("No hardware acceleration. Using software-only mode.");
    else
        teskGlWarning("Hardware acceleration detected. ICD driver installed.");
    if (!(renderOptions_ & TESK_OPT_FILTER_MASK) ||
        (renderOptions_ & TESK_OPT_FILTER_MASK) == TESK_OPT_FILTER_MASK)
        textureFilterHint_ = defaultFilterHint_;
}

// The names belonged to the former context, so they are dropped without being deleted.
void TeskGlView::forgetContextObjects() {
    stipplePatternsBuilt_ = false;
    stippleListBase_ = 0;
    stateResetPending_ = true;
    boundTexture = nullptr;
    loadedMaterialToken = 0;
    modelViewDirty_ = true;
    // A new context starts with an identity texture matrix, so only another transform has to be
    // sent again.
    textureDirty_ = !textureIdentity_;
}

void TeskGlView::report(int32_t code, int32_t kind, const char* text) {
    if (logger_) logger_->log(code, kind, this, text);
}
