/*
 * Feeds vertices through begin, vertex and end into one shared state and passes each triangle to
 * the sink as soon as its third vertex arrives. Strips, fans and lists need only two held
 * vertices, while a polygon not hinted convex is stored whole and handed to GLU in end. GLU's
 * callbacks then call begin, vertex and end again on the same state, one level deeper, so its
 * groups come out by the same path as a shape's own. With a single State, groups of two shapes
 * must not be interleaved or built on two threads at once.
 */
#include "SoPrimitiveAssembler.h"

#include <algorithm>
#include <array>
#include <vector>

#include <platformgl/Gl.h>

#include <scenecore/SoAction.h>
#include <scenecore/SoFaceDetail.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoShapeHintsElement.h>

namespace SoPrimitiveAssembler {
namespace {

struct State {
    int shape = TRIANGLES;
    bool collectingPolygon = false;
    int vertNum = 0;
    void* owner = nullptr;
    TriangleSink sink = nullptr;
    ErrorSink errors = nullptr;
    SoAction* action = nullptr;
    // 0 outside a group, 1 in a shape's group, 2 in a tessellator group inside it. Kinds that take
    // no vertices are counted too, so end stays balanced with begin.
    int nestLevel = 0;
    SoFaceDetail* faceDetail = nullptr;
    // The two held vertices of a strip or fan and copies of their point details.
    SoPrimitiveVertex heldVerts[2];
    // Needed because a held vertex has its detail switched to the face detail, which would lose
    // its own point detail.
    SoPointDetail heldDetails[2];
    // A polygon being collected; GLU keeps pointers into polyCoords.
    std::vector<SoPrimitiveVertex> polyVerts;
    std::vector<SoPointDetail> polyDetails;
    std::vector<std::array<GLdouble, 3>> polyCoords;
    // Vertices in use; the arrays may be longer from an earlier polygon.
    int polyVertNum = 0;
    GLUtesselator* tess = nullptr;
};

State& state() {
    static State s;
    return s;
}

// A vertex without a detail, or with one of another kind, yields a default point detail, so the
// three points of a face detail are filled in either case.
const SoPointDetail& pointDetailOf(const SoPrimitiveVertex* v) {
    static const SoPointDetail none;
    const SoDetail* d = v->getDetail();
    if (d != nullptr && d->isOfType(SoPointDetail::getClassTypeId()))
        return *static_cast<const SoPointDetail*>(d);
    return none;
}

// Emits a triangle once two vertices are held, then keeps v in the slot
// (-1: not kept).
void triangleVertex(const SoPrimitiveVertex* v, int slot) {
    State& s = state();
    if (s.faceDetail == nullptr) {
        if (s.vertNum > 1) s.sink(s.owner, s.action, &s.heldVerts[0], &s.heldVerts[1], v);
        if (slot >= 0) s.heldVerts[slot] = *v;
    } else {
        SoPrimitiveVertex w = *v;
        w.setDetail(s.faceDetail);
        const SoPointDetail own = pointDetailOf(v);
        if (s.vertNum > 1) {
            // The three vertices share this one face detail, and its points are rewritten for the
            // next triangle, so a sink must copy what it wants to keep.
            s.faceDetail->setPoint(0, &s.heldDetails[0]);
            s.faceDetail->setPoint(1, &s.heldDetails[1]);
            s.faceDetail->setPoint(2, &own);
            s.sink(s.owner, s.action, &s.heldVerts[0], &s.heldVerts[1], &w);
        }
        if (slot >= 0) {
            s.heldVerts[slot] = w;
            s.heldDetails[slot] = own;
        }
    }
    ++s.vertNum;
}

// The tessellator's groups open on the polygon's owner, sink and action.
void GLAPIENTRY beginCB(GLenum primType) {
    State& s = state();
    int shape;
    switch (primType) {
        case GL_TRIANGLES: shape = TRIANGLES; break;
        case GL_TRIANGLE_STRIP: shape = TRIANGLE_STRIP; break;
        case GL_TRIANGLE_FAN: shape = TRIANGLE_FAN; break;
        default: return;
    }
    // The null detail has no effect: begin takes one only at the outermost level, and this call
    // comes from within end, before the level drops.
    begin(s.owner, s.sink, s.errors, s.action, shape, nullptr);
}
void GLAPIENTRY vertexCB(void* v) { vertex(static_cast<const SoPrimitiveVertex*>(v)); }
void GLAPIENTRY endCB() { end(); }
void GLAPIENTRY errorCB(GLenum error) {
    if (ErrorSink errors = state().errors) errors(error);
}

void tessellatePolygon() {
    State& s = state();
    // Made on first use and kept for later polygons. If GLU gives none, this polygon yields no
    // triangles and the next one tries again.
    if (s.tess == nullptr) {
        s.tess = glu::NewTess();
        if (s.tess == nullptr) return;
        glu::TessCallback(s.tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(beginCB));
        glu::TessCallback(s.tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(endCB));
        glu::TessCallback(s.tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(vertexCB));
        glu::TessCallback(s.tess, GLU_TESS_ERROR, reinterpret_cast<_GLUfuncptr>(errorCB));
    }
    const size_t count = static_cast<size_t>(s.polyVertNum);
    // Each vertex handed on carries its own copy of its point detail.
    if (s.faceDetail != nullptr)
        for (size_t i = 0; i < count; ++i) s.polyVerts[i].setDetail(&s.polyDetails[i]);
    // Sized before the loop, since GLU holds the addresses until EndPolygon; neither polyCoords
    // nor polyVerts may be reallocated in between.
    s.polyCoords.resize(count);
    glu::BeginPolygon(s.tess);
    for (size_t i = 0; i < count; ++i) {
        const SbVec3f& p = s.polyVerts[i].getPoint();
        s.polyCoords[i] = {p[0], p[1], p[2]};
        glu::TessVertex(s.tess, s.polyCoords[i].data(), &s.polyVerts[i]);
    }
    glu::EndPolygon(s.tess);
}

}  // namespace

void begin(void* owner, TriangleSink sink, ErrorSink errors, SoAction* action, int shape,
           SoFaceDetail* faceDetail) {
    State& s = state();
    s.shape = shape;
    s.collectingPolygon = false;
    s.vertNum = 0;
    s.owner = owner;
    s.sink = sink;
    s.errors = errors;
    s.action = action;
    // The tessellator's groups keep the polygon's face detail.
    if (s.nestLevel++ == 0) s.faceDetail = faceDetail;
    switch (shape) {
        case TRIANGLE_STRIP:
        case TRIANGLE_FAN:
        case TRIANGLES: break;
        case POLYGON: {
            SoShapeHintsElement::VertexOrdering ordering;
            SoShapeHintsElement::ShapeType type;
            SoShapeHintsElement::FaceType face;
            SoShapeHintsElement::get(action->getState(), ordering, type, face);
            // A convex polygon can be split as a fan from its first vertex. The other case returns
            // before setNumPoints, which the tessellator's nested begin reaches later.
            if (face != SoShapeHintsElement::CONVEX) {
                s.collectingPolygon = true;
                s.polyVertNum = 0;
                return;
            }
            s.shape = TRIANGLE_FAN;
            break;
        }
        default: return;
    }
    if (s.faceDetail != nullptr) s.faceDetail->setNumPoints(3);
}

void vertex(const SoPrimitiveVertex* v) {
    State& s = state();
    switch (s.shape) {
        // The slots alternate: vertex 2 completes (0, 1, 2) and replaces vertex 0, so vertex 3
        // completes (2, 1, 3). That order keeps the winding the same along the strip.
        case TRIANGLE_STRIP: triangleVertex(v, s.vertNum & 1); break;
        // Slot 0 keeps the hub: vertices 0 to 3 give (0, 1, 2) and (0, 2, 3).
        case TRIANGLE_FAN: triangleVertex(v, s.vertNum == 0 ? 0 : 1); break;
        case TRIANGLES:
            if (s.vertNum == 2) {
                triangleVertex(v, -1);
                s.vertNum = 0;
            } else {
                triangleVertex(v, s.vertNum);
            }
            break;
        case POLYGON: {
            if (!s.collectingPolygon) break;
            const size_t i = static_cast<size_t>(s.polyVertNum++);
            // Grows by doubling; the arrays serve every later polygon.
            if (i >= s.polyVerts.size()) {
                // Sizes go 8, 16, 32. Growing moves the details, so their addresses are put into
                // the vertices only once collecting is over, in tessellatePolygon.
                const size_t grown = std::max<size_t>(8, 2 * i);
                s.polyVerts.resize(grown);
                s.polyDetails.resize(grown);
            }
            s.polyVerts[i] = *v;
            if (s.faceDetail != nullptr) s.polyDetails[i] = pointDetailOf(v);
            break;
        }
        default: break;
    }
}

void end() {
    State& s = state();
    // Chosen once, before tessellating, because the nested begin calls overwrite shape and
    // collectingPolygon. Fewer than three vertices enclose no area and are dropped.
    if (s.shape == POLYGON && s.collectingPolygon) {
        if (s.polyVertNum >= 3) tessellatePolygon();
        s.polyVertNum = 0;
        s.collectingPolygon = false;
    } else {
        s.vertNum = 0;
    }
    // The guard keeps an unmatched end from driving the level below 0, where the next begin would
    // not count as outermost and would miss its face detail.
    if (s.nestLevel > 0) --s.nestLevel;
}

}  // namespace SoPrimitiveAssembler
