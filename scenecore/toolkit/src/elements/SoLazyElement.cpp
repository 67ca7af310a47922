/*
 * Holds the material state of the traversal: colours, transparency, shininess, light model,
 * blending and stipple pattern. A typical setter looks at the current element without pushing,
 * compares, and then either asks for a writable element and stores the value or reports the set as
 * redundant. Colour arrays are kept by pointer, and for them sameness is judged mainly by node id
 * rather than by contents. Reads and redundant sets are reported to an open cache by component
 * bit, because matches and copyMatchInfo tell a cache nothing.
 */
#include <scenecore/SoColorPacker.h>
#include <scenecore/SoLazyElement.h>
#include <scenecore/SoMFColor.h>
#include <scenecore/SoMFFloat.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoShapeStyleElement.h>
#include <scenecore/SoState.h>

#include <algorithm>
#include <cmath>

namespace {
// The one-value arrays in force until a node sets its own; they live for the process.
const SbColor defaultDiffuseColor(0.8f, 0.8f, 0.8f);
const float defaultTransparency = 0.0f;
const int32_t defaultColorIndex = 1;
// The same grey as the default diffuse colour, 0xCC / 0xFF = 0.8, with a full alpha of 0xFF in the
// top byte.
const uint32_t defaultPackedColor = 0xFFCCCCCC;

// The id a set of transparencies is recorded under: a single 0 is the
// default whichever node sets it.
uint64_t transparencyIdOf(const SoNode* node, int32_t count, const float* values) {
    // Id 0 lets nodes that set a single 0 count as redundant after one another, where their own
    // ids, say 12 and 15, would differ and force a new set. Two zeros still get the node's own id.
    return count == 1 && values[0] == 0.0f ? 0 : node->getNodeId();
}
}  // namespace

void SoLazyElement::initClass() { SO_ELEMENT_INIT_CLASS(SoLazyElement, SoElement); }

void SoLazyElement::init(SoState*) {
    diffuseNodeId = 0;
    transparencyNodeId = 0;
    ambient = getDefaultAmbient();
    emissive = getDefaultEmissive();
    specular = getDefaultSpecular();
    shininess = getDefaultShininess();
    colorMaterial = FALSE;
    blending = FALSE;
    lightModel = getDefaultLightModel();
    stippleNum = 0;
    packed = FALSE;
    packedTransparent = FALSE;
    numDiffuse = 1;
    numTransparencies = 1;
    // Pointing at the one-value defaults means index 0 can be read before any node has set
    // anything.
    diffuseColors = &defaultDiffuseColor;
    transparencies = &defaultTransparency;
    packedColors = &defaultPackedColor;
    colorIndices = &defaultColorIndex;
    transparencyType = 0;
    cacheSetMask = 0;
    cacheSentMask = 0;
}

void SoLazyElement::push(SoState*) {
    // The whole component set, so that a partial change keeps the rest.
    const auto* below = static_cast<const SoLazyElement*>(getNextInStack());
    diffuseNodeId = below->diffuseNodeId;
    transparencyNodeId = below->transparencyNodeId;
    ambient = below->ambient;
    emissive = below->emissive;
    specular = below->specular;
    shininess = below->shininess;
    colorMaterial = below->colorMaterial;
    blending = below->blending;
    lightModel = below->lightModel;
    stippleNum = below->stippleNum;
    packed = below->packed;
    packedTransparent = below->packedTransparent;
    numDiffuse = below->numDiffuse;
    numTransparencies = below->numTransparencies;
    // Only the pointers are copied, so the arrays must stay in place for as long as an element at
    // this depth or above refers to them.
    diffuseColors = below->diffuseColors;
    transparencies = below->transparencies;
    packedColors = below->packedColors;
    colorIndices = below->colorIndices;
    transparencyType = below->transparencyType;
    cacheSetMask = below->cacheSetMask;
    cacheSentMask = below->cacheSentMask;
}

// Says yes to any element, so a cache can't be rejected by this comparison; what a cache read or
// relied on goes through the register functions instead.
SbBool SoLazyElement::matches(const SoElement*) const { return TRUE; }

SoElement* SoLazyElement::copyMatchInfo() const { return nullptr; }

SbBool SoLazyElement::isTransparent() const {
    return packedTransparent || numTransparencies > 1 || transparencies[0] > 0.0f;
}

// Maps a transparency onto a pattern number, cut to a whole: with 10 patterns, 0.55 would give 5.
int32_t SoLazyElement::stippleFor(float transparency) const {
    // Written as a negation so that NaN, like 0 and negatives, gives no pattern. Transparency
    // types other than 0 use no stippling.
    if (transparencyType != 0 || !(transparency > 0.0f)) return 0;
    // Transparencies above 1 from a file still name a pattern that exists.
    return static_cast<int32_t>(std::min(transparency, 1.0f) *
                                static_cast<float>(getNumPatterns()));
}

// ---- reading -------------------------------------------------------------

const SoLazyElement* SoLazyElement::getInstance(SoState* state) {
    // Fetched without a capture; code that reads a value registers the component bits itself, as
    // readFor does.
    return static_cast<const SoLazyElement*>(getConstElementNoCapture(state, classStackIndex));
}

// Meant for use once a change has been found, since asking for a writable element may push one at
// the current depth.
SoLazyElement* SoLazyElement::getWInstance(SoState* state) {
    return static_cast<SoLazyElement*>(getElement(state, classStackIndex));
}

namespace {
// The current element, registering `bits` as read while a cache is open.
const SoLazyElement* readFor(SoState* state, uint32_t bits) {
    const SoLazyElement* elt = SoLazyElement::getInstance(state);
    if (state->isCacheOpen()) const_cast<SoLazyElement*>(elt)->registerGetDependence(state, bits);
    return elt;
}
}  // namespace

SbColor SoLazyElement::getDiffuse(SoState* state, int index) {
    const SoLazyElement* elt = readFor(state, DIFFUSE_MASK);
    // index must lie within the array in force. While packed, diffuseColors still points at
    // whatever was set before, so it can't be read then.
    if (!elt->packed) return elt->diffuseColors[index];
    SbColor color;
    float transparency;
    color.setPackedValue(elt->packedColors[index], transparency);
    return color;
}

float SoLazyElement::getTransparency(SoState* state, int index) {
    // Transparency is read under the diffuse bit, the same one that setTransparency registers.
    const SoLazyElement* elt = readFor(state, DIFFUSE_MASK);
    if (!elt->packed) return elt->transparencies[index];
    SbColor color;
    float transparency;
    color.setPackedValue(elt->packedColors[index], transparency);
    return transparency;
}

int32_t SoLazyElement::getColorIndex(SoState* state, int index) {
    return readFor(state, DIFFUSE_MASK)->colorIndices[index];
}

const uint32_t* SoLazyElement::getPackedColors(SoState* state) {
    // The pointer is handed out even when packed is FALSE, and then it refers to the colours of an
    // earlier packed set or to the default.
    return readFor(state, DIFFUSE_MASK)->packedColors;
}

const int32_t* SoLazyElement::getColorIndices(SoState* state) {
    return readFor(state, DIFFUSE_MASK)->colorIndices;
}

const SbColor& SoLazyElement::getAmbient(SoState* state) {
    return readFor(state, AMBIENT_MASK)->ambient;
}

const SbColor& SoLazyElement::getEmissive(SoState* state) {
    return readFor(state, EMISSIVE_MASK)->emissive;
}

const SbColor& SoLazyElement::getSpecular(SoState* state) {
    return readFor(state, SPECULAR_MASK)->specular;
}

float SoLazyElement::getShininess(SoState* state) {
    return readFor(state, SHININESS_MASK)->shininess;
}

SbBool SoLazyElement::getColorMaterial(SoState* state) {
    return readFor(state, COLOR_MATERIAL_MASK)->colorMaterial;
}

SbBool SoLazyElement::getBlending(SoState* state) {
    return readFor(state, BLENDING_MASK)->blending;
}

int32_t SoLazyElement::getLightModel(SoState* state) {
    return readFor(state, LIGHT_MODEL_MASK)->lightModel;
}

// ---- setting -------------------------------------------------------------

SoLazyElement* SoLazyElement::getCurrent(SoState* state) {
    // This may be an element from a lower depth, so it is for comparing; apart from the per-pass
    // transparency type, writing goes through getWInstance.
    return static_cast<SoLazyElement*>(state->getElementNoPush(classStackIndex));
}

// Skipping a set leaves the drawing dependent on the value already in force, which an open cache
// has to know about.
void SoLazyElement::noteRedundant(SoState* state, SoLazyElement* current, uint32_t bitmask) {
    if (state->isCacheOpen()) current->registerRedundantSet(state, bitmask);
}

void SoLazyElement::setDiffuse(SoState* state, SoNode* node, int32_t numColors,
                               const SbColor* colors, SoColorPacker* packer) {
    SoLazyElement* current = getCurrent(state);
    if (current == nullptr) return;
    // A diffuse set also counts as a read of the diffuse state, registered before the comparison
    // so that both outcomes include it.
    if (state->isCacheOpen()) current->registerGetDependence(state, DIFFUSE_MASK);
    // Being the same node isn't enough when a packer is given: it must also match the
    // transparencies in force.
    if (node->getNodeId() != current->diffuseNodeId ||
        (packer != nullptr && !packer->transpMatch(current->transparencyNodeId)))
        getWInstance(state)->setDiffuseElt(node, numColors, colors, packer);
    else
        noteRedundant(state, current, DIFFUSE_MASK);
}

void SoLazyElement::setTransparency(SoState* state, SoNode* node, int32_t numTransparencies,
                                    const float* values, SoColorPacker* packer) {
    SoLazyElement* current = getCurrent(state);
    if (current == nullptr) return;
    if (state->isCacheOpen()) current->registerGetDependence(state, DIFFUSE_MASK);
    // The id that setTranspElt would record, 0 for an empty list as well, so the comparison uses
    // the same value as the store.
    uint64_t candidate = numTransparencies > 0 && values != nullptr
                             ? transparencyIdOf(node, numTransparencies, values)
                             : 0;
    if (candidate != current->transparencyNodeId ||
        (packer != nullptr && !packer->diffuseMatch(current->diffuseNodeId)))
        getWInstance(state)->setTranspElt(node, numTransparencies, values, packer);
    else
        noteRedundant(state, current, DIFFUSE_MASK | TRANSPARENCY_MASK);
}

void SoLazyElement::setColorIndices(SoState* state, SoNode* node, int32_t numIndices,
                                    const int32_t* indices) {
    SoLazyElement* current = getCurrent(state);
    if (current == nullptr) return;
    if (node->getNodeId() != current->diffuseNodeId)
        getWInstance(state)->setColorIndexElt(node, numIndices, indices);
    else
        noteRedundant(state, current, DIFFUSE_MASK);
}

void SoLazyElement::setPacked(SoState* state, SoNode* node, int32_t numColors,
                              const uint32_t* colors, SbBool packedTransparent) {
    SoLazyElement* current = getCurrent(state);
    if (current == nullptr) return;
    // A node id alone doesn't prove a packed set redundant: the same node may have set plain
    // colours, or the array may be another one.
    if (node->getNodeId() != current->diffuseNodeId || !current->packed ||
        colors != current->packedColors)
        getWInstance(state)->setPackedElt(node, numColors, colors, packedTransparent);
    else
        noteRedundant(state, current, DIFFUSE_MASK | TRANSPARENCY_MASK);
}

void SoLazyElement::setTransparencyType(SoState* state, int32_t type) {
    // Set once per pass at the top of the traversal: no push, no registration.
    SoLazyElement* current = getCurrent(state);
    if (current != nullptr && current->transparencyType != type) current->setTranspTypeElt(type);
}

void SoLazyElement::setAmbient(SoState* state, const SbColor& color) {
    SoLazyElement* current = getCurrent(state);
    if (current == nullptr) return;
    if (color != current->ambient)
        getWInstance(state)->setAmbientElt(color);
    else
        noteRedundant(state, current, AMBIENT_MASK);
}

void SoLazyElement::setEmissive(SoState* state, const SbColor& color) {
    SoLazyElement* current = getCurrent(state);
    if (current == nullptr) return;
    if (color != current->emissive)
        getWInstance(state)->setEmissiveElt(color);
    else
        noteRedundant(state, current, EMISSIVE_MASK);
}

void SoLazyElement::setSpecular(SoState* state, const SbColor& color) {
    SoLazyElement* current = getCurrent(state);
    if (current == nullptr) return;
    if (color != current->specular)
        getWInstance(state)->setSpecularElt(color);
    else
        noteRedundant(state, current, SPECULAR_MASK);
}

void SoLazyElement::setShininess(SoState* state, float value) {
    SoLazyElement* current = getCurrent(state);
    if (current == nullptr) return;
    // Compared with the stored value, not the last requested one, so small steps can't add up
    // unseen: from 0.200 a set of 0.204 is dropped, but 0.208 after it is 0.008 away and is
    // stored.
    if (std::fabs(value - current->shininess) > 0.005f)
        getWInstance(state)->setShininessElt(value);
    else
        noteRedundant(state, current, SHININESS_MASK);
}

void SoLazyElement::setBlending(SoState* state, SbBool value) {
    SoLazyElement* current = getCurrent(state);
    if (current == nullptr) return;
    if (value != current->blending)
        getWInstance(state)->setBlendingElt(value);
    else
        noteRedundant(state, current, BLENDING_MASK);
}

void SoLazyElement::setLightModel(SoState* state, int32_t model) {
    SoLazyElement* current = getCurrent(state);
    if (current == nullptr) return;
    if (model != current->lightModel)
        getWInstance(state)->setLightModelElt(state, model);
    else
        noteRedundant(state, current, LIGHT_MODEL_MASK);
}

void SoLazyElement::setColorMaterial(SoState* state, SbBool value) {
    SoLazyElement* current = getCurrent(state);
    if (current == nullptr) return;
    if (value != current->colorMaterial)
        getWInstance(state)->setColorMaterialElt(value);
    else
        noteRedundant(state, current, COLOR_MATERIAL_MASK);
}

void SoLazyElement::setMaterials(SoState* state, SoNode* node, uint32_t mask, SoColorPacker* packer,
                                 const SoMFColor& diffuse, const SoMFFloat& transparency,
                                 const SoMFColor& ambientField, const SoMFColor& emissiveField,
                                 const SoMFColor& specularField, const SoMFFloat& shininessField) {
    SoLazyElement* current = getCurrent(state);
    if (current == nullptr) return;
    const bool diffuseAsked = (mask & DIFFUSE_MASK) != 0;
    // With only one of diffuse and transparency set, the other half stays inherited, so the result
    // depends on the diffuse state from before. Setting both registers no such dependence.
    if (state->isCacheOpen() && diffuseAsked != ((mask & TRANSPARENCY_MASK) != 0))
        current->registerGetDependence(state, DIFFUSE_MASK);

    // What differs, judged by each field's first value (an empty field changes nothing).
    uint32_t changed = 0;
    auto colorChanged = [&](uint32_t bit, const SoMFColor& field, const SbColor& value) {
        if ((mask & bit) != 0 && field.getNum() > 0 && field[0] != value) changed |= bit;
    };
    colorChanged(EMISSIVE_MASK, emissiveField, current->emissive);
    colorChanged(SPECULAR_MASK, specularField, current->specular);
    colorChanged(AMBIENT_MASK, ambientField, current->ambient);
    if ((mask & SHININESS_MASK) != 0 && shininessField.getNum() > 0 &&
        std::fabs(shininessField[0] - current->shininess) > 0.005f)
        changed |= SHININESS_MASK;
    // Diffuse and transparency go by node id, not by first value, so an empty field can still
    // count as changed here and bring back the default.
    if (diffuseAsked && node->getNodeId() != current->diffuseNodeId) changed |= DIFFUSE_MASK;
    int32_t numTransp = transparency.getNum();
    uint64_t candidate =
        numTransp > 0 ? transparencyIdOf(node, numTransp, transparency.getValues(0)) : 0;
    // The mask keeps the bit out when transparency wasn't asked for.
    if (candidate != current->transparencyNodeId) changed |= mask & TRANSPARENCY_MASK;

    if (changed != 0) {
        // From here on current is the writable element, so the redundant bits below are reported
        // to the one now in force.
        current = getWInstance(state);
        current->setMaterialElt(node, changed, packer, diffuse, transparency, ambientField,
                                emissiveField, specularField, shininessField);
    }
    // One call can do both: with diffuse and specular asked and only specular different, specular
    // is stored and diffuse is reported as redundant.
    if ((mask & ~changed) != 0) noteRedundant(state, current, mask & ~changed);
}

// ---- element operations ------------------------------------------------------

void SoLazyElement::registerRedundantSet(SoState*, uint32_t) {}

// Does nothing at this level: the cache bookkeeping is left to subclasses.
void SoLazyElement::registerGetDependence(SoState*, uint32_t) {}

void SoLazyElement::setDiffuseElt(SoNode* node, int32_t numColors, const SbColor* colors,
                                  SoColorPacker*) {
    diffuseNodeId = node->getNodeId();
    // An empty list leaves the default colour in force rather than nothing to read.
    if (numColors > 0 && colors != nullptr) {
        diffuseColors = colors;
        numDiffuse = numColors;
    } else {
        diffuseColors = &defaultDiffuseColor;
        numDiffuse = 1;
    }
    // Plain colours take over from packed ones, so getDiffuse must stop unpacking.
    packed = FALSE;
    packedTransparent = FALSE;
}

void SoLazyElement::setTranspElt(SoNode* node, int32_t count, const float* values, SoColorPacker*) {
    if (count > 0 && values != nullptr) {
        numTransparencies = count;
        transparencies = values;
    } else {
        numTransparencies = 1;
        transparencies = &defaultTransparency;
    }
    // The pattern follows the first transparency alone, even in a longer list.
    stippleNum = stippleFor(transparencies[0]);
    // Worked out from the values after defaulting, so an empty list gets id 0, just as
    // setTransparency expects when it compares.
    transparencyNodeId = transparencyIdOf(node, numTransparencies, transparencies);
    packed = FALSE;
    packedTransparent = FALSE;
}

void SoLazyElement::setColorIndexElt(SoNode* node, int32_t numIndices, const int32_t* indices) {
    // Colour indices share numDiffuse and diffuseNodeId with the diffuse colours, so setting
    // either one replaces the count and id of the other.
    diffuseNodeId = node->getNodeId();
    if (numIndices > 0 && indices != nullptr) {
        numDiffuse = numIndices;
        colorIndices = indices;
    } else {
        numDiffuse = 1;
        colorIndices = &defaultColorIndex;
    }
    packed = FALSE;
    packedTransparent = FALSE;
}

void SoLazyElement::setPackedElt(SoNode* node, int32_t numColors, const uint32_t* colors,
                                 SbBool isTransparent) {
    diffuseNodeId = node->getNodeId();
    if (numColors <= 0 || colors == nullptr) {
        numColors = 1;
        colors = &defaultPackedColor;
    }
    numDiffuse = numColors;
    numTransparencies = numColors;
    uint32_t alpha = colors[0] >> 24;
    // Alpha runs opposite to transparency: an alpha of 51 gives 1 - 51 / 255 = 0.8, while 255 is
    // opaque and needs no pattern. The first colour decides for the whole array.
    stippleNum = alpha != 255 ? stippleFor(1.0f - static_cast<float>(alpha) / 255.0f) : 0;
    packedColors = colors;
    packed = TRUE;
    packedTransparent = isTransparent;
}

void SoLazyElement::setColorMaterialElt(SbBool value) {
    // BASE_COLOR lighting keeps this FALSE whatever is asked, so lightModel must be up to date
    // before the call.
    colorMaterial = lightModel != BASE_COLOR ? value : FALSE;
}

void SoLazyElement::setLightModelElt(SoState* state, int32_t model) {
    lightModel = model;
    SoShapeStyleElement::setLightModel(state, model);
    // Leaving BASE_COLOR later doesn't bring the old colour material value back.
    if (model == BASE_COLOR) setColorMaterialElt(FALSE);
}

void SoLazyElement::setMaterialElt(SoNode* node, uint32_t bitmask, SoColorPacker* packer,
                                   const SoMFColor& diffuse, const SoMFFloat& transparency,
                                   const SoMFColor& ambientField, const SoMFColor& emissiveField,
                                   const SoMFColor& specularField,
                                   const SoMFFloat& shininessField) {
    if ((bitmask & DIFFUSE_MASK) != 0)
        setDiffuseElt(node, diffuse.getNum(), diffuse.getValues(0), packer);
    if ((bitmask & TRANSPARENCY_MASK) != 0)
        setTranspElt(node, transparency.getNum(), transparency.getValues(0), packer);
    // From here on the components have a single value, so just the first of each field is taken,
    // and an empty field leaves the inherited one.
    if ((bitmask & AMBIENT_MASK) != 0 && ambientField.getNum() > 0) ambient = ambientField[0];
    if ((bitmask & EMISSIVE_MASK) != 0 && emissiveField.getNum() > 0) emissive = emissiveField[0];
    if ((bitmask & SPECULAR_MASK) != 0 && specularField.getNum() > 0) specular = specularField[0];
    if ((bitmask & SHININESS_MASK) != 0 && shininessField.getNum() > 0)
        shininess = shininessField[0];
}
