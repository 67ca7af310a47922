/*
 * Turns glyph outlines into triangles with GLU, either drawn at once through OpenGL or handed to a
 * shape's callbacks with normals, texture coordinates and a text detail. GLU's callbacks here get
 * no object pointer, so they reach the active generator through `current`, which constructor,
 * destructor and generateFace save and restore like a stack. Faces go through the tessellator and
 * are unpacked from strips and fans by vtxCB; sides skip it and come as ready quads from the
 * outline cache.
 */
#include <scenecore/SoAction.h>
#include <scenecore/SoTextureCoordinateElement.h>

#include "SoOutlineFontCache.h"
#include "SoTextPrimitives.h"

namespace {
// The generator whose faces the tessellator is splitting.
SoTextPrimitives* current = nullptr;
// Shared by the drawing and the generating tessellator, whose error callbacks can only set it.
bool tessellatorError = false;

// Triangles come out counter-clockwise seen from +z.
GLUtesselator* makeTessellator(_GLUfuncptr begin, _GLUfuncptr vertex, _GLUfuncptr end,
                               _GLUfuncptr error) {
    GLUtesselator* tess = glu::NewTess();
    if (tess == nullptr) return nullptr;
    glu::TessCallback(tess, GLU_TESS_BEGIN, begin);
    glu::TessCallback(tess, GLU_TESS_VERTEX, vertex);
    glu::TessCallback(tess, GLU_TESS_END, end);
    glu::TessCallback(tess, GLU_TESS_ERROR, error);
    // A fixed normal spares GLU from working one out and keeps the winding the same for every
    // glyph. There is no combine callback, so GLU reports an error for contours that cross.
    glu::TessNormal(tess, 0.0, 0.0, 1.0);
    return tess;
}

void GLAPIENTRY drawBegin(GLenum type) { gl::Begin(type); }
void GLAPIENTRY drawVertex(void* data) {
    // The vertex data must point to an SbVec2f that stays alive until GLU has finished the
    // polygon; vtxCB relies on the same.
    gl::Vertex2fv(static_cast<const SbVec2f*>(data)->getValue());
}
void GLAPIENTRY drawEnd() { gl::End(); }
void GLAPIENTRY markError(GLenum) { tessellatorError = true; }
}  // namespace

GLUtesselator* SoTextPrimitives::drawingTessellator() {
    // Kept for the life of the process.
    static GLUtesselator* tess = makeTessellator(
        reinterpret_cast<_GLUfuncptr>(drawBegin), reinterpret_cast<_GLUfuncptr>(drawVertex),
        reinterpret_cast<_GLUfuncptr>(drawEnd), reinterpret_cast<_GLUfuncptr>(markError));
    return tess;
}

bool* SoTextPrimitives::errorFlag() { return &tessellatorError; }

GLUtesselator* SoTextPrimitives::generatingTessellator() {
    // Made on first use and kept. If GLU cannot make one, the null is kept too.
    static GLUtesselator* tess = makeTessellator(
        reinterpret_cast<_GLUfuncptr>(beginCB), reinterpret_cast<_GLUfuncptr>(vtxCB),
        reinterpret_cast<_GLUfuncptr>(endCB), reinterpret_cast<_GLUfuncptr>(errorCB));
    return tess;
}

SoTextPrimitives::SoTextPrimitives(SoShape* node, SoAction* act, Emit emitFn,
                                   SoOutlineFontCache* fontCache)
    : shape(node), action(act), emit(emitFn), cache(fontCache), outer(current) {
    SoState* state = action->getState();
    if (SoTextureCoordinateElement::getType(state) != SoTextureCoordinateElement::EXPLICIT)
        function = SoTextureCoordinateElement::getInstance(state);
    // The vertices hold a pointer to this object's own detail, which a plain copy of the generator
    // would leave pointing at the old one.
    for (SoPrimitiveVertex& v : verts) v.setDetail(&detail);
    current = this;
}

// Generators must end in the reverse order of their creation for this to restore the right one.
SoTextPrimitives::~SoTextPrimitives() { current = outer; }

void SoTextPrimitives::setMaterialIndex(int index) {
    for (SoPrimitiveVertex& v : verts) v.setMaterialIndex(index);
}

SbVec4f SoTextPrimitives::texCoords(const SbVec3f& point, float s, float t) const {
    // The normal of the first vertex stands for all three, since generateFace gives them the same
    // one.
    if (function != nullptr) return function->get(point, verts[0].getNormal());
    return SbVec4f(s, t, 0.0f, 1.0f);
}

// ---- faces --------------------------------------------------------------------------

void SoTextPrimitives::generateFace(unsigned char c, bool backFace) {
    back = backFace;
    SbVec3f normal(0.0f, 0.0f, back ? -1.0f : 1.0f);
    for (SoPrimitiveVertex& v : verts) v.setNormal(normal);
    // Emitting a triangle runs callbacks, and another generator may be the current one when this
    // is called, so the pointer is set for this glyph and then put back.
    SoTextPrimitives* saved = current;
    current = this;
    cache->tessellateFace(c, generatingTessellator(), &tessellatorError);
    current = saved;
}

void GLAPIENTRY SoTextPrimitives::beginCB(GLenum type) {
    current->whichVertex = 0;
    current->primType = type;
}

void GLAPIENTRY SoTextPrimitives::endCB() { current->whichVertex = 0; }

void GLAPIENTRY SoTextPrimitives::errorCB(GLenum) { tessellatorError = true; }

void GLAPIENTRY SoTextPrimitives::vtxCB(void* data) {
    SoTextPrimitives* self = current;
    const SbVec2f& p = *static_cast<const SbVec2f*>(data);
    SbVec3f point(self->translate[0] + p[0], self->translate[1] + p[1], self->translate[2]);
    // Vertices fill slots 0, 1 and 2 in turn, and the third one sends the triangle out.
    SoPrimitiveVertex& v = self->verts[self->whichVertex];
    v.setPoint(point);
    // From the text's origin; the back mirrors s.
    float inverse = self->cache->getInverseSize();
    float s = point[0] * inverse;
    v.setTextureCoords(self->texCoords(point, self->back ? -s : s, point[1] * inverse));
    self->whichVertex = (self->whichVertex + 1) % 3;
    if (self->whichVertex != 0) return;
    self->emitTriangle();
    // A strip keeps its last two vertices: after A, B, C the slots hold B, C, A, and the next
    // vertex D replaces A to give B, C, D. Every second triangle is wound the other way, which
    // emitTriangle evens out.
    if (self->primType == GL_TRIANGLE_STRIP) {
        SoPrimitiveVertex first = self->verts[0];
        self->verts[0] = self->verts[1];
        self->verts[1] = self->verts[2];
        self->verts[2] = first;
        self->whichVertex = 2;
    } else if (self->primType == GL_TRIANGLE_FAN) {
        // A fan keeps its first and last vertex: A, B, C becomes A, C, B, and D replaces B to give
        // A, C, D.
        std::swap(self->verts[1], self->verts[2]);
        self->whichVertex = 2;
    }
}

void SoTextPrimitives::emitTriangle() {
    const SbVec3f& a = verts[0].getPoint();
    const SbVec3f& b = verts[1].getPoint();
    const SbVec3f& c = verts[2].getPoint();
    // Twice the signed area, positive when counter-clockwise seen from +z. For (0, 0), (1, 0), (0,
    // 1) it is 1, so a front keeps the order and a back is sent reversed. Triangles with no area
    // keep their order.
    float z = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
    // Fronts face +z and backs -z whatever order the tessellator chose.
    bool keep = back ? z <= 0.0f : z >= 0.0f;
    if (keep)
        emit(shape, action, &verts[0], &verts[1], &verts[2]);
    else
        emit(shape, action, &verts[2], &verts[1], &verts[0]);
}

// ---- sides --------------------------------------------------------------------------

void SoTextPrimitives::generateSides(unsigned char c) {
    SoPrimitiveVertex corner[4];
    cache->forEachSideQuad(c, [&](const SoOutlineFontCache::SideQuad& quad) {
        for (int i = 0; i < 4; ++i) {
            SbVec3f point = quad.point[i];
            point[0] += translate[0];
            point[1] += translate[1];
            // Copying a vertex brings along the material index and the detail pointer; point,
            // normal and texture coordinates are then replaced.
            corner[i] = verts[0];
            corner[i].setPoint(point);
            corner[i].setNormal(quad.normal[i]);
            corner[i].setTextureCoords(
                function != nullptr
                    ? function->get(point, quad.normal[i])
                    : SbVec4f(quad.texCoord[i][0], quad.texCoord[i][1], 0.0f, 1.0f));
        }
        // (A(k), A(k+1), B(k)) and (B(k+1), B(k), A(k+1)).
        emit(shape, action, &corner[3], &corner[0], &corner[2]);
        // Corners 0 and 2 are the shared diagonal, run in opposite directions by the two triangles
        // so that both face the same way.
        emit(shape, action, &corner[1], &corner[2], &corner[0]);
    });
}
