/*
 * Works out where a vertex shape's coordinates, colours, normals and texture coordinates come
 * from, the vertex property or else the traversal state, and keeps pointers, strides, counts and
 * GL send functions for them. fillInCache runs the steps in a fixed order, and they also collect
 * two bit sets: renderCase says what is sent per part, face or vertex, needFromState what depends
 * on the state. The queries at the end mask these with the current shape style. The pointers are
 * borrowed, so a changed field or element calls for a refill.
 */
#include <platformgl/Gl.h>

#include <scenecore/SoCoordinateElement.h>
#include <scenecore/SoGLLazyElement.h>
#include <scenecore/SoNormalElement.h>
#include <scenecore/SoOverrideElement.h>
#include <scenecore/SoShapeStyleElement.h>
#include <scenecore/SoState.h>
#include <scenecore/SoTextureCoordinateElement.h>
#include <scenecore/SoVertexProperty.h>
#include <scenecore/SoVertexPropertyCache.h>

// The layer's entry points, taking the bytes the cache points at.
namespace {
void vertex3(const unsigned char* p) { gl::Vertex3fv(reinterpret_cast<const GLfloat*>(p)); }
void vertex4(const unsigned char* p) { gl::Vertex4fv(reinterpret_cast<const GLfloat*>(p)); }
void normal3(const unsigned char* p) { gl::Normal3fv(reinterpret_cast<const GLfloat*>(p)); }
void color4ub(const unsigned char* p) { gl::Color4ubv(p); }
void colorIndex(const unsigned char* p) { gl::Indexiv(reinterpret_cast<const GLint*>(p)); }
void texCoord2(const unsigned char* p) { gl::TexCoord2fv(reinterpret_cast<const GLfloat*>(p)); }
void texCoord4(const unsigned char* p) { gl::TexCoord4fv(reinterpret_cast<const GLfloat*>(p)); }

const unsigned char* bytes(const void* p) { return static_cast<const unsigned char*>(p); }

// The render-case bits of a binding: material bits 3-4 or normal bits 1-2.
uint8_t caseBits(int binding, int shift) {
    // Part, face and vertex become 1, 2 and 3 in the two bits, overall 0. Vertex materials with
    // face normals and texture coordinates make (3 << 3) | (2 << 1) | 1 = 29. Normal bindings go
    // through the same switch, which relies on both binding enumerations sharing their values.
    switch (binding) {
        case SoMaterialBindingElement::PER_PART:
        case SoMaterialBindingElement::PER_PART_INDEXED: return uint8_t(1 << shift);
        case SoMaterialBindingElement::PER_FACE:
        case SoMaterialBindingElement::PER_FACE_INDEXED: return uint8_t(2 << shift);
        case SoMaterialBindingElement::PER_VERTEX:
        case SoMaterialBindingElement::PER_VERTEX_INDEXED: return uint8_t(3 << shift);
        default: return 0;
    }
}
}  // namespace

void SoVertexPropertyCache::fillInCache(const SoVertexProperty* vp, SoState* state) {
    renderCase = 0;
    transpInVP = 0;
    // Every step below sets or clears its own bits.
    needFromState = 0;
    fillCoordinates(vp, state);
    bool overridden = SoOverrideElement::getDiffuseColorOverride(state);
    // Colours come before the material binding, which reads COLOR_BITS to learn whose colours were
    // chosen.
    fillColors(vp, state, overridden);
    fillMaterialBinding(vp, state, overridden);
    fillNormals(vp, state);
    fillTexCoords(vp, state);
}

void SoVertexPropertyCache::fillCoordinates(const SoVertexProperty* vp, SoState* state) {
    numVerts = vp != nullptr ? vp->vertex.getNum() : 0;
    if (numVerts != 0) {
        vertexFunc = vertex3;
        // Three 4-byte floats; the homogeneous coordinates further down take four, hence 16.
        vertexStride = 12;
        vertexPtr = bytes(vp->vertex.getValues(0));
        needFromState &= uint8_t(~COORD_BIT);
        return;
    }
    const SoCoordinateElement* coords = SoCoordinateElement::getInstance(state);
    numVerts = coords->getNum();
    if (coords->is3D()) {
        vertexFunc = vertex3;
        vertexStride = 12;
        // With no coordinates there is no element 0 whose address could be taken.
        vertexPtr = numVerts > 0 ? bytes(&coords->get3(0)) : nullptr;
    } else {
        vertexFunc = vertex4;
        vertexStride = 16;
        vertexPtr = numVerts > 0 ? bytes(&coords->get4(0)) : nullptr;
    }
    needFromState |= COORD_BIT;
}

void SoVertexPropertyCache::fillColors(const SoVertexProperty* vp, SoState* state,
                                       bool overridden) {
    const SoLazyElement* lazy = SoLazyElement::getInstance(state);
    // Four bytes fit both forms, a packed RGBA colour and a 32-bit colour index.
    colorStride = 4;
    // The order is a ranking: colour index mode wins over the vertex property's colours, and a
    // diffuse override sends even a filled orderedRGBA to the last branch.
    if (SoGLLazyElement::isColorIndex(state)) {
        colorFunc = colorIndex;
        numColors = lazy->getNumDiffuse();
        colorPtr = bytes(lazy->getColorIndexPointer());
        colorInVP = 0;
        needFromState |= COLOR_BITS;
    } else if (!overridden && vp != nullptr && vp->orderedRGBA.getNum() > 0) {
        numColors = vp->orderedRGBA.getNum();
        colorPtr = bytes(vp->orderedRGBA.getValues(0));
        colorFunc = color4ub;
        colorInVP = 1;
        transpInVP = vp->hasTransparency() ? 1 : 0;
        needFromState = uint8_t((needFromState & ~COLOR_BITS) | OVERRIDE_BIT);
    } else {
        colorInVP = 0;
        numColors = lazy->getNumDiffuse();
        colorPtr = bytes(lazy->getPackedPointer());
        colorFunc = color4ub;
        needFromState |= COLOR_BITS;
    }
}

void SoVertexPropertyCache::fillMaterialBinding(const SoVertexProperty* vp, SoState* state,
                                                bool overridden) {
    int binding;
    // A binding belongs with its colours: the vertex property's own is used if its colours were
    // taken and no binding override is set.
    if ((needFromState & COLOR_BITS) != 0 || vp == nullptr ||
        SoOverrideElement::getMaterialBindingOverride(state)) {
        binding = SoMaterialBindingElement::get(state);
    } else {
        binding = vp->materialBinding.getValue();
        needFromState |= OVERRIDE_BIT;
    }
    materialBinding = uint8_t(binding);
    if (binding == SoMaterialBindingElement::OVERALL) {
        // One colour, sent with the material: nothing per vertex depends on the state.
        if (!overridden) needFromState &= uint8_t(~COLOR_BITS);
        // A count of 1 also keeps drawWithMaterial from switching colour material on, even if more
        // colours are stored.
        numColors = 1;
    }
    renderCase |= caseBits(binding, 3);
}

void SoVertexPropertyCache::fillNormals(const SoVertexProperty* vp, SoState* state) {
    normalFunc = normal3;
    normalStride = 12;
    int binding;
    if (vp != nullptr && vp->normal.getNum() > 0) {
        numNormals = vp->normal.getNum();
        normalPtr = bytes(vp->normal.getValues(0));
        generateNormals = 0;
        needFromState &= uint8_t(~NORMAL_BITS);
        binding = vp->normalBinding.getValue();
    } else {
        needFromState |= NORMAL_BITS;
        const SoNormalElement* normals = SoNormalElement::getInstance(state);
        numNormals = normals->getNum();
        if (numNormals <= 0) {
            numNormals = 0;
            normalPtr = nullptr;
            generateNormals = 1;
            // pieceNormals lays generated normals out one per vertex, hence this binding. The
            // pointer stays null until the shape hands the normals in through setNormals.
            binding = SoNormalBindingElement::PER_VERTEX;
        } else {
            normalPtr = bytes(&normals->get(0));
            generateNormals = 0;
            binding = SoNormalBindingElement::get(state);
        }
    }
    normalBinding = uint8_t(binding);
    renderCase |= caseBits(binding, 1);
}

void SoVertexPropertyCache::fillTexCoords(const SoVertexProperty* vp, SoState* state) {
    if (vp != nullptr && vp->texCoord.getNum() > 0) {
        numTexCoords = vp->texCoord.getNum();
        texCoordStride = 8;
        texCoordFunc = texCoord2;
        texCoordPtr = bytes(vp->texCoord.getValues(0));
        texCoordBinding = SoTextureCoordinateBindingElement::PER_VERTEX_INDEXED;
        needFromState = uint8_t((needFromState & ~TEXCOORD_BIT) | TEXCOORD_IN_VP_BIT);
        renderCase |= 0x01;
        generateTexCoords = 0;
        return;
    }
    const SoTextureCoordinateElement* tex = SoTextureCoordinateElement::getInstance(state);
    // A texture coordinate function stores no values, so it counts as none and takes the branch
    // that has them generated.
    numTexCoords = tex->getType() == SoTextureCoordinateElement::FUNCTION ? 0 : tex->getNum();
    if (numTexCoords <= 0) {
        numTexCoords = 0;
        texCoordFunc = nullptr;
        texCoordPtr = nullptr;
        generateTexCoords = 1;
        renderCase &= uint8_t(~0x01);
    } else {
        if (tex->is2D()) {
            texCoordFunc = texCoord2;
            texCoordStride = 8;
            texCoordPtr = bytes(&tex->get2(0));
        } else {
            texCoordFunc = texCoord4;
            texCoordStride = 16;
            texCoordPtr = bytes(&tex->get4(0));
        }
        texCoordBinding = uint8_t(SoTextureCoordinateBindingElement::get(state));
        generateTexCoords = 0;
        renderCase |= 0x01;
    }
    needFromState = uint8_t((needFromState & 0x7E) | TEXCOORD_BIT);
}

uint32_t SoVertexPropertyCache::mightNeedSomethingFromState(const SoShapeStyleElement* sse) const {
    // Zero means that nothing this style uses came from the state, which is one of the two
    // conditions for the fast path in renderVertexShape.
    return needFromState & sse->getRenderCaseMask();
}

int SoVertexPropertyCache::getRenderCase(const SoShapeStyleElement* sse) const {
    // Bits the style has no use for drop out: case 29 under a mask without the normal bits 0x06
    // becomes 25.
    return renderCase & int(sse->getRenderCaseMask());
}

SbBool SoVertexPropertyCache::shouldGenerateNormals(const SoShapeStyleElement* sse) const {
    // Missing normals alone are no reason to make them; a style that needs none saves the work.
    return generateNormals && sse->needNormals();
}

SbBool SoVertexPropertyCache::shouldGenerateTexCoords(const SoShapeStyleElement* sse) const {
    return generateTexCoords && sse->needTexCoords();
}
