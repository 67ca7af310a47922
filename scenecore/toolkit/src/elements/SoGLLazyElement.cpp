/*
 * Holds back material, light model, blending and stipple changes until send asks for them. Setters
 * store the wanted value and compare it with a mirror of what OpenGL holds; send goes through the
 * pending bits, makes the calls still needed and updates the mirrors. Push and pop pass the
 * mirrors along the stack, because OpenGL state does not follow scene scopes. While a render cache
 * is open, further masks record what its list sets, sends and relies on, so fullLazyMatches can
 * tell whether those conditions still hold.
 */
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLLazyElement.h>
#include <scenecore/SoGLRenderCache.h>
#include <scenecore/SoMFColor.h>
#include <scenecore/SoMFFloat.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoState.h>

#include <platformgl/Gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The 64 dither values give 65 levels: pattern n leaves out n of every 64 pixels, so 0 is solid
// and 64 is empty.
constexpr int kNumPatterns = 65;

// The 8 x 8 ordered-dither matrix the screen-door patterns are cut from.
constexpr unsigned char kDither[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

// Process-wide stipple data: the patterns and one run of display lists in
// the first context that needs them.
struct StippleLists {
    bool patternsMade = false;
    unsigned char patterns[kNumPatterns][128] = {};
    // True once list base + n holds pattern n.
    bool built[kNumPatterns] = {};
    // First name of the run, 0 until glGenLists has delivered one.
    GLuint base = 0;
    // Cache context the run was made in; sendStipple calls the lists in that context alone.
    int context = 0;
};
StippleLists& stipples() {
    static StippleLists lists;
    return lists;
}

void makePatterns(StippleLists& s) {
    for (int n = 0; n < kNumPatterns; ++n) {
        for (int row = 0; row < 32; ++row) {
            unsigned char byte = 0;
            for (int col = 0; col < 8; ++col) {
                // Row 0 holds 0, 32, 8, 40, 2, 34, 10, 42. For n = 16 the second, fourth, sixth
                // and eighth pixels stay, which gives the byte 0x55.
                if (kDither[row % 8][col] >= n) byte |= static_cast<unsigned char>(0x80 >> col);
            }
            // Four equal bytes fill the 32 pixels of a stipple row, so the 8 x 8 tile repeats
            // across it.
            for (int i = 0; i < 4; ++i) s.patterns[n][row * 4 + i] = byte;
        }
        // A list compiled from earlier patterns has to be compiled again; its name stays reserved.
        s.built[n] = false;
    }
    s.patternsMade = true;
}

// Transparency from a file may lie outside 0 to 1 (or be NaN).
float clampTransparency(float t) { return t > 0.0f ? std::min(t, 1.0f) : 0.0f; }

void colorToArray(const SbColor& c, float* out) {
    out[0] = c[0];
    out[1] = c[1];
    out[2] = c[2];
    out[3] = 1.0f;
}

// Leaves out the fourth entry. A mirror marked unknown has -1 in its first entry, so it matches no
// colour with channels from 0 to 1.
bool sameColor(const float* a, const float* b) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// The target's fourth entry is untouched, so whoever passes the array to OpenGL must set it.
void copyColor(const float* from, float* to) {
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

// Null when no cache is open, or when the current one is of another kind and has no OpenGL record
// to keep.
SoGLRenderCache* openRenderCache(SoState* state) {
    if (!state->isCacheOpen()) return nullptr;
    return dynamic_cast<SoGLRenderCache*>(SoCacheElement::getCurrentCache(state));
}

}  // namespace

void SoGLLazyElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoGLLazyElement, SoLazyElement);
    // The next use computes the patterns afresh, and makePatterns then drops the built marks too.
    stipples().patternsMade = false;
}

// Returns null instead of a wrongly cast element, so callers must test the result.
SoGLLazyElement* SoGLLazyElement::getInstance(SoState* state) {
    // Actions other than rendering hold the plain element on this stack.
    SoElement* elt = state->getElementNoPush(classStackIndex);
    if (elt == nullptr || !elt->getTypeId().isDerivedFrom(classTypeId)) return nullptr;
    return static_cast<SoGLLazyElement*>(elt);
}

SbBool SoGLLazyElement::isColorIndex(SoState* state) {
    const SoGLLazyElement* elt = getInstance(state);
    return elt != nullptr && elt->colorIndex;
}

// ---- element operations ------------------------------------------------------

void SoGLLazyElement::init(SoState* state) {
    SoLazyElement::init(state);
    makeUnknown(ALL_MASK);
    // Has to come after makeUnknown, which has just set both ids to 1.
    GLDiffuseNodeId = 0;
    GLTranspNodeId = 0;
    // With all bits pending, the first send compares each value it is asked for.
    pendingMask = ALL_MASK;
    sentMask = 0;
    // Without a current context nothing can be in colour-index mode yet.
    GLboolean rgba = GL_TRUE;
    if (plat::GlContext::current() != nullptr) gl::GetBooleanv(GL_RGBA_MODE, &rgba);
    colorIndex = !rgba;
}

// There is one OpenGL behind all levels of the stack, so the new top takes over the mirrors as
// they are and not as its scope would want them.
void SoGLLazyElement::push(SoState* state) {
    SoLazyElement::push(state);
    const auto* below = static_cast<const SoGLLazyElement*>(getNextInStack());
    pendingMask = below->pendingMask;
    below->copyGLValues(ALL_MASK, this);
    colorIndex = below->colorIndex;
    // Starts empty so that pop learns what this level alone has sent.
    sentMask = 0;
}

// If the parent wants red and the child sent blue, the mirror copied back says blue. The diffuse
// bit is pending again, the comparison fails and the next send restores red.
void SoGLLazyElement::pop(SoState*, const SoElement* prevTopElement) {
    // What the child sent must be compared again; OpenGL holds what it left.
    const auto* popped = static_cast<const SoGLLazyElement*>(prevTopElement);
    // Kept here as well, so that the level below hears of it at its own pop.
    sentMask |= popped->sentMask;
    pendingMask |= popped->sentMask;
    popped->copyGLValues(ALL_MASK, this);
}

// Writes values that no wanted state should equal, so the next comparison fails and the value is
// sent. One channel is enough for a colour. A stipple number of -1 also counts as off, which makes
// the next pattern enable stippling again.
void SoGLLazyElement::makeUnknown(uint32_t mask) {
    if (mask & LIGHT_MODEL_MASK) GLLightModel = -1;
    if (mask & COLOR_MATERIAL_MASK) GLColorMaterial = -1;
    if (mask & DIFFUSE_MASK) GLDiffuseNodeId = GLTranspNodeId = 1;
    if (mask & AMBIENT_MASK) GLAmbient[0] = -1.0f;
    if (mask & EMISSIVE_MASK) GLEmissive[0] = -1.0f;
    if (mask & SPECULAR_MASK) GLSpecular[0] = -1.0f;
    if (mask & SHININESS_MASK) GLShininess = -1.0f;
    if (mask & BLENDING_MASK) GLBlending = -1;
    if (mask & TRANSPARENCY_MASK) GLStippleNum = -1;
}

// ---- set operations ------------------------------------------------------------

void SoGLLazyElement::repack(SoColorPacker* packer) {
    // Callers without a packer share the element's own one.
    if (packer == nullptr) packer = &ownPacker;
    // Packing is skipped when the packer already holds colours made from the same two node ids.
    if (!packer->diffuseMatch(diffuseNodeId) || !packer->transpMatch(transparencyNodeId) ||
        packer->getPackedColors() == nullptr)
        packColors(packer);
    // packedColors points into the packer's array, so the packer must outlive its use here. If
    // allocation failed, the earlier pointer stays.
    if (packer->getPackedColors() != nullptr) packedColors = packer->getPackedColors();
}

// Both ids count, because the packed diffuse colour carries the transparency as its alpha.
void SoGLLazyElement::markDiffusePending() {
    markPending(DIFFUSE_MASK,
                diffuseNodeId != GLDiffuseNodeId || transparencyNodeId != GLTranspNodeId);
}

void SoGLLazyElement::markStipplePending() {
    markPending(TRANSPARENCY_MASK, stippleNum != GLStippleNum);
}

void SoGLLazyElement::setDiffuseElt(SoNode* node, int32_t numColors, const SbColor* colors,
                                    SoColorPacker* packer) {
    // RGB colours are ignored in colour-index mode, where setColorIndexElt does the work; in RGBA
    // mode that one returns early instead.
    if (colorIndex) return;
    SoLazyElement::setDiffuseElt(node, numColors, colors, packer);
    // Tells recordForCache that the value comes from inside the cache and is no condition on the
    // state outside.
    cacheSetMask |= DIFFUSE_MASK;
    repack(packer);
    // Adds the bit but does not clear it, since a transparency change may still be waiting under
    // the same bit.
    if (diffuseNodeId != GLDiffuseNodeId) pendingMask |= DIFFUSE_MASK;
}

void SoGLLazyElement::setTranspElt(SoNode* node, int32_t count, const float* values,
                                   SoColorPacker* packer) {
    SoLazyElement::setTranspElt(node, count, values, packer);
    // A new transparency changes the packed alpha as well as the stipple, hence both bits.
    cacheSetMask |= DIFFUSE_MASK | TRANSPARENCY_MASK;
    repack(packer);
    if (transparencyNodeId != GLTranspNodeId) pendingMask |= DIFFUSE_MASK;
    markStipplePending();
}

void SoGLLazyElement::setColorIndexElt(SoNode* node, int32_t numIndices, const int32_t* indices) {
    if (!colorIndex) return;
    SoLazyElement::setColorIndexElt(node, numIndices, indices);
    cacheSetMask |= DIFFUSE_MASK;
    markPending(DIFFUSE_MASK, diffuseNodeId != GLDiffuseNodeId);
}

void SoGLLazyElement::setPackedElt(SoNode* node, int32_t numColors, const uint32_t* colors,
                                   SbBool isTransparent) {
    if (colorIndex) return;
    SoLazyElement::setPackedElt(node, numColors, colors, isTransparent);
    // Packed colours bring their own alpha, so one node is the source of both.
    transparencyNodeId = diffuseNodeId;
    cacheSetMask |= DIFFUSE_MASK | TRANSPARENCY_MASK;
    // A bit already pending stays pending; the other is marked by its own test.
    if (!(pendingMask & DIFFUSE_MASK)) markDiffusePending();
    if (!(pendingMask & TRANSPARENCY_MASK)) markStipplePending();
}

void SoGLLazyElement::setTranspTypeElt(int32_t type) {
    if (type == transparencyType) return;
    transparencyType = type;
    // Forgetting the number makes the next send of this bit set the stipple again, even if the
    // wanted number has not changed.
    GLStippleNum = -1;
    pendingMask |= TRANSPARENCY_MASK;
}

void SoGLLazyElement::setColorElt(uint32_t bit, SbColor& value, const float* mirror,
                                  const SbColor& color) {
    value = color;
    cacheSetMask |= bit;
    float wanted[4];
    colorToArray(color, wanted);
    // The test is against the mirror and not the previous wanted value, because what counts is
    // whether OpenGL differs.
    markPending(bit, !sameColor(wanted, mirror));
}

void SoGLLazyElement::setAmbientElt(const SbColor& color) {
    setColorElt(AMBIENT_MASK, ambient, GLAmbient, color);
}

void SoGLLazyElement::setEmissiveElt(const SbColor& color) {
    setColorElt(EMISSIVE_MASK, emissive, GLEmissive, color);
}

void SoGLLazyElement::setSpecularElt(const SbColor& color) {
    setColorElt(SPECULAR_MASK, specular, GLSpecular, color);
}

void SoGLLazyElement::setShininessElt(float value) {
    shininess = value;
    cacheSetMask |= SHININESS_MASK;
    // On the OpenGL scale of 0 to 128 this tolerance is 0.64. With 0.200 in OpenGL, a request for
    // 0.204 is not sent. sendColors and fullLazyMatches use the same tolerance and must stay in
    // step.
    markPending(SHININESS_MASK, std::fabs(value - GLShininess) > 0.005f);
}

void SoGLLazyElement::setColorMaterialElt(SbBool value) {
    SoLazyElement::setColorMaterialElt(value);
    cacheSetMask |= COLOR_MATERIAL_MASK;
    markPending(COLOR_MATERIAL_MASK, colorMaterial != GLColorMaterial);
}

void SoGLLazyElement::setBlendingElt(SbBool value) {
    blending = value;
    cacheSetMask |= BLENDING_MASK;
    markPending(BLENDING_MASK, blending != GLBlending);
}

void SoGLLazyElement::setLightModelElt(SoState* state, int32_t model) {
    SoLazyElement::setLightModelElt(state, model);
    cacheSetMask |= LIGHT_MODEL_MASK;
    markPending(LIGHT_MODEL_MASK, lightModel != GLLightModel);
}

void SoGLLazyElement::setMaterialElt(SoNode* node, uint32_t bitmask, SoColorPacker* packer,
                                     const SoMFColor& diffuse, const SoMFFloat& transparency,
                                     const SoMFColor& ambientField, const SoMFColor& emissiveField,
                                     const SoMFColor& specularField,
                                     const SoMFFloat& shininessField) {
    // Diffuse colours and transparencies share one repack.
    bool colorsChanged = false;
    if ((bitmask & DIFFUSE_MASK) && !colorIndex) {
        // The null packer leaves packing to the repack below; packing here would use
        // transparencies that may be replaced a moment later.
        SoLazyElement::setDiffuseElt(node, diffuse.getNum(), diffuse.getValues(0), nullptr);
        cacheSetMask |= DIFFUSE_MASK;
        colorsChanged = true;
    }
    if (bitmask & TRANSPARENCY_MASK) {
        SoLazyElement::setTranspElt(node, transparency.getNum(), transparency.getValues(0),
                                    nullptr);
        cacheSetMask |= DIFFUSE_MASK | TRANSPARENCY_MASK;
        markStipplePending();
        colorsChanged = true;
    }
    if (colorsChanged) {
        // Has to follow both setters, as packing reads colours and transparencies together.
        repack(packer);
        markDiffusePending();
    }
    // These properties take the first value of their field; an empty field leaves the current
    // value alone.
    if ((bitmask & AMBIENT_MASK) && ambientField.getNum() > 0) setAmbientElt(ambientField[0]);
    if ((bitmask & EMISSIVE_MASK) && emissiveField.getNum() > 0) setEmissiveElt(emissiveField[0]);
    if ((bitmask & SPECULAR_MASK) && specularField.getNum() > 0) setSpecularElt(specularField[0]);
    if ((bitmask & SHININESS_MASK) && shininessField.getNum() > 0)
        setShininessElt(shininessField[0]);
}

void SoGLLazyElement::packColors(SoColorPacker* packer) {
    int32_t count = std::max<int32_t>(numDiffuse, 1);
    if (packer->getSize() < count || packer->getPackedColors() == nullptr)
        packer->reallocate(count);
    uint32_t* out = packer->getPackedColors();
    // Returning before setNodeIds leaves the packer unmatched, so the next repack tries again.
    if (out == nullptr) return;
    // With 3 colours and 3 transparencies each colour has its own; with 3 colours and 2
    // transparencies all three use the first.
    bool perIndex = numTransparencies >= numDiffuse;
    for (int32_t i = 0; i < count; ++i) {
        float t = clampTransparency(transparencies[perIndex ? i : 0]);
        if (packed) {
            // Alpha replaces the top byte and is rounded down: a transparency of 0.25 gives
            // 191.25, stored as 191. On a little-endian machine the top byte is the fourth in
            // memory, where sendDiffuseByIndex reads alpha.
            auto alpha = static_cast<uint32_t>((1.0f - t) * 255.0f);
            out[i] = (packedColors[i] & 0x00FFFFFFu) | (alpha << 24);
        } else {
            out[i] = diffuseColors[i].getPackedValue(t);
        }
    }
    // These ids are what lets the next repack recognise the colours and skip the work.
    packer->setNodeIds(diffuseNodeId, transparencyNodeId);
}

// Marks values as set inside the cache although no setter ran. Otherwise recordForCache would take
// them for values from outside.
void SoGLLazyElement::registerRedundantSet(SoState* state, uint32_t bitmask) {
    auto* writable = static_cast<SoGLLazyElement*>(getWInstance(state));
    if (writable != nullptr) writable->cacheSetMask |= bitmask;
}

void SoGLLazyElement::registerGetDependence(SoState* state, uint32_t bitmask) {
    SoGLRenderCache* cache = openRenderCache(state);
    if (cache == nullptr || cache->lazyCopy == nullptr) return;
    // A value set or sent inside the cache does not depend on the outside. What remains is stored
    // with its present value and must be equal when the cache is matched.
    uint32_t bits = bitmask & ~cacheSetMask & ~cache->lazyCopy->sentMask;
    if (bits == 0) return;
    copyOTValues(bits, cache->lazyCopy);
    cache->checkStateMask |= bits;
}

// ---- sending -------------------------------------------------------------------

void SoGLLazyElement::send(SoState* state, uint32_t mask) {
    // An open cache needs reallySend even with nothing pending, because the list's reliance on
    // existing OpenGL state has to be recorded.
    if ((mask & pendingMask) != 0 || state->isCacheOpen()) reallySend(state, mask);
}

void SoGLLazyElement::reallySend(SoState* state, uint32_t mask) {
    uint32_t toSend = mask & pendingMask;
    // Without lighting these stay pending until it is on again.
    if (lightModel == BASE_COLOR)
        toSend &= ~uint32_t(AMBIENT_MASK | EMISSIVE_MASK | SPECULAR_MASK | SHININESS_MASK);
    // Cleared whether or not a call follows: once compared below, the value is known to be right
    // in OpenGL.
    pendingMask &= ~toSend;

    // Light model and colour material first: each change re-sends the diffuse colour.
    uint32_t sent = 0;
    uint32_t more = sendLightModel(toSend);
    more |= sendColorMaterial(toSend);
    if (more != 0) {
        // sendColors reports the diffuse bit itself if it really sends the colour.
        sent |= more & ~uint32_t(DIFFUSE_MASK);
        // Added even if the caller did not ask for diffuse. The two methods above set the mirrored
        // ids to 1, so a wanted id of 42 no longer matches and sendColors sends it.
        toSend |= DIFFUSE_MASK;
        pendingMask &= ~uint32_t(DIFFUSE_MASK);
    }
    sent |= sendColors(toSend);
    // Compared again here, since the mirror may have come to agree after the bit was marked.
    if ((toSend & BLENDING_MASK) && blending != GLBlending) {
        if (blending)
            gl::Enable(GL_BLEND);
        else
            gl::Disable(GL_BLEND);
        GLBlending = blending;
        sent |= BLENDING_MASK;
    }
    if ((toSend & TRANSPARENCY_MASK) && stippleNum != GLStippleNum) {
        sendTransparency(state, stippleNum);
        sent |= TRANSPARENCY_MASK;
    }
    // Lets pop tell the level below which values to compare again.
    sentMask |= sent;
    if (state->isCacheOpen()) recordForCache(state, mask, sent);
}

uint32_t SoGLLazyElement::sendLightModel(uint32_t toSend) {
    if (!(toSend & LIGHT_MODEL_MASK) || lightModel == GLLightModel) return 0;
    if (lightModel == PHONG)
        gl::Enable(GL_LIGHTING);
    else
        gl::Disable(GL_LIGHTING);
    if (colorIndex) gl::ShadeModel(lightModel == PHONG ? GL_FLAT : GL_SMOOTH);
    GLLightModel = lightModel;
    // Unlit colour comes from glColor, while lit colour may come from glMaterial, so a colour sent
    // before the switch may have gone the wrong way.
    GLDiffuseNodeId = GLTranspNodeId = 1;
    return LIGHT_MODEL_MASK | DIFFUSE_MASK;
}

uint32_t SoGLLazyElement::sendColorMaterial(uint32_t toSend) {
    if (!(toSend & COLOR_MATERIAL_MASK) || colorMaterial == GLColorMaterial) return 0;
    if (colorMaterial) {
        // Must come before the enable. OpenGL's default tracks ambient too, so the current colour
        // would overwrite the ambient value behind its mirror's back.
        gl::ColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
        gl::Enable(GL_COLOR_MATERIAL);
    } else {
        gl::Disable(GL_COLOR_MATERIAL);
    }
    GLColorMaterial = colorMaterial;
    // The switch changes whether glColor or glMaterial sets the lit diffuse colour, so it must be
    // sent again.
    GLDiffuseNodeId = GLTranspNodeId = 1;
    return COLOR_MATERIAL_MASK | DIFFUSE_MASK;
}

uint32_t SoGLLazyElement::sendColors(uint32_t toSend) {
    uint32_t sent = 0;
    if ((toSend & DIFFUSE_MASK) &&
        (diffuseNodeId != GLDiffuseNodeId || transparencyNodeId != GLTranspNodeId)) {
        GLDiffuseNodeId = diffuseNodeId;
        GLTranspNodeId = transparencyNodeId;
        // Picks its OpenGL call by the light model and colour material mirrors, so those two must
        // already be sent. Further colours are left to callers of sendDiffuseByIndex.
        sendDiffuseByIndex(0);
        sent |= DIFFUSE_MASK;
    }
    // Ties a mask bit to the wanted colour, the mirror to update and the OpenGL parameter. The
    // reference and pointer reach into the element, so nothing is copied back.
    struct Material {
        uint32_t bit;
        const SbColor& value;
        float* mirror;
        GLenum pname;
    };
    const Material materials[] = {{AMBIENT_MASK, ambient, GLAmbient, GL_AMBIENT},
                                  {EMISSIVE_MASK, emissive, GLEmissive, GL_EMISSION},
                                  {SPECULAR_MASK, specular, GLSpecular, GL_SPECULAR}};
    for (const Material& m : materials) {
        if (!(toSend & m.bit)) continue;
        float wanted[4];
        colorToArray(m.value, wanted);
        if (sameColor(wanted, m.mirror)) continue;
        copyColor(wanted, m.mirror);
        // The mirror itself goes to OpenGL, and copyColor left its alpha unset.
        m.mirror[3] = 1.0f;
        gl::Materialfv(GL_FRONT_AND_BACK, m.pname, m.mirror);
        sent |= m.bit;
    }
    if ((toSend & SHININESS_MASK) && std::fabs(shininess - GLShininess) > 0.005f) {
        GLShininess = shininess;
        // Scales the 0 to 1 range to OpenGL's 0 to 128, so 0.2 becomes 25.6.
        gl::Materialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess * 128.0f);
        sent |= SHININESS_MASK;
    }
    return sent;
}

void SoGLLazyElement::sendTransparency(SoState* state, int32_t stipple) {
    if (stipple > 0) {
        sendStipple(state, stipple);
        // A number below 1 means stippling is off or unknown; above that it is already on and a
        // new pattern suffices.
        if (GLStippleNum < 1) gl::Enable(GL_POLYGON_STIPPLE);
    } else {
        disableStipple();
    }
    // Stored last, because the test above needs the old number.
    GLStippleNum = stipple;
}

// Say a shape asks for light model and diffuse; diffuse was set in the cache and is sent now, the
// light model was already right. Then sendFirst and checkGL hold the light model and checkState is
// empty, so the list depends on the light model alone.
void SoGLLazyElement::recordForCache(SoState* state, uint32_t asked, uint32_t sent) {
    SoGLRenderCache* cache = openRenderCache(state);
    if (cache == nullptr || cache->lazyCopy == nullptr) return;
    SoGLLazyElement* copy = cache->lazyCopy;
    // Three histories since the cache was opened: values set, values asked for, and values its
    // list has sent.
    const uint32_t set = cacheSetMask;
    const uint32_t req = cacheSentMask;
    const uint32_t done = copy->sentMask;

    // Asked for, already right in OpenGL, and neither set nor sent inside the
    // cache: the list relies on OpenGL state from outside.
    uint32_t sendFirst = asked & ~sent & ~req & ~set & ~done;
    cache->sendFirstMask |= sendFirst;

    // Values set inside the cache that OpenGL already held.
    uint32_t checkGL = (asked & set & ~sent & ~done) | (sendFirst & LIGHT_MODEL_MASK);
    // If red is set inside the cache while OpenGL is already red, the list has no call for it and
    // holds good just as long as OpenGL is red beforehand.
    copyGLValues(checkGL, copy);
    cache->checkGLMask |= checkGL;

    // Values from outside the cache that the list sends.
    uint32_t checkState = asked & ~set & (((sent | done) & ~req) | (done & sent));
    // The list may send the later colours by index, so it depends on the whole set although the
    // first one needed no call.
    if ((sendFirst & DIFFUSE_MASK) && numDiffuse > 1) checkState |= DIFFUSE_MASK;
    // The list has these values built in, so it fits while the state outside wants the same ones.
    copyOTValues(checkState, copy);
    cache->checkStateMask |= checkState;

    copy->sentMask |= sent;
    // Holds what was asked for, sent or not, despite its name; a later request is then not taken
    // for the first.
    cacheSentMask |= asked;
}

// Leaves the mirrors alone: the ids still say that colour 0 is in OpenGL. After sending another
// index, a caller needs reset with the diffuse bit before colour 0 can be sent again. An index out
// of range does nothing.
void SoGLLazyElement::sendDiffuseByIndex(int index) const {
    if (colorIndex) {
        if (index >= 0 && index < getNumColorIndices()) gl::Indexi(colorIndices[index]);
        return;
    }
    if (index < 0 || index >= numDiffuse) return;
    const auto* bytes = reinterpret_cast<const GLubyte*>(&packedColors[index]);
    // Asks the mirrors and not the wanted values, because the right call depends on the mode
    // OpenGL is in now.
    if (GLColorMaterial != 0 || GLLightModel == BASE_COLOR) {
        gl::Color4ubv(bytes);
    } else {
        const float color[4] = {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f,
                                bytes[3] / 255.0f};
        gl::Materialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, color);
    }
}

// Sends a colour that bypasses the element's wanted values, then declares what it touched unknown.
void SoGLLazyElement::sendVPPacked(SoState* state, const unsigned char* rgba) {
    if (GLColorMaterial != 0 || GLLightModel == BASE_COLOR) {
        gl::Color4ubv(rgba);
    } else {
        const float color[4] = {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f,
                                rgba[3] / 255.0f};
        gl::Materialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, color);
    }
    uint32_t changed = DIFFUSE_MASK;
    // For this type the stipple follows alpha. An opaque colour with stippling known to be off
    // needs nothing.
    if (transparencyType == 0 && (GLStippleNum != 0 || rgba[3] != 255)) {
        // Alpha 255 gives 0, which turns stippling off; a lower alpha gives a higher number and
        // more holes.
        auto n = static_cast<int32_t>((1.0f - rgba[3] / 255.0f) * getNumPatterns());
        if (n != GLStippleNum) {
            if (n < 1) {
                disableStipple();
            } else {
                sendStipple(state, n);
                if (GLStippleNum < 1) gl::Enable(GL_POLYGON_STIPPLE);
            }
            GLStippleNum = n;
            changed |= TRANSPARENCY_MASK;
        }
    }
    // OpenGL no longer holds the element's own colour. If the stipple changed, the number just
    // stored is forgotten too, so the next send restores both.
    reset(state, changed);
}

// For use after OpenGL was changed directly. The bits count as pending here, as sent for the level
// below, and as sent by the list of an open cache. A null state skips the cache part.
void SoGLLazyElement::reset(SoState* state, uint32_t mask) {
    pendingMask |= mask;
    sentMask |= mask;
    if (SoGLRenderCache* cache = state != nullptr ? openRenderCache(state) : nullptr) {
        if (cache->lazyCopy != nullptr) cache->lazyCopy->sentMask |= mask;
    }
    makeUnknown(mask);
}

const unsigned char* SoGLLazyElement::getStipplePattern(int n) {
    StippleLists& s = stipples();
    if (!s.patternsMade) makePatterns(s);
    // The result points to 128 bytes of static data, which callers must not free. A number out of
    // range gives the solid or the empty pattern.
    return s.patterns[std::clamp(n, 0, kNumPatterns - 1)];
}

namespace {

// The empty pattern draws nothing by rejecting every fragment, as drivers
// that fill polygons under an all-zero stipple would not.
void rejectAllFragments(bool reject) {
    if (reject) {
        gl::AlphaFunc(GL_NEVER, 0.0f);
        gl::Enable(GL_ALPHA_TEST);
    } else {
        gl::Disable(GL_ALPHA_TEST);
    }
}

}  // namespace

// Both must be undone, since the empty pattern works through the alpha test.
void SoGLLazyElement::disableStipple() {
    gl::Disable(GL_POLYGON_STIPPLE);
    rejectAllFragments(false);
}

void SoGLLazyElement::sendStipple(SoState* state, int n) {
    StippleLists& s = stipples();
    if (!s.patternsMade) makePatterns(s);
    n = std::clamp(n, 0, kNumPatterns - 1);
    // Runs for each pattern, so going from 64 to 32 switches the alpha test off again. The lists
    // hold just the pattern, so this cannot be left to them.
    rejectAllFragments(n == kNumPatterns - 1);
    const GLubyte* pattern = s.patterns[n];
    int context = SoGLCacheContextElement::get(state);
    // Tested before the open-cache case, because a list may call another list while it is being
    // compiled.
    if (s.built[n] && s.base != 0 && context == s.context) {
        gl::CallList(s.base + static_cast<GLuint>(n));
        return;
    }
    // Inside a cache being built, or in another context: no list of our own.
    if (state->isCacheOpen()) {
        // OpenGL does not allow glNewList while a list is being compiled, so the pattern goes
        // straight into the open one.
        gl::PolygonStipple(pattern);
        return;
    }
    if (s.base == 0) {
        // The first context to get here claims the run; others send the pattern directly each
        // time.
        s.base = gl::GenLists(kNumPatterns);
        s.context = context;
    }
    // A refused run (name 0) would overwrite other lists: send the pattern itself.
    if (s.base == 0 || s.context != context) {
        gl::PolygonStipple(pattern);
        return;
    }
    // Compiling and executing in one step makes the pattern current now as well as on later calls.
    gl::NewList(s.base + static_cast<GLuint>(n), GL_COMPILE_AND_EXECUTE);
    gl::PolygonStipple(pattern);
    gl::EndList();
    s.built[n] = true;
}

// ---- cache support -------------------------------------------------------------

SoGLLazyElement* SoGLLazyElement::copyLazyMatchInfo(SoState* state) {
    // Starts the record of a new cache: both masks are emptied so that they describe its contents
    // alone. The caller owns the returned copy, whose other values are filled in bit by bit and
    // mean something just where a check mask has the bit.
    auto* writable = static_cast<SoGLLazyElement*>(getWInstance(state));
    auto* copy = new SoGLLazyElement;
    if (writable != nullptr) {
        writable->cacheSetMask = 0;
        writable->cacheSentMask = 0;
        copy->transparencyType = writable->transparencyType;
        copy->colorIndex = writable->colorIndex;
    }
    copy->sentMask = 0;
    return copy;
}

SbBool SoGLLazyElement::fullLazyMatches(uint32_t checkGL, uint32_t checkState,
                                        const SoGLLazyElement* other) const {
    // Compared without a mask, as setTranspTypeElt leaves no bit in cacheSetMask.
    if (transparencyType != other->transparencyType) return FALSE;
    if (checkState & LIGHT_MODEL_MASK && lightModel != other->lightModel) return FALSE;
    if (checkState & COLOR_MATERIAL_MASK && colorMaterial != other->colorMaterial) return FALSE;
    // Compares node ids and not colours, so equal colours from two nodes count as different.
    if (checkState & DIFFUSE_MASK &&
        (diffuseNodeId != other->diffuseNodeId || transparencyNodeId != other->transparencyNodeId))
        return FALSE;
    if (checkState & AMBIENT_MASK && ambient != other->ambient) return FALSE;
    if (checkState & EMISSIVE_MASK && emissive != other->emissive) return FALSE;
    if (checkState & SPECULAR_MASK && specular != other->specular) return FALSE;
    if (checkState & SHININESS_MASK && std::fabs(shininess - other->shininess) > 0.005f)
        return FALSE;
    if (checkState & BLENDING_MASK && blending != other->blending) return FALSE;
    if (checkState & TRANSPARENCY_MASK && stippleNum != other->stippleNum) return FALSE;

    // From here on the mirrors are compared: what OpenGL holds, not what the scene wants.
    if (checkGL & LIGHT_MODEL_MASK && GLLightModel != other->GLLightModel) return FALSE;
    if (checkGL & COLOR_MATERIAL_MASK && GLColorMaterial != other->GLColorMaterial) return FALSE;
    if (checkGL & DIFFUSE_MASK &&
        (GLDiffuseNodeId != other->GLDiffuseNodeId || GLTranspNodeId != other->GLTranspNodeId))
        return FALSE;
    if (checkGL & AMBIENT_MASK && !sameColor(GLAmbient, other->GLAmbient)) return FALSE;
    if (checkGL & EMISSIVE_MASK && !sameColor(GLEmissive, other->GLEmissive)) return FALSE;
    if (checkGL & SPECULAR_MASK && !sameColor(GLSpecular, other->GLSpecular)) return FALSE;
    if (checkGL & SHININESS_MASK && std::fabs(GLShininess - other->GLShininess) > 0.005f)
        return FALSE;
    if (checkGL & BLENDING_MASK && GLBlending != other->GLBlending) return FALSE;
    if (checkGL & TRANSPARENCY_MASK && GLStippleNum != other->GLStippleNum) return FALSE;
    return TRUE;
}

// Passes the conditions of an inner cache on to the outer one whose list contains it. Conditions
// that the outer list fulfils itself are dropped.
void SoGLLazyElement::mergeCacheInfo(SoGLRenderCache* inner, SoGLRenderCache* outer,
                                     uint32_t sendFirst, uint32_t checkState, uint32_t checkGL) {
    SoGLLazyElement* innerCopy = inner->lazyCopy;
    SoGLLazyElement* outerCopy = outer->lazyCopy;
    if (innerCopy == nullptr || outerCopy == nullptr) return;
    const uint32_t set = cacheSetMask;
    const uint32_t req = cacheSentMask;
    // Bits the outer list has not sent, so OpenGL still holds them from outside. If it has sent
    // blending, an inner condition on blending adds none to the outer cache.
    const uint32_t open = ~outerCopy->sentMask;

    innerCopy->copyGLValues(checkGL & open, outerCopy);
    uint32_t stateBits = checkState & ~set;
    innerCopy->copyOTValues(stateBits, outerCopy);
    // Set inside the outer cache but not sent, so its list too relies on OpenGL already holding
    // the value.
    uint32_t fromHere = set & (sendFirst | checkGL) & open;
    copyGLValues(fromHere, outerCopy);
    outer->checkGLMask |= fromHere | (checkGL & open);
    outer->sendFirstMask |= sendFirst & open & ~req & ~set;
    outer->checkStateMask |= stateBits;
    // Calling the inner list sends these values, so from now on the outer list has sent them too.
    outerCopy->sentMask |= innerCopy->sentMask;
}

// Notes what OpenGL holds for the bits the cache's list sends; other fields of the record stay as
// they are. reallyCopyBackGL is the way back.
void SoGLLazyElement::getCopyGL(const SoGLLazyElement* cacheLazy, GLLazyState& record) const {
    uint32_t mask = cacheLazy->sentMask;
    if (mask & LIGHT_MODEL_MASK) record.GLLightModel = GLLightModel;
    if (mask & COLOR_MATERIAL_MASK) record.GLColorMaterial = GLColorMaterial;
    if (mask & DIFFUSE_MASK) {
        record.GLDiffuseNodeId = GLDiffuseNodeId;
        record.GLTranspNodeId = GLTranspNodeId;
    }
    if (mask & AMBIENT_MASK) copyColor(GLAmbient, record.GLAmbient);
    if (mask & EMISSIVE_MASK) copyColor(GLEmissive, record.GLEmissive);
    if (mask & SPECULAR_MASK) copyColor(GLSpecular, record.GLSpecular);
    if (mask & SHININESS_MASK) record.GLShininess = GLShininess;
    if (mask & BLENDING_MASK) record.GLBlending = GLBlending;
    if (mask & TRANSPARENCY_MASK) record.GLStippleNum = GLStippleNum;
}

void SoGLLazyElement::reallyCopyBackGL(uint32_t mask, const GLLazyState& record) {
    sentMask |= mask;
    // The mirrors now show what the record says, which may not be what this element wants, so the
    // bits must be compared again.
    pendingMask |= mask;
    if (mask & LIGHT_MODEL_MASK) GLLightModel = record.GLLightModel;
    if (mask & COLOR_MATERIAL_MASK) GLColorMaterial = record.GLColorMaterial;
    if (mask & DIFFUSE_MASK) {
        GLDiffuseNodeId = record.GLDiffuseNodeId;
        GLTranspNodeId = record.GLTranspNodeId;
    }
    if (mask & AMBIENT_MASK) copyColor(record.GLAmbient, GLAmbient);
    if (mask & EMISSIVE_MASK) copyColor(record.GLEmissive, GLEmissive);
    if (mask & SPECULAR_MASK) copyColor(record.GLSpecular, GLSpecular);
    if (mask & SHININESS_MASK) GLShininess = record.GLShininess;
    if (mask & BLENDING_MASK) GLBlending = record.GLBlending;
    if (mask & TRANSPARENCY_MASK) GLStippleNum = record.GLStippleNum;
}

// Copies the mirrors; copyOTValues copies the wanted values. Mixing them up would make a cache
// check the wrong side.
void SoGLLazyElement::copyGLValues(uint32_t mask, SoGLLazyElement* target) const {
    if (mask & LIGHT_MODEL_MASK) target->GLLightModel = GLLightModel;
    if (mask & COLOR_MATERIAL_MASK) target->GLColorMaterial = GLColorMaterial;
    if (mask & DIFFUSE_MASK) {
        target->GLDiffuseNodeId = GLDiffuseNodeId;
        target->GLTranspNodeId = GLTranspNodeId;
    }
    if (mask & AMBIENT_MASK) std::memcpy(target->GLAmbient, GLAmbient, sizeof GLAmbient);
    if (mask & EMISSIVE_MASK) std::memcpy(target->GLEmissive, GLEmissive, sizeof GLEmissive);
    if (mask & SPECULAR_MASK) std::memcpy(target->GLSpecular, GLSpecular, sizeof GLSpecular);
    if (mask & SHININESS_MASK) target->GLShininess = GLShininess;
    if (mask & BLENDING_MASK) target->GLBlending = GLBlending;
    if (mask & TRANSPARENCY_MASK) target->GLStippleNum = GLStippleNum;
}

// Diffuse goes over as node ids without the colours, so the target serves for comparing and not
// for sending.
void SoGLLazyElement::copyOTValues(uint32_t mask, SoGLLazyElement* target) const {
    if (mask & LIGHT_MODEL_MASK) target->lightModel = lightModel;
    if (mask & COLOR_MATERIAL_MASK) target->colorMaterial = colorMaterial;
    if (mask & DIFFUSE_MASK) {
        target->diffuseNodeId = diffuseNodeId;
        target->transparencyNodeId = transparencyNodeId;
    }
    if (mask & AMBIENT_MASK) target->ambient = ambient;
    if (mask & EMISSIVE_MASK) target->emissive = emissive;
    if (mask & SPECULAR_MASK) target->specular = specular;
    if (mask & SHININESS_MASK) target->shininess = shininess;
    if (mask & BLENDING_MASK) target->blending = blending;
    if (mask & TRANSPARENCY_MASK) target->stippleNum = stippleNum;
}
