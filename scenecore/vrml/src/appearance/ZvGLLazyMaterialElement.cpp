/*
 * Tracks which parts of the current VRML material OpenGL already holds and sends only what is
 * missing. Nodes first record the material, texture flags, pass mode and transparency style;
 * sendMaterial then picks lit or unlit drawing before a shape. A bit set in `sent` means that part
 * is up to date, so whatever makes a part stale must clear its bit. Setting the material clears
 * the texture flags, so textures must report themselves after it. Changes to OpenGL state are also
 * announced to the toolkit's own lazy element, which tracks the same state.
 */
#include <scenecore/ZvGLLazyMaterialElement.h>

#include <scenecore/SoGLLazyElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoOverrideElement.h>
#include <scenecore/SoState.h>
#include <scenecore/ZvMaterial.h>

#include <platformgl/Gl.h>

#include <cmath>

namespace {

const float kWhite[3] = {1.0f, 1.0f, 1.0f};

bool isBlack(const SbColor& c) { return c[0] == 0.0f && c[1] == 0.0f && c[2] == 0.0f; }

void sendMaterialColor(GLenum pname, const SbVec3f& c, float alpha) {
    const float v[4] = {c[0], c[1], c[2], alpha};
    gl::Materialfv(GL_FRONT_AND_BACK, pname, v);
}

void sendBlack(GLenum pname) {
    const float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    gl::Materialfv(GL_FRONT_AND_BACK, pname, v);
}

// A file may hold any value: outside 0..1 (or NaN) would give a stipple
// pattern that does not exist.
float clampUnit(float t) {
    // The negated test is what catches NaN, since comparisons with NaN are false.
    if (!(t > 0.0f)) return 0.0f;
    return t > 1.0f ? 1.0f : t;
}

// The toolkit's material element mirrors the same OpenGL state for the
// toolkit nodes drawn in the same frame (the editor's feedback): what this
// element changed must be sent again by it.
void toolkitChanged(SoState* state, uint32_t mask) {
    if (SoGLLazyElement* lazy = SoGLLazyElement::getInstance(state)) lazy->reset(state, mask);
}

uint32_t toolkitMaskOf(int parts) {
    // Translates this element's part bits into the toolkit's masks; STIPPLE corresponds to its
    // transparency bit.
    uint32_t mask = 0;
    if (parts & ZvGLLazyMaterialElement::AMBIENT) mask |= SoLazyElement::AMBIENT_MASK;
    if (parts & ZvGLLazyMaterialElement::DIFFUSE) mask |= SoLazyElement::DIFFUSE_MASK;
    if (parts & ZvGLLazyMaterialElement::SPECULAR) mask |= SoLazyElement::SPECULAR_MASK;
    if (parts & ZvGLLazyMaterialElement::EMISSION) mask |= SoLazyElement::EMISSIVE_MASK;
    if (parts & ZvGLLazyMaterialElement::SHININESS) mask |= SoLazyElement::SHININESS_MASK;
    if (parts & ZvGLLazyMaterialElement::STIPPLE) mask |= SoLazyElement::TRANSPARENCY_MASK;
    if (parts & ZvGLLazyMaterialElement::LIGHTING) mask |= SoLazyElement::LIGHT_MODEL_MASK;
    return mask;
}

}  // namespace

void ZvGLLazyMaterialElement::initClass() {
    SO_ELEMENT_INIT_CLASS(ZvGLLazyMaterialElement, SoElement);
    SoGLRenderAction::enableElement(classTypeId, classStackIndex);
}

ZvGLLazyMaterialElement::~ZvGLLazyMaterialElement() {
    // Releases the reference that setMaterial took.
    if (material != nullptr) material->unref();
}

void ZvGLLazyMaterialElement::init(SoState*) {
    passMode = ALL_TERMS;
    lightingOn = FALSE;
    screenDoor = TRUE;
    // With no bit set, nothing is assumed about OpenGL, so the first send emits every part it
    // needs.
    sent = 0;
    textureFlags = 0;
    sentTextureFlags = 0;
}

SbBool ZvGLLazyMaterialElement::matches(const SoElement* elt) const {
    // Only the transparency style decides whether a render cache still fits; the material is not
    // compared.
    return static_cast<const ZvGLLazyMaterialElement*>(elt)->screenDoor == screenDoor;
}

SoElement* ZvGLLazyMaterialElement::copyMatchInfo() const {
    auto* copy = static_cast<ZvGLLazyMaterialElement*>(createSameType());
    // Copies just the value that matches() reads. The copy holds no material and so takes no
    // reference.
    if (copy != nullptr) copy->screenDoor = screenDoor;
    return copy;
}

ZvGLLazyMaterialElement* ZvGLLazyMaterialElement::getInstance(SoState* state) {
    if (state == nullptr) return nullptr;
    // Fetched without a push, so writes change the element already on top of the stack instead of
    // a new one for the current state depth.
    return static_cast<ZvGLLazyMaterialElement*>(state->getElementNoPush(classStackIndex));
}

float ZvGLLazyMaterialElement::clampedTransparency() const {
    return material == nullptr ? 0.0f : clampUnit(material->transparency.getValue());
}

// ---- what the nodes set ----

void ZvGLLazyMaterialElement::setMaterial(SoState* state, ZvMaterial* m) {
    ZvGLLazyMaterialElement* e = getInstance(state);
    if (e == nullptr) return;
    // Done before the early return below, so flags from an earlier texture do not linger even when
    // the material stays the same.
    e->textureFlags = 0;
    ZvMaterial* old = e->material;
    // The same material with changed fields counts as a different one.
    const bool edited = m != nullptr && m == old && m->getNodeId() != e->materialId;
    if (m == old && !edited) return;

    // Everything is stale when the material was edited in place or when either side is null,
    // because there are no old values to compare with.
    int mask = AMBIENT | DIFFUSE | SPECULAR | EMISSION | SHININESS | STIPPLE;
    // Two different materials are compared field by field. If they differ only in transparency, 0
    // against 0.5, just DIFFUSE and STIPPLE become stale.
    if (m != nullptr && old != nullptr && !edited) {
        const bool diffuse = m->diffuseColor.getValue() != old->diffuseColor.getValue();
        const bool transp = m->transparency.getValue() != old->transparency.getValue();
        mask = 0;
        // The ambient term is the intensity times the diffuse colour, and the
        // diffuse alpha follows the transparency.
        if (diffuse || m->ambientIntensity.getValue() != old->ambientIntensity.getValue())
            mask |= AMBIENT;
        if (diffuse || transp) mask |= DIFFUSE;
        if (m->specularColor.getValue() != old->specularColor.getValue()) mask |= SPECULAR;
        if (m->emissiveColor.getValue() != old->emissiveColor.getValue()) mask |= EMISSION;
        if (m->shininess.getValue() != old->shininess.getValue()) mask |= SHININESS;
        if (transp) mask |= STIPPLE;
    }
    // A part under an override keeps its sent bit, so this material does not overwrite the
    // overriding value.
    if (SoOverrideElement::getDiffuseColorOverride(state)) mask &= ~(DIFFUSE | STIPPLE);
    if (SoOverrideElement::getAmbientColorOverride(state)) mask &= ~AMBIENT;
    if (SoOverrideElement::getSpecularColorOverride(state)) mask &= ~SPECULAR;
    if (SoOverrideElement::getEmissiveColorOverride(state)) mask &= ~EMISSION;
    if (SoOverrideElement::getShininessOverride(state)) mask &= ~SHININESS;

    e->sent &= ~mask;
    // Recorded before the return for an unchanged pointer; otherwise an edited material would look
    // edited on every later call.
    e->materialId = m != nullptr ? m->getNodeId() : 0;
    if (m == old) return;
    // The new material is referenced and stored before the old one is released, so the element
    // does not point at a freed node.
    if (m != nullptr) m->ref();
    e->material = m;
    if (old != nullptr) old->unref();
}

ZvMaterial* ZvGLLazyMaterialElement::getMaterial(SoState* state) {
    ZvGLLazyMaterialElement* e = getInstance(state);
    return e == nullptr ? nullptr : e->material;
}

void ZvGLLazyMaterialElement::setScreenDoor(SoState* state, int flag) {
    ZvGLLazyMaterialElement* e = getInstance(state);
    if (e == nullptr) return;
    // Reduced to TRUE or FALSE so that the comparison below works for any nonzero flag.
    flag = flag ? TRUE : FALSE;
    if (flag == e->screenDoor) return;
    e->screenDoor = flag;
    // The diffuse alpha and the stipple depend on the style, so the material must be sent again
    // after a switch.
    e->sent &= ~(AMBIENT | DIFFUSE | SPECULAR | EMISSION | SHININESS | STIPPLE);
    if (flag) {
        gl::Disable(GL_BLEND);
    } else {
        // A stipple left on would keep masking pixels on top of the blending.
        SoGLLazyElement::disableStipple();
        gl::Enable(GL_BLEND);
    }
    toolkitChanged(state, SoLazyElement::BLENDING_MASK | SoLazyElement::TRANSPARENCY_MASK);
}

int ZvGLLazyMaterialElement::isScreenDoor(SoState* state) {
    ZvGLLazyMaterialElement* e = getInstance(state);
    return e == nullptr ? TRUE : e->screenDoor;
}

float ZvGLLazyMaterialElement::getTransparency(SoState* state) {
    ZvGLLazyMaterialElement* e = getInstance(state);
    // Screen-door transparency is made by the stipple, so it is reported as 0 here; only the
    // blended style returns the material's value.
    if (e == nullptr || e->screenDoor) return 0.0f;
    // The answer depends on this element, so an open cache must record that dependency.
    if (state->isCacheOpen()) e->capture(state);
    return e->clampedTransparency();
}

void ZvGLLazyMaterialElement::setTextureColorOverride(SoState* state, SoNode* texture) {
    ZvGLLazyMaterialElement* e = getInstance(state);
    if (e == nullptr) return;
    // This override also stops a later setMaterial in the same state from marking DIFFUSE and
    // STIPPLE stale.
    SoOverrideElement::setDiffuseColorOverride(state, texture, TRUE);
    e->textureFlags |= TEXTURE_COLOR;
}

void ZvGLLazyMaterialElement::setTextureAlpha(SoState* state, SoNode*) {
    ZvGLLazyMaterialElement* e = getInstance(state);
    if (e != nullptr) e->textureFlags |= TEXTURE_ALPHA;
}

void ZvGLLazyMaterialElement::setPassMode(SoState* state, int mode) {
    ZvGLLazyMaterialElement* e = getInstance(state);
    if (e != nullptr) e->passMode = mode;
}

int ZvGLLazyMaterialElement::getPassMode(SoState* state) {
    ZvGLLazyMaterialElement* e = getInstance(state);
    return e == nullptr ? ALL_TERMS : e->passMode;
}

void ZvGLLazyMaterialElement::clearSent(SoState* state, int mask) {
    ZvGLLazyMaterialElement* e = getInstance(state);
    // Makes the next send emit these parts again even if the material has not changed.
    if (e != nullptr) e->sent &= ~mask;
}

int ZvGLLazyMaterialElement::getSent(SoState* state) {
    ZvGLLazyMaterialElement* e = getInstance(state);
    return e == nullptr ? 0 : e->sent;
}

// ---- sending ----

void ZvGLLazyMaterialElement::sendMaterial(SoState* state, int lit, int shapeKind) {
    ZvGLLazyMaterialElement* e = getInstance(state);
    if (e == nullptr) return;
    // What is sent depends on the transparency style: a cache made under one
    // must not be replayed under the other.
    if (state->isCacheOpen()) e->capture(state);
    ZvMaterial* m = e->material;
    // Without a material the shape is drawn unlit in white. The return also guarantees that
    // sendLit and sendParts, which read the material unchecked, have one.
    if (m == nullptr) {
        e->sendUnlit(state, kWhite);
        return;
    }
    const SbColor diffuse = m->diffuseColor.getValue();
    const SbColor emissive = m->emissiveColor.getValue();
    // A material with no ambient, diffuse or specular light can show only its emission, so an
    // opaque one is drawn unlit in that colour. A transparent one stays lit, because the unlit
    // path sends neither its alpha nor its stipple.
    if (lit && isBlack(diffuse) && m->ambientIntensity.getValue() == 0.0f &&
        isBlack(m->specularColor.getValue()) && e->clampedTransparency() == 0.0f) {
        lit = FALSE;
        shapeKind = LINES_AND_POINTS;
    }
    // Comes after the shortcut above, so a light model override has the last word.
    if (SoOverrideElement::getLightModelOverride(state))
        lit = SoLazyElement::getLightModel(state) != SoLazyElement::BASE_COLOR;
    if (lit) {
        e->sendLit(state);
        return;
    }
    // Unlit faces use the diffuse colour unless it is black; lines and points use the emissive
    // colour.
    const SbColor& color = (shapeKind == FACES && !isBlack(diffuse)) ? diffuse : emissive;
    e->sendUnlit(state, color.getValue());
}

void ZvGLLazyMaterialElement::sendLit(SoState* state) {
    // lightingOn means something only while the LIGHTING bit is set; otherwise the OpenGL state is
    // unknown and lighting is enabled again.
    if (!((sent & LIGHTING) && lightingOn)) {
        gl::Enable(GL_LIGHTING);
        lightingOn = TRUE;
        sent |= LIGHTING;
        toolkitChanged(state, SoLazyElement::LIGHT_MODEL_MASK);
    }
    // The diffuse colour and the stipple depend on the texture as well.
    const int changed = textureFlags ^ sentTextureFlags;
    // Either flag affects the diffuse send: TEXTURE_COLOR replaces its colour with white and
    // TEXTURE_ALPHA forces its alpha to 1. The stipple depends on TEXTURE_ALPHA alone.
    if (changed != 0) sent &= ~DIFFUSE;
    if (changed & TEXTURE_ALPHA) sent &= ~STIPPLE;
    sentTextureFlags = textureFlags;
    // The two partial modes black out each other's terms, so each term is contributed by one of
    // the two passes.
    switch (passMode) {
        case ALL_TERMS:
            sendParts(state, AMBIENT | DIFFUSE | SPECULAR | EMISSION | SHININESS | STIPPLE);
            break;
        case AMBIENT_AND_DIFFUSE:
            // Overwritten here, so a later full send must restore them.
            sendBlack(GL_SPECULAR);
            sendBlack(GL_EMISSION);
            gl::Materialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.0f);
            sent &= ~(SPECULAR | EMISSION | SHININESS);
            toolkitChanged(state, toolkitMaskOf(SPECULAR | EMISSION | SHININESS));
            sendParts(state, AMBIENT | DIFFUSE | STIPPLE);
            break;
        case SPECULAR_AND_EMISSION:
            sendBlack(GL_AMBIENT);
            sendBlack(GL_DIFFUSE);
            // These now hold black in OpenGL, so they must count as unsent for the next pass that
            // needs them.
            sent &= ~(AMBIENT | DIFFUSE);
            toolkitChanged(state, toolkitMaskOf(AMBIENT | DIFFUSE));
            sendParts(state, SPECULAR | EMISSION | SHININESS);
            break;
        default: break;
    }
}

void ZvGLLazyMaterialElement::sendParts(SoState* state, int parts) {
    // Only parts that are requested and not yet sent are emitted; a repeated call with an
    // unchanged material sends nothing.
    const int todo = parts & ~sent;
    const ZvMaterial* m = material;
    if (todo & AMBIENT) {
        const float a = m->ambientIntensity.getValue();
        // An intensity of 0.2 with a diffuse component of 0.8 sends 0.16.
        sendMaterialColor(GL_AMBIENT, m->diffuseColor.getValue() * a, 1.0f);
    }
    if (todo & DIFFUSE) {
        const SbColor color =
            (textureFlags & TEXTURE_COLOR) ? SbColor(1.0f, 1.0f, 1.0f) : m->diffuseColor.getValue();
        // Alpha stays 1 when the stipple makes the transparency or the texture brings its own
        // alpha. Otherwise a transparency of 0.25 sends an alpha of 0.75.
        const bool opaque = screenDoor || (textureFlags & TEXTURE_ALPHA);
        sendMaterialColor(GL_DIFFUSE, color, opaque ? 1.0f : 1.0f - clampedTransparency());
    }
    if (todo & SPECULAR) sendMaterialColor(GL_SPECULAR, m->specularColor.getValue(), 1.0f);
    if (todo & EMISSION) sendMaterialColor(GL_EMISSION, m->emissiveColor.getValue(), 1.0f);
    // Scales the 0..1 field to OpenGL's 0..128 exponent: 0.2 becomes 25.6.
    if (todo & SHININESS)
        gl::Materialf(GL_FRONT_AND_BACK, GL_SHININESS, m->shininess.getValue() * 128.0f);
    // In the blended style no stipple is sent, yet the bit is still set below; setScreenDoor
    // clears it when the style changes back.
    if ((todo & STIPPLE) && screenDoor) sendStipple(state);
    if (todo != 0) toolkitChanged(state, toolkitMaskOf(todo));
    sent |= parts;
}

void ZvGLLazyMaterialElement::sendStipple(SoState* state) {
    // Truncates to a whole level from 0 to 64: 0.5 gives 32, while 0.01 gives 0.64 and so level 0,
    // drawn solid.
    const int level = static_cast<int>(clampedTransparency() * 64.0f);
    if (level == 0 || (textureFlags & TEXTURE_ALPHA)) {
        SoGLLazyElement::disableStipple();
        return;
    }
    gl::Enable(GL_POLYGON_STIPPLE);
    SoGLLazyElement::sendStipple(state, level);
}

void ZvGLLazyMaterialElement::sendUnlit(SoState* state, const float* color) {
    // Lighting is switched off unless it is known to be off already. The colour below has no sent
    // bit and goes out on each call that is not overridden.
    if (!((sent & LIGHTING) && !lightingOn)) {
        gl::Disable(GL_LIGHTING);
        lightingOn = FALSE;
        sent |= LIGHTING;
        toolkitChanged(state, SoLazyElement::LIGHT_MODEL_MASK);
    }
    static const unsigned char kOpaqueWhite[4] = {255, 255, 255, 255};
    // Tested before the diffuse override, because setTextureColorOverride sets that override
    // itself; the other order would skip the white that the texture needs.
    if (textureFlags & TEXTURE_COLOR) {
        if (textureFlags & TEXTURE_ALPHA)
            gl::Color4ubv(kOpaqueWhite);
        else
            gl::Color3f(1.0f, 1.0f, 1.0f);
    } else if ((textureFlags & TEXTURE_ALPHA) && material == nullptr) {
        gl::Color4ubv(kOpaqueWhite);
    } else if (!SoOverrideElement::getDiffuseColorOverride(state)) {
        gl::Color3fv(color);
    } else {
        // Another node owns the diffuse colour, so the current colour is left alone and there is
        // no change to announce.
        return;
    }
    // The current colour was overwritten, so the toolkit must send its own diffuse colour again
    // before drawing with it.
    toolkitChanged(state, SoLazyElement::DIFFUSE_MASK);
}
