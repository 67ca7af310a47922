/*
 * Treats a run of coordinates as a grid stored row by row and turns each pair of neighboring rows
 * into triangle strips. Vertex (r, c) is coordinate startIndex + r * columns + c, and the normals,
 * the primitives and the pick details all rest on that numbering. Quadrilaterals are numbered row
 * by row too, one fewer per row than vertices. generateFrom notes row and quadrilateral in the
 * face detail, and createTriangleDetail turns them back into four corners after a hit. The counts
 * must have passed checkData before coordinates are read with them.
 */
#include <scenecore/SoCoordinateElement.h>
#include <scenecore/SoFaceDetail.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoMaterialBindingElement.h>
#include <scenecore/SoNormalBindingElement.h>
#include <scenecore/SoNormalBundle.h>
#include <scenecore/SoNormalCache.h>
#include <scenecore/SoNormalElement.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoQuadMesh.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoShapeHintsElement.h>
#include <scenecore/SoState.h>
#include <scenecore/SoTextureCoordinateBundle.h>
#include <scenecore/SoVertexProperty.h>

#include "SoRenderVariants.h"

SO_NODE_SOURCE(SoQuadMesh, SoNonIndexedShape)

void SoQuadMesh::initClass() { SO_NODE_INIT_CLASS(SoQuadMesh, SoNonIndexedShape, "QuadMesh"); }

SoQuadMesh::SoQuadMesh() {
    SO_NODE_CONSTRUCTOR(SoQuadMesh);
    // The default grid of 1 by 1 has no quadrilateral, so a mesh left at its defaults draws
    // nothing.
    SO_NODE_ADD_FIELD(verticesPerColumn, (1));
    SO_NODE_ADD_FIELD(verticesPerRow, (1));
    SO_NODE_IS_BUILT_IN();
}

SoQuadMesh::~SoQuadMesh() = default;

SbBool SoQuadMesh::checkData(const DataNeeds& needs) {
    // In 64 bits the product of two 32-bit counts cannot overflow. A grid of 3 rows and 4 columns
    // needs 12 vertices and has 2 rows of quadrilaterals, 6 in all. The tests against 1 keep an
    // empty grid from giving negative counts.
    int64_t rows = verticesPerColumn.getValue();
    int64_t columns = verticesPerRow.getValue();
    if (rows < 0 || columns < 0) {
        postCheckWarning(negativeCountText());
        return FALSE;
    }
    int64_t quadRows = rows > 1 ? rows - 1 : 0;
    int64_t quads = columns > 1 ? quadRows * (columns - 1) : 0;
    return checkRun(needs, rows * columns, quadRows, quads);
}

void SoQuadMesh::computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) {
    box.makeEmpty();
    center.setValue(0, 0, 0);
    // The box covers vertices, not quadrilaterals, so a single row or column still has one. If the
    // check fails, the box stays empty.
    if (checkData(coordNeeds(getCoords(action->getState()).num)))
        computeCoordBBox(action, verticesPerColumn.getValue() * verticesPerRow.getValue(), box,
                         center);
}

// ---- drawing --------------------------------------------------------------------------

void SoQuadMesh::GLRender(SoGLRenderAction* action) { renderVertexShape(action); }

// A quadrilateral needs two rows and two columns; a thinner grid can be valid data but has nothing
// to draw.
SoVertexShape::DrawStep SoQuadMesh::countForDraw(SoGLRenderAction*) {
    return verticesPerColumn.getValue() >= 2 && verticesPerRow.getValue() >= 2 ? DRAW
                                                                               : DRAW_NOTHING;
}

// One normal per vertex, as generateDefaultNormals makes them, not counting its entries before
// startIndex.
int SoQuadMesh::getNormalSizeHint() const {
    return verticesPerColumn.getValue() * verticesPerRow.getValue();
}

void SoQuadMesh::drawCase(SoGLRenderAction*, int renderCase) {
    using namespace sovariant;
    DrawData d(vpCache);
    d.start = startIndex.getValue();
    d.rows = verticesPerColumn.getValue();
    d.columns = verticesPerRow.getValue();
    routine(Family::QUAD_MESH, false, renderCase)(d);
}

void SoQuadMesh::getCachingSizes(int64_t& small, int64_t& large) const {
    // Few rows ask for a cache, many vertices against one.
    small = verticesPerColumn.getValue();
    // Widened before multiplying, so a large grid cannot overflow.
    large = int64_t(verticesPerColumn.getValue()) * verticesPerRow.getValue();
}

// ---- normals --------------------------------------------------------------------------

SbBool SoQuadMesh::generateDefaultNormals(SoState* state, SoNormalBundle* bundle) {
    // Each normal is the cross product of the line joining the vertices above and below with the
    // line joining those left and right. With rows going down and columns to the right, (0, -1, 0)
    // x (1, 0, 0) = (0, 0, 1), towards the viewer.
    const int rows = verticesPerColumn.getValue();
    const int columns = verticesPerRow.getValue();
    const int start = startIndex.getValue();
    Coords coords = getCoords(state);
    auto at = [&](int r, int c) -> const SbVec3f& { return coords[start + r * columns + c]; };
    SoShapeHintsElement::VertexOrdering ordering;
    SoShapeHintsElement::ShapeType shapeType;
    SoShapeHintsElement::FaceType faceType;
    SoShapeHintsElement::get(state, ordering, shapeType, faceType);
    // The start entries in front are padding, so that normal v belongs to coordinate v.
    std::vector<SbVec3f> normals(size_t(start) + size_t(rows) * size_t(columns), SbVec3f(0, 0, 1));
    // A mesh closes on itself only with at least three rows (columns): with
    // fewer the first and last would be one, or next to each other.
    auto wrapsColumn = [&](int c) { return rows >= 3 && at(0, c) == at(rows - 1, c); };
    // Closure is tested by exact equality and for each row and column separately, so a mesh may
    // close in one direction and stay open in the other.
    auto wrapsRow = [&](int r) { return columns >= 3 && at(r, 0) == at(r, columns - 1); };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            int prevRow = r - 1, nextRow = r + 1;
            // On an open edge the vertex itself stands in for the missing neighbor. On a closed
            // one its duplicate is stepped over: with 5 rows, row 0 takes row 3 as previous and
            // row 4 takes row 1 as next, so both use rows 3 and 1 and no crease shows at the seam.
            if (r == 0) prevRow = wrapsColumn(c) ? rows - 2 : 0;
            if (r == rows - 1) nextRow = wrapsColumn(c) ? 1 : rows - 1;
            int prevColumn = c - 1, nextColumn = c + 1;
            if (c == 0) prevColumn = wrapsRow(r) ? columns - 2 : 0;
            if (c == columns - 1) nextColumn = wrapsRow(r) ? 1 : columns - 1;
            SbVec3f down = at(nextRow, c) - at(prevRow, c);
            SbVec3f across = at(r, nextColumn) - at(r, prevColumn);
            SbVec3f normal = down.cross(across);
            normal.normalize();
            // Only CLOCKWISE turns the normal over; an unknown ordering is treated as
            // counterclockwise.
            if (ordering == SoShapeHintsElement::CLOCKWISE) normal.negate();
            normals[size_t(start) + size_t(r) * size_t(columns) + size_t(c)] = normal;
        }
    }
    keepGeneratedNormals(state, bundle, normals);
    return TRUE;
}

// ---- primitives -----------------------------------------------------------------------

void SoQuadMesh::generateFrom(SoAction* action, const SoNormalBundle& normals, int normalBinding) {
    SoState* state = action->getState();
    int materialBinding = SoMaterialBindingElement::get(state);
    SbBool picking = action->isOfType(SoRayPickAction::getClassTypeId());
    SoTextureCoordinateBundle texCoords(action, FALSE, !picking);
    const SoCoordinateElement* coords = SoCoordinateElement::getInstance(state);
    const int rows = verticesPerColumn.getValue();
    const int columns = verticesPerRow.getValue();
    const int start = startIndex.getValue();
    // One test serves materials and normals, which relies on both binding elements numbering their
    // per-face values alike.
    auto perQuad = [](int binding) {
        return binding == SoMaterialBindingElement::PER_FACE ||
               binding == SoMaterialBindingElement::PER_FACE_INDEXED;
    };
    // A strip along a whole row shares vertices between neighboring quadrilaterals, so it cannot
    // give each its own material or normal; per-face values need one strip per quadrilateral.
    bool quadByQuad = perQuad(materialBinding) || perQuad(normalBinding);
    SoPrimitiveVertex pv;
    SoFaceDetail faceDetail;
    SoPointDetail pointDetail;
    prepareVertices(&pv, 1, picking ? static_cast<SoDetail*>(&faceDetail) : &pointDetail, picking);
    // When picking, the vertices carry the face detail themselves, and createTriangleDetail reads
    // row and quadrilateral from it. Otherwise they carry point details, and the face detail goes
    // to beginShape to gather the corners of each triangle.
    SoFaceDetail* shapeDetail = picking ? nullptr : &faceDetail;
    auto send = [&](int r, int q, int v) {
        int m = bindIndex(materialBinding, nullptr, r, q, v, v);
        int n = bindIndex(normalBinding, nullptr, r, q, v, v);
        pv.setPoint(coords->get3(v));
        pv.setNormal(normals.get(n));
        pv.setMaterialIndex(m);
        setVertexTexCoords(pv, texCoords, picking, v);
        if (!picking) {
            pointDetail.setCoordinateIndex(v);
            pointDetail.setMaterialIndex(m);
            pointDetail.setNormalIndex(n);
            pointDetail.setTextureCoordIndex(texCoords.isFunction() ? 0 : v);
        }
        shapeVertex(&pv);
    };
    for (int r = 0; r + 1 < rows; ++r) {
        faceDetail.setPartIndex(r);
        // With 4 columns, row 1 begins at quadrilateral 3 and at vertex start + 4.
        int earlier = r * (columns - 1);
        int top = start + r * columns;
        if (quadByQuad) {
            for (int c = 0; c + 1 < columns; ++c) {
                int q = earlier + c;
                faceDetail.setFaceIndex(q);
                beginShape(action, TRIANGLE_STRIP, shapeDetail);
                // Strip order, top before bottom and left before right: the first three vertices
                // make one triangle, and the fourth makes the other with the shared diagonal.
                send(r, q, top + c);
                send(r, q, top + columns + c);
                send(r, q, top + c + 1);
                send(r, q, top + columns + c + 1);
                endShape();
            }
            continue;
        }
        beginShape(action, TRIANGLE_STRIP, shapeDetail);
        for (int c = 0; c < columns; ++c) {
            // The pair completes quadrilateral earlier + c - 1.
            int q = earlier + c - 1;
            // Set before the pair is sent, because a triangle goes out on its third vertex with
            // whatever the shared detail holds then. At c = 0 the number is one before the row's
            // first, -1 in row 0, but that pair completes no triangle.
            faceDetail.setFaceIndex(q);
            send(r, q, top + c);
            send(r, q, top + columns + c);
        }
        endShape();
    }
}

SoDetail* SoQuadMesh::createTriangleDetail(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                                           const SoPrimitiveVertex*, const SoPrimitiveVertex*,
                                           SoPickedPoint*) {
    // One vertex is enough, since all three share the same face detail while picking.
    const SoDetail* from = v1->getDetail();
    if (from == nullptr || !from->isOfType(SoFaceDetail::getClassTypeId())) return nullptr;
    const auto* face = static_cast<const SoFaceDetail*>(from);
    int q = face->getFaceIndex();
    int r = face->getPartIndex();
    int columns = verticesPerRow.getValue();
    // As q is r * (columns - 1) + c, the sum q + r is r * columns + c, the offset of the upper
    // left corner. With 4 columns, r = 1 and q = 4 give 5, which is row 1, column 1.
    int top = startIndex.getValue() + q + r;
    SoTextureCoordinateBundle texCoords(action, FALSE, TRUE);
    int materialBinding = SoMaterialBindingElement::get(action->getState());
    int normalBinding = SoNormalBindingElement::get(action->getState());
    auto* detail = new SoFaceDetail;
    // The whole quadrilateral is reported, whichever of its two triangles was hit. The corners go
    // around the outline, not in the strip's zigzag.
    detail->setNumPoints(4);
    const int corners[4] = {top, top + columns, top + columns + 1, top + 1};
    for (int i = 0; i < 4; ++i) {
        SoPointDetail point;
        point.setCoordinateIndex(corners[i]);
        // The same rule as in generateFrom, so a picked corner gets the indices its generated
        // vertex had.
        point.setMaterialIndex(bindIndex(materialBinding, nullptr, r, q, corners[i], corners[i]));
        point.setNormalIndex(bindIndex(normalBinding, nullptr, r, q, corners[i], corners[i]));
        point.setTextureCoordIndex(texCoords.isFunction() ? 0 : corners[i]);
        detail->setPoint(i, &point);
    }
    detail->setFaceIndex(q);
    detail->setPartIndex(r);
    return detail;
}
