/*
 * Keeps a VRML-style material and writes it into a view on request. Setters store values and mark
 * the material dirty where its bit sets depend on them; derive later works out the appearance and
 * render-state bits, at the first getter or apply that needs them. apply then looks up an index in
 * a fixed table, whose entry says which values to copy into the view and which of the view's
 * applied bits to mark or clear. A reset material is pristine and draws unlit white until a
 * colour, intensity, shininess or transparency is set.
 */
#include <render_d3d/TeskD3DMaterial.h>

#include <render_d3d/TeskD3DTexture.h>
#include <render_d3d/TeskD3DView.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

void d3dSet(float out[3], float r, float g, float b) {
    out[0] = r;
    out[1] = g;
    out[2] = b;
}

void d3dCopy(float out[3], const float in[3]) { std::copy_n(in, 3, out); }

// What an apply-table entry writes into the view.
enum D3dTerm : uint32_t {
    kD3dAmbient = 0x001,      // A from the material
    kD3dGreyAmbient = 0x002,  // A = ambient intensity as grey
    kD3dDiffuse = 0x004,      // D from the material
    kD3dWhiteDiffuse = 0x008,
    kD3dHighlights = 0x010,  // S, E and N
    kD3dAlpha = 0x020,       // α = the material's alpha
    kD3dAlphaOne = 0x040,    // α = 1
    kD3dUnlitWhite = 0x080,  // U = white (alpha: α), colour material
    kD3dUnlitEmissive = 0x100,
    kD3dTexture = 0x200,
    kD3dToken = 0x400,
};

// known separates a real entry that writes nothing, such as index 0, from an index without an
// entry; both have zero terms.
struct D3dEntry {
    uint32_t terms = 0;
    uint32_t marks = 0;
    uint32_t clears = 0;
    bool known = false;
};

// Built at the first call and shared by all materials. The index reads as bits: 1 is alpha, 2
// highlights, 4 diffuse, 8 white diffuse, 16 unlit emissive, 32 unlit white and 64 texture. Index
// 71 is 64 + 4 + 2 + 1, so it writes ambient, diffuse, highlights, alpha, texture and token, then
// marks 0x47 and clears 0x08.
const std::array<D3dEntry, 128>& d3dApplyTable() {
    static const std::array<D3dEntry, 128> table = [] {
        std::array<D3dEntry, 128> t{};
        auto set = [&t](int i, uint32_t terms, uint32_t marks, uint32_t clears) {
            t[size_t(i)] = {terms, marks, clears, true};
        };
        constexpr uint32_t A = kD3dAmbient, G = kD3dGreyAmbient, D = kD3dDiffuse,
                           W = kD3dWhiteDiffuse, H = kD3dHighlights, AL = kD3dAlpha,
                           A1 = kD3dAlphaOne, UW = kD3dUnlitWhite, UE = kD3dUnlitEmissive,
                           T = kD3dTexture, K = kD3dToken;
        set(0, 0, 0, 0);
        set(1, UW | AL, 0, 0x31);
        set(33, UW | AL, 0, 0x31);
        set(2, A | H | K, 0x02, 0);
        set(3, A | D | H | AL | K, 0x07, 0);
        set(4, A | D | K, 0x04, 0x09);
        set(5, A | D | AL | K, 0x05, 0x08);
        set(6, A | D | H | K, 0x06, 0x09);
        set(7, A | D | H | AL | K, 0x07, 0x08);
        set(8, G | W | A1, 0, 0x05);
        set(9, G | W | AL | K, 0x09, 0x04);
        set(10, G | W | H | A1 | K, 0x0A, 0x05);
        set(11, G | W | H | AL | K, 0x0B, 0x04);
        set(16, UE | A1, 0, 0x31);
        set(17, UE | AL, 0, 0x31);
        set(32, UW | A1, 0x20, 0x11);
        set(64, T, 0x40, 0);
        set(65, UW | AL | T, 0x41, 0x30);
        set(66, H | T | K, 0x42, 0);
        set(67, W | H | AL | T | K, 0x4B, 0x04);
        set(68, A | D | T | K, 0x44, 0x09);
        set(69, A | D | AL | T | K, 0x45, 0x08);
        set(70, A | D | H | T | K, 0x46, 0x09);
        set(71, A | D | H | AL | T | K, 0x47, 0x08);
        set(72, G | W | A1 | T, 0x48, 0x05);
        set(73, G | W | AL | T | K, 0x49, 0x04);
        set(74, G | W | H | A1 | T | K, 0x4A, 0x05);
        set(75, G | W | H | AL | T | K, 0x4B, 0x04);
        set(80, UE | A1 | T, 0x40, 0x30);
        set(81, UE | AL | T, 0x41, 0x30);
        set(96, UW | A1 | T, 0x60, 0x11);
        set(97, UW | AL | T, 0x61, 0x10);
        return t;
    }();
    return table;
}

}  // namespace

TeskD3DMaterial::~TeskD3DMaterial() {
    if (texture_) texture_->release();
}

// Returns to the unlit white state and gives up the texture. The token is left as it is.
void TeskD3DMaterial::reset() {
    d3dSet(diffuse_, 0, 0, 0);
    ambientIntensity_ = 0.2f;
    d3dSet(ambient_, 0, 0, 0);
    d3dSet(ambientGrey_, 0, 0, 0);
    d3dSet(specular_, 0, 0, 0);
    d3dSet(emissive_, 1, 1, 1);
    shininess_ = 0;
    alpha_ = 1;
    d3dSet(unlit_, 1, 1, 1);
    unlitAlpha_ = 1;
    d3dSet(sentAmbient_, 0, 0, 0);
    d3dSet(sentDiffuse_, 0, 0, 0);
    if (texture_) texture_->release();
    texture_ = nullptr;
    dirty_ = pristine_ = drawable_ = true;
}

// A reset material draws unlit white; the first value set makes it a lit
// VRML material with the standard defaults.
void TeskD3DMaterial::leavePristine() {
    if (!pristine_) return;
    pristine_ = false;
    d3dSet(diffuse_, 0.8f, 0.8f, 0.8f);
    d3dCopy(sentDiffuse_, diffuse_);
    d3dSet(emissive_, 0, 0, 0);
    d3dSet(ambient_, 0.016f, 0.016f, 0.016f);
    d3dCopy(sentAmbient_, ambient_);
}

void TeskD3DMaterial::setTexture(TeskTexture* texture) {
    // Setting the same texture again costs nothing and leaves the derived bits valid.
    if (texture == texture_) return;
    teskAssign(texture_, texture);
    dirty_ = true;
    updateDrawable();
}

void TeskD3DMaterial::setAmbientIntensity(float value) {
    leavePristine();
    // Negated so that NaN also becomes 0. A negative value must not be stored, because -1 marks an
    // explicit ambient colour.
    if (!(value >= 0)) value = 0;
    ambientIntensity_ = value;
    for (int i = 0; i < 3; ++i) {
        // Ambient follows diffuse: intensity 0.2 with diffuse (0.8, 0.5, 0) gives (0.16, 0.1, 0).
        ambient_[i] = value * diffuse_[i];
        ambientGrey_[i] = value;
    }
    dirty_ = true;
}

void TeskD3DMaterial::setDiffuseColor(const float rgb[3]) {
    if (!rgb) return;
    leavePristine();
    d3dCopy(diffuse_, rgb);
    // An explicit ambient colour (intensity -1) stays as it was set.
    if (ambientIntensity_ >= 0) {
        for (int i = 0; i < 3; ++i) {
            ambient_[i] = ambientIntensity_ * rgb[i];
            ambientGrey_[i] = ambientIntensity_;
        }
    }
    dirty_ = true;
}

void TeskD3DMaterial::setSpecularColor(const float rgb[3]) {
    if (!rgb) return;
    leavePristine();
    d3dCopy(specular_, rgb);
    dirty_ = true;
}

void TeskD3DMaterial::setEmissiveColor(const float rgb[3]) {
    if (!rgb) return;
    leavePristine();
    d3dCopy(emissive_, rgb);
    dirty_ = true;
}

void TeskD3DMaterial::setShininess(float value) {
    leavePristine();
    // Scales 0..1 to an exponent of 0..128, so 0.2 gives 25.6. derive does not read it, so the
    // bits stay valid.
    shininess_ = value * 128.0f;
}

void TeskD3DMaterial::setTransparency(float value) {
    leavePristine();
    alpha_ = 1.0f - value;
    updateDrawable();
    dirty_ = true;
}

void TeskD3DMaterial::setAmbientColor(const float rgb[3]) {
    if (!rgb) return;
    leavePristine();
    d3dCopy(ambient_, rgb);
    // Makes later diffuse colours leave this ambient alone, until setAmbientIntensity ties the two
    // together again.
    ambientIntensity_ = -1;
    d3dSet(ambientGrey_, 0, 0, 0);
    dirty_ = true;
}

bool TeskD3DMaterial::setToken(int32_t token) {
    token_ = token;
    changed = true;
    return true;
}

int32_t TeskD3DMaterial::textureComponents() const {
    auto* t = dynamic_cast<const TeskD3DTexture*>(texture_);
    // 0 stands for no texture, and also for a texture of another class.
    return t ? t->getComponents() : 0;
}

void TeskD3DMaterial::updateDrawable() {
    const int32_t c = textureComponents();
    // Textures with 2 or 4 components carry their own alpha, so a fully transparent material with
    // one is still drawn.
    drawable_ = alpha_ > 0 || c == 2 || c == 4;
}

// Works out both bit sets from alpha, colours and texture. A lit, opaque material with a
// 3-component texture starts at 26, gains 1 for having no texture alpha and 0x40 for the texture,
// and ends as 91; its render state is 0x31B.
void TeskD3DMaterial::derive() {
    const int32_t c = textureComponents();
    uint32_t rs = alpha_ < 1 ? 0x20u : 0u;
    uint32_t ap = 16;
    bool lit = false;
    // A pristine material is never lit, whatever its stored colours.
    for (int i = 0; i < 3 && !pristine_; ++i) lit |= diffuse_[i] > 0 || specular_[i] > 0;
    if (lit) {
        rs |= 0x002;
        // A texture of three or four components brings the colour itself, so the colour state
        // 0x004 stays off and the lit case uses white diffuse.
        if (c > 2) {
            ap = 26;
        } else {
            ap = 22;
            rs |= 0x004;
        }
    } else if (c > 2) {
        ap = 48;
    } else {
        ap = 16;
        rs |= 0x004;
    }
    if (c == 2 || c == 4) {
        rs |= 0x040;
        auto* t = dynamic_cast<const TeskD3DTexture*>(texture_);
        if (t && t->hasBinaryAlpha()) rs |= 0x080;
    } else {
        ap |= 1;
    }
    if (c > 0) {
        rs |= 0x001;
        ap |= 0x40;
    }
    if (c > 2) rs |= 0x200;
    rs |= 0x118;
    appearanceBits_ = ap;
    renderStateBits_ = rs;
    dirty_ = false;
}

uint32_t TeskD3DMaterial::getAppearanceBits() {
    if (dirty_) derive();
    return appearanceBits_;
}

uint32_t TeskD3DMaterial::getRenderStateBits() {
    if (dirty_) derive();
    return renderStateBits_;
}

void TeskD3DMaterial::useTexture(TeskView* view) {
    // Without a texture the view's current one is left in place.
    if (texture_) texture_->use(view);
}

int32_t TeskD3DMaterial::apply(TeskView* view, uint32_t index) {
    auto* v = dynamic_cast<TeskD3DView*>(view);
    if (!v) return 0;
    if (dirty_) derive();
    // The mask keeps the lookup inside the 128 entries, whatever higher bits the caller passes.
    const D3dEntry& e = d3dApplyTable()[index & 127];
    if (!e.known) {
        // No entry of its own: plain unlit drawing, and the view must send
        // everything again for the next material.
        d3dCopy(v->unlitColor, unlit_);
        v->unlitColor[3] = 1;
        d3dSet(v->diffuse, 1, 1, 1);
        v->diffuseAlpha = 1;
        v->setLoadedMaterial(-1);
        v->clearApplied(0xFF);
        return 0;
    }
    const uint32_t t = e.terms;
    if (t & kD3dAlpha) v->diffuseAlpha = alpha_;
    if (t & kD3dAlphaOne) v->diffuseAlpha = 1;
    if (t & kD3dAmbient) {
        d3dCopy(v->ambient, ambient_);
        // The sent copies record what the view was last given, which can differ from the
        // material's own colour, as with grey ambient here below.
        d3dCopy(sentAmbient_, ambient_);
    }
    if (t & kD3dGreyAmbient) {
        d3dCopy(v->ambient, ambientGrey_);
        d3dCopy(sentAmbient_, ambientGrey_);
    }
    if (t & kD3dDiffuse) {
        d3dCopy(v->diffuse, diffuse_);
        d3dCopy(sentDiffuse_, diffuse_);
    }
    if (t & kD3dWhiteDiffuse) {
        d3dSet(v->diffuse, 1, 1, 1);
        d3dSet(sentDiffuse_, 1, 1, 1);
    }
    if (t & kD3dHighlights) {
        d3dCopy(v->specular, specular_);
        d3dCopy(v->emissive, emissive_);
        v->shininess = shininess_;
    }
    if (t & (kD3dUnlitWhite | kD3dUnlitEmissive)) {
        if (t & kD3dUnlitWhite)
            d3dSet(unlit_, 1, 1, 1);
        else
            d3dCopy(unlit_, emissive_);
        // An entry with kD3dAlphaOne, such as 16, therefore draws opaque even if the material is
        // not.
        unlitAlpha_ = (t & kD3dAlpha) ? alpha_ : 1.0f;
        d3dCopy(v->unlitColor, unlit_);
        v->unlitColor[3] = unlitAlpha_;
        // With colour material on, the view's diffuse has to follow the unlit colour. This comes
        // after the diffuse terms, so it wins over them.
        if (v->colorMaterial) {
            d3dCopy(v->diffuse, unlit_);
            d3dCopy(sentDiffuse_, unlit_);
        }
    }
    if (t & kD3dTexture) useTexture(v);
    if (t & kD3dToken) v->setLoadedMaterial(token_);
    v->markApplied(e.marks);
    v->clearApplied(e.clears);
    return 0;
}
