/*
 * Turns a material's colours, transparency and texture into OpenGL calls and into the bits that
 * tell the view what state and values it needs. Setters store values and mark the bits dirty; they
 * are computed at the next query or apply. apply looks up a routine by appearance index and runs
 * its steps, which read the colours through pointers. Between beginPasses and endPasses selectPass
 * redirects those pointers, so the same routines draw the textured part and the highlights
 * separately.
 */
#include <render_gl/TeskGlMaterial.h>

#include <render_gl/TeskGlTexture.h>
#include <render_gl/TeskGlView.h>

#include <platformgl/Gl.h>

#include <array>
#include <cmath>
#include <initializer_list>

namespace {

const float kBlack[4] = {0, 0, 0, 1};

void setRgb(float target[4], float r, float g, float b) {
    target[0] = r;
    target[1] = g;
    target[2] = b;
    target[3] = 1;
}

// Steps of the apply routines, in the order each routine sends them.
enum Op : uint8_t {
    kHighlights,    // emission, specular, shininess
    kAmbient,       // the ambient colour
    kAmbientGrey,   // the ambient intensity as grey
    kDiffuse,       // diffuse, alpha 1
    kDiffuseAlpha,  // diffuse with the material's alpha
    kWhite,         // white diffuse, alpha 1
    kWhiteAlpha,    // white diffuse with the material's alpha
    kColorWhiteAlpha,
    kColorEmissive,
    kColorEmissiveAlpha,
    kColorWhite,
    kColorWhiteOpaque,
    kBind,
    kToken,
    kNoToken,  // the view holds no material's values any more
};

}  // namespace

// The first count entries of ops are run in order; plus and minus are the applied-state bits the
// view then marks and clears.
struct TeskGlMaterial::Routine {
    std::array<Op, 8> ops;
    int count = 0;
    uint32_t plus = 0;
    uint32_t minus = 0;
};

// The routine of each appearance index: what goes to OpenGL and which
// applied-state bits it sets and clears. An index without its own routine
// sends a plain white and makes the view send everything again.
const TeskGlMaterial::Routine& TeskGlMaterial::routine(uint32_t index) {
    // Built once, at the first call, and shared by all materials.
    static const std::array<Routine, 128> table = [] {
        auto make = [](std::initializer_list<Op> ops, uint32_t plus, uint32_t minus) {
            Routine r;
            // There is no bounds check here: a routine may have at most eight steps. The longest
            // one below has five.
            for (Op op : ops) r.ops[r.count++] = op;
            r.plus = plus;
            r.minus = minus;
            return r;
        };
        std::array<Routine, 128> t;
        // The default goes in first and the known indices then overwrite it.
        t.fill(make({kWhite, kColorWhiteOpaque, kNoToken}, 0, 0xFF));
        t[0] = make({}, 0, 0);
        t[1] = make({kColorWhiteAlpha}, 0, 0x31);
        t[2] = make({kHighlights, kAmbient, kToken}, 0x2, 0);
        t[3] = make({kHighlights, kAmbient, kDiffuseAlpha, kToken}, 0x7, 0);
        t[4] = make({kDiffuse, kAmbient, kToken}, 0x4, 0x9);
        t[5] = make({kDiffuseAlpha, kAmbient, kToken}, 0x5, 0x8);
        t[6] = make({kHighlights, kAmbient, kDiffuse, kToken}, 0x6, 0x9);
        // Index 7 sends highlights, ambient and diffuse with alpha, marks 0x7 as applied and
        // clears 0x8. In this table each routine that marks 0x8, the white diffuse, clears 0x4,
        // since one diffuse value replaces the other in OpenGL.
        t[7] = make({kHighlights, kAmbient, kDiffuseAlpha, kToken}, 0x7, 0x8);
        t[8] = make({kWhite, kAmbientGrey}, 0x8, 0x5);
        t[9] = make({kWhiteAlpha, kAmbientGrey, kToken}, 0x9, 0x4);
        t[10] = make({kHighlights, kWhite, kAmbientGrey, kToken}, 0xA, 0x5);
        t[11] = make({kHighlights, kWhiteAlpha, kAmbientGrey, kToken}, 0xB, 0x4);
        t[16] = make({kColorEmissive}, 0, 0x31);
        t[17] = make({kColorEmissiveAlpha}, 0, 0x31);
        t[32] = make({kColorWhite}, 0x20, 0x11);
        t[33] = make({kColorWhiteAlpha}, 0, 0x31);
        t[64] = make({kBind}, 0x40, 0);
        t[65] = make({kColorWhiteAlpha, kBind, kToken}, 0x41, 0x30);
        t[66] = make({kHighlights, kToken, kBind}, 0x42, 0);
        t[67] = make({kHighlights, kWhiteAlpha, kToken, kBind}, 0x4B, 0x4);
        t[68] = make({kDiffuse, kAmbient, kToken, kBind}, 0x44, 0x9);
        t[69] = make({kDiffuseAlpha, kAmbient, kToken, kBind}, 0x45, 0x8);
        t[70] = make({kHighlights, kAmbient, kDiffuse, kToken, kBind}, 0x46, 0x9);
        t[71] = make({kHighlights, kAmbient, kDiffuseAlpha, kToken, kBind}, 0x47, 0x8);
        t[72] = make({kWhite, kAmbientGrey, kBind}, 0x48, 0x5);
        t[73] = make({kWhiteAlpha, kAmbientGrey, kBind, kToken}, 0x49, 0x4);
        t[74] = make({kHighlights, kAmbientGrey, kWhite, kToken, kBind}, 0x4A, 0x5);
        t[75] = make({kHighlights, kAmbientGrey, kWhiteAlpha, kToken, kBind}, 0x4B, 0x4);
        t[80] = make({kColorEmissive, kBind}, 0x40, 0x30);
        t[81] = make({kColorEmissiveAlpha, kBind, kToken}, 0x41, 0x30);
        t[96] = make({kColorWhite, kBind}, 0x60, 0x11);
        t[97] = make({kColorWhiteAlpha, kBind, kToken}, 0x61, 0x10);
        return t;
    }();
    // An index beyond the table gets entry 127, which still holds the default routine.
    return table[index < table.size() ? index : table.size() - 1];
}

TeskGlMaterial::TeskGlMaterial() { reset(); }

TeskGlMaterial::~TeskGlMaterial() { setTexture(nullptr); }

void TeskGlMaterial::reset() {
    setRgb(ambient_, 0, 0, 0);
    setRgb(ambientGrey_, 0, 0, 0);
    setRgb(diffuse_, 0, 0, 0);
    setRgb(specular_, 0, 0, 0);
    // Never given a colour: drawn unlit in white.
    setRgb(emissive_, 1, 1, 1);
    ambientIntensity_ = 0.2f;
    alpha_ = 1;
    shininess_ = 0;
    setTexture(nullptr);
    // Must be set before updateHighlightFlag, which ignores the white emissive colour only while
    // the material is unlit.
    unlit_ = true;
    dirty_ = true;
    updateHighlightFlag();
    updateVisibility();
}

// The first lighting setter moves the material from unlit white to the lit defaults. Setters call
// this before storing their own value; called afterwards, it would overwrite a diffuse, emissive
// or ambient colour just given.
void TeskGlMaterial::beginLit() {
    if (!unlit_) return;
    unlit_ = false;
    // Lit from now on: the bits change, whichever setter came first.
    dirty_ = true;
    setRgb(diffuse_, 0.8f, 0.8f, 0.8f);
    setRgb(emissive_, 0, 0, 0);
    setRgb(ambient_, 0.016f, 0.016f, 0.016f);
    updateHighlightFlag();
}

// While the ambient colour follows the intensity, it is the diffuse colour
// scaled by it.
void TeskGlMaterial::deriveAmbient() {
    // An intensity of 0.2 with a diffuse of 0.8 gives an ambient of 0.16, and 0.2 as the grey used
    // when white replaces the diffuse colour.
    float i = ambientIntensity_;
    setRgb(ambient_, i * diffuse_[0], i * diffuse_[1], i * diffuse_[2]);
    setRgb(ambientGrey_, i, i, i);
}

void TeskGlMaterial::setTexture(TeskTexture* texture) {
    auto* glTexture = dynamic_cast<TeskGlTexture*>(texture);
    // Null, or a texture that is not a TeskGlTexture, gets past this test and leaves the material
    // without a texture.
    if (glTexture && glTexture == texture_) return;
    teskAssign(texture_, glTexture);
    int k = componentCount();
    // Bit 1 stands for a texture without alpha (one or three components), one of the two
    // conditions for a second pass.
    passFlags_ = (passFlags_ & ~1u) | (k == 1 || k == 3 ? 1u : 0u);
    dirty_ = true;
    updateVisibility();
    updatePassCount();
}

void TeskGlMaterial::setAmbientIntensity(float intensity) {
    beginLit();
    // Held at 0 or above, because a negative intensity marks an ambient colour set on its own.
    // Calling this makes the ambient colour follow the diffuse one again.
    ambientIntensity_ = intensity < 0 ? 0 : intensity;
    deriveAmbient();
    dirty_ = true;
}

void TeskGlMaterial::setDiffuseColor(const float rgb[3]) {
    beginLit();
    setRgb(diffuse_, rgb[0], rgb[1], rgb[2]);
    // Skipped after setAmbientColor, so that colour survives a later change of the diffuse one.
    if (ambientIntensity_ >= 0) deriveAmbient();
    dirty_ = true;
}

void TeskGlMaterial::setSpecularColor(const float rgb[3]) {
    beginLit();
    setRgb(specular_, rgb[0], rgb[1], rgb[2]);
    dirty_ = true;
    updateHighlightFlag();
}

void TeskGlMaterial::setEmissiveColor(const float rgb[3]) {
    beginLit();
    setRgb(emissive_, rgb[0], rgb[1], rgb[2]);
    dirty_ = true;
    updateHighlightFlag();
}

void TeskGlMaterial::setShininess(float shininess) {
    beginLit();
    // Scales a range of 0 to 1 to OpenGL's 0 to 128: 0.2 becomes 25.6.
    shininess_ = shininess * 128;
}

void TeskGlMaterial::setTransparency(float transparency) {
    beginLit();
    alpha_ = 1 - transparency;
    updateVisibility();
    dirty_ = true;
}

void TeskGlMaterial::setAmbientColor(const float rgb[3]) {
    beginLit();
    setRgb(ambient_, rgb[0], rgb[1], rgb[2]);
    setRgb(ambientGrey_, 0, 0, 0);
    // The mark that stops setDiffuseColor from deriving the ambient colour.
    ambientIntensity_ = -1;
    dirty_ = true;
}

bool TeskGlMaterial::setToken(int32_t token) {
    token_ = token;
    changed = true;
    return true;
}

// Outside pass 0 the answer is -1, the value kNoToken also stores, so the view does not take a
// pass's substituted colours for the material's own values.
int32_t TeskGlMaterial::getToken() { return currentPass_ != 0 ? -1 : token_; }

TeskTexture* TeskGlMaterial::getTexture() { return texture_; }

uint32_t TeskGlMaterial::getAppearanceBits() {
    if (dirty_) computeBits();
    return currentPass_ != 0 ? pass1Appearance_ : appearance_;
}

uint32_t TeskGlMaterial::getRenderStateBits() {
    if (dirty_) computeBits();
    // The highlight pass goes without texturing, so the texture does not darken specular and
    // emissive light.
    return currentPass_ != 0 ? renderState_ & ~TESK_RS_TEXTURE : renderState_;
}

int TeskGlMaterial::componentCount() const { return texture_ ? texture_->getComponents() : 0; }

// Derives the render state and the appearance of both passes from the colours, alpha and component
// count k. An opaque lit material with a three-component texture gets lighting, texture and
// texture colour in its state, and white diffuse, lit, alpha and texture in its appearance; with
// no texture it gets its own diffuse and colour material instead.
void TeskGlMaterial::computeBits() {
    int k = componentCount();
    renderState_ = 0;
    appearance_ = TESK_AP_UNLIT;
    pass1Appearance_ = TESK_AP_UNLIT;
    if (alpha_ < 1) renderState_ = TESK_RS_STIPPLE;
    // A material with only an emissive colour does not count as lit: it takes the unlit path and
    // is drawn in that colour.
    bool lit = !unlit_ && (diffuse_[0] > 0 || diffuse_[1] > 0 || diffuse_[2] > 0 ||
                           specular_[0] > 0 || specular_[1] > 0 || specular_[2] > 0);
    if (lit) {
        renderState_ |= TESK_RS_LIGHTING;
        pass1Appearance_ = TESK_AP_UNLIT | TESK_AP_LIT;
        // From three components on the texture brings its own colour, so white diffuse keeps the
        // material from tinting it. The second pass uses its own diffuse, which selectPass has
        // turned black.
        if (k >= 3) {
            appearance_ = TESK_AP_UNLIT | TESK_AP_WHITE_DIFFUSE | TESK_AP_LIT;
            pass1Appearance_ = TESK_AP_UNLIT | TESK_AP_OWN_DIFFUSE | TESK_AP_LIT;
        } else {
            appearance_ = TESK_AP_UNLIT | TESK_AP_OWN_DIFFUSE | TESK_AP_LIT;
            renderState_ |= TESK_RS_COLOR_MATERIAL;
        }
    } else if (k >= 3) {
        appearance_ = TESK_AP_UNLIT | TESK_AP_UNLIT_WHITE;
    } else {
        renderState_ |= TESK_RS_COLOR_MATERIAL;
    }
    if (k == 2 || k == 4) {
        // The texture's alpha decides: cut by the alpha test.
        renderState_ |= TESK_RS_ALPHA_TEST;
        if (texture_->hasBinaryAlpha()) renderState_ |= TESK_RS_HIGH_ALPHA_TEST;
    } else {
        appearance_ |= TESK_AP_ALPHA;
        pass1Appearance_ |= TESK_AP_ALPHA;
    }
    if (k > 0) {
        renderState_ |= TESK_RS_TEXTURE;
        appearance_ |= TESK_AP_TEXTURE;
        if (k > 2) renderState_ |= TESK_RS_TEXTURE_COLOR;
    }
    renderState_ |= TESK_RS_CULL | TESK_RS_CCW | TESK_RS_FLAT;
    dirty_ = false;
}

int32_t TeskGlMaterial::apply(TeskView* view, uint32_t appearance) {
    if (dirty_) computeBits();
    // run uses the view without a test of its own, so a null view must stop here.
    if (view) run(routine(appearance), view);
    return 1;
}

void TeskGlMaterial::run(const Routine& r, TeskView* view) {
    const float white[4] = {1, 1, 1, 1};
    const float whiteAlpha[4] = {1, 1, 1, alpha_};
    auto material = [](GLenum pname, const float* v) {
        gl::Materialfv(GL_FRONT_AND_BACK, pname, v);
    };
    auto diffuse = [&](const float* rgb, float a) {
        float v[4] = {rgb[0], rgb[1], rgb[2], a};
        material(GL_DIFFUSE, v);
    };
    for (int i = 0; i < r.count; ++i) {
        switch (r.ops[i]) {
            case kHighlights:
                // These go through the pointers and not the fields, which is how a selected pass
                // replaces some colours with black.
                material(GL_EMISSION, emissivePtr_);
                material(GL_SPECULAR, specularPtr_);
                gl::Materialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess_);
                break;
            case kAmbient: material(GL_AMBIENT, ambientPtr_); break;
            case kAmbientGrey: material(GL_AMBIENT, ambientGrey_); break;
            case kDiffuse: diffuse(diffusePtr_, 1); break;
            case kDiffuseAlpha: diffuse(diffusePtr_, alpha_); break;
            case kWhite: material(GL_DIFFUSE, white); break;
            case kWhiteAlpha: material(GL_DIFFUSE, whiteAlpha); break;
            case kColorWhiteAlpha: gl::Color4fv(whiteAlpha); break;
            case kColorEmissive: gl::Color3fv(emissivePtr_); break;
            case kColorEmissiveAlpha:
                gl::Color4f(emissivePtr_[0], emissivePtr_[1], emissivePtr_[2], alpha_);
                break;
            case kColorWhite: gl::Color3fv(white); break;
            case kColorWhiteOpaque: gl::Color4fv(white); break;
            case kBind: useTexture(view); break;
            case kToken: view->setLoadedMaterial(getToken()); break;
            case kNoToken: view->setLoadedMaterial(-1); break;
        }
    }
    // Marked only once the values have been sent. No routine has a bit in both masks, so the order
    // of these two calls does not matter.
    if (r.plus) view->markApplied(r.plus);
    if (r.minus) view->clearApplied(r.minus);
}

void TeskGlMaterial::useTexture(TeskView* view) {
    if (texture_) texture_->use(view);
}

int32_t TeskGlMaterial::getPassCount(TeskGlView* view) {
    // A view with two-pass drawing off gets 1 even from a material that would want two.
    return view && view->isTwoPassEnabled() ? passCount_ : 1;
}

void TeskGlMaterial::beginPasses() {
    if (multipass_ || passCount_ <= 1) return;
    multipass_ = true;
    // -1 matches no pass, so the first selectPass sets the pointers even when it asks for pass 0.
    // A material with a single pass never gets here, and selectPass and endPasses then do nothing.
    currentPass_ = -1;
}

void TeskGlMaterial::selectPass(int32_t pass) {
    if (!multipass_) return;
    if (pass < 0 || pass > passCount_) pass = 0;
    if (pass == currentPass_) return;
    // Pass 1 keeps only specular and emissive, the other pass only ambient and diffuse. Added
    // together they give the full lighting, with the highlights untouched by the texture.
    if (pass == 1) {
        ambientPtr_ = diffusePtr_ = kBlack;
        specularPtr_ = specular_;
        emissivePtr_ = emissive_;
    } else {
        ambientPtr_ = ambient_;
        diffusePtr_ = diffuse_;
        specularPtr_ = emissivePtr_ = kBlack;
    }
    changed = true;
    currentPass_ = pass;
}

void TeskGlMaterial::endPasses() {
    if (!multipass_) return;
    multipass_ = false;
    // All four pointers return to the material's own colours, or drawing outside the passes would
    // still use black.
    ambientPtr_ = ambient_;
    diffusePtr_ = diffuse_;
    specularPtr_ = specular_;
    emissivePtr_ = emissive_;
    currentPass_ = 0;
}

// An unlit material's white emissive is its colour, not a highlight: a pass
// of it added over the textured one would turn an RGB texture white.
void TeskGlMaterial::updateHighlightFlag() {
    bool significant = false;
    // Tested per channel on the sum: 0.004 emissive and 0.004 specular stay below the limit, while
    // 0.006 of each asks for the extra pass.
    for (int c = 0; c < 3 && !unlit_; ++c) significant |= emissive_[c] + specular_[c] > 0.01f;
    passFlags_ = (passFlags_ & ~2u) | (significant ? 2u : 0u);
    updatePassCount();
}

void TeskGlMaterial::updatePassCount() {
    // Two passes need both flags, a texture without alpha and a visible highlight; either one
    // alone leaves a single pass.
    passCount_ = passFlags_ == 3 ? 2 : 1;
    currentPass_ = 0;
}

void TeskGlMaterial::updateVisibility() {
    int k = componentCount();
    // A fully transparent material still counts as visible when its texture has alpha (two or four
    // components), because that alpha then decides what is seen.
    visible_ = alpha_ > 0 || k == 2 || k == 4;
}
