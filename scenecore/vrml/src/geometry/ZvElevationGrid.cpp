/*
 * Draws, picks, measures and counts a terrain of heights over a regular grid in x and z. setUp
 * checks the fields and stores array pointers, counts and bindings, which the other methods read;
 * notify marks them stale, and drawing, picking, box and count go through setUpIfNeeded. Rendering
 * sends strips to GL or, when a normal or colour belongs to a square, separate triangles.
 * Primitive generation and picking share one strip walk, and a hit triangle is traced back to its
 * grid square. Vertices are numbered row by row along x, squares likewise with one fewer per row.
 */
#include <algorithm>
#include <climits>
#include <cstdint>

#include <platformgl/Gl.h>

#include <scenecore/SbColor.h>
#include <scenecore/SbPList.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGLTextureEnabledElement.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoOverrideElement.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoPointDetail.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoShapeHintsElement.h>
#include <scenecore/SoState.h>
#include <scenecore/ZvColor.h>
#include <scenecore/ZvCountAction.h>
#include <scenecore/ZvElevationGrid.h>
#include <scenecore/ZvFaceDetail.h>
#include <scenecore/ZvGLLazyMaterialElement.h>
#include <scenecore/ZvNormal.h>
#include <scenecore/ZvTextureCoordinate.h>

#include "SoPrimitivePick.h"

SO_NODE_SOURCE(ZvElevationGrid, ZvGeometry);

namespace {

// Grids above this many vertices keep the separators above them from caching.
constexpr int kAutoCacheVertexLimit = 1000;

}  // namespace

void ZvElevationGrid::initClass() {
    SO_NODE_INIT_CLASS(ZvElevationGrid, ZvGeometry, "ElevationGrid");
}

ZvElevationGrid::ZvElevationGrid() {
    SO_NODE_CONSTRUCTOR(ZvElevationGrid);
    SO_NODE_ADD_FIELD(color, (nullptr));
    SO_NODE_ADD_FIELD(normal, (nullptr));
    SO_NODE_ADD_FIELD(texCoord, (nullptr));
    SO_NODE_ADD_FIELD(xDimension, (0));
    SO_NODE_ADD_FIELD(zDimension, (0));
    SO_NODE_ADD_FIELD(xSpacing, (1.0f));
    SO_NODE_ADD_FIELD(zSpacing, (1.0f));
    SO_NODE_ADD_FIELD(height, (0.0f));
    SO_NODE_ADD_FIELD(ccw, (TRUE));
    SO_NODE_ADD_FIELD(solid, (TRUE));
    SO_NODE_ADD_FIELD(creaseAngle, (0.0f));
    SO_NODE_ADD_FIELD(colorPerVertex, (TRUE));
    SO_NODE_ADD_FIELD(normalPerVertex, (TRUE));
    SO_NODE_ADD_FIELD(set_height, (0.0f));
    color.setValidType(ZvColor::getClassTypeId());
    normal.setValidType(ZvNormal::getClassTypeId());
    texCoord.setValidType(ZvTextureCoordinate::getClassTypeId());
    // SO_NODE_ADD_FIELD leaves one value in each list. They are emptied so that the default grid
    // of 0 by 0 vertices matches a height count of 0 in setUp.
    emptyField(&height);
    emptyField(&set_height);
    registerSFNode(&color);
    registerSFNode(&normal);
    registerSFNode(&texCoord);
    // The attribute nodes are children for the editor, never for actions.
    setNumChildrenToTraverse(0);
}

ZvElevationGrid::~ZvElevationGrid() = default;

ZvNode::FieldAccess ZvElevationGrid::getFieldAccess(const SoField* field) const {
    if (field == &color || field == &normal || field == &texCoord) return EXPOSED_FIELD;
    if (field == &set_height) return EVENT_IN;
    if (field == &xDimension || field == &zDimension || field == &xSpacing || field == &zSpacing ||
        field == &height || field == &ccw || field == &solid || field == &creaseAngle ||
        field == &colorPerVertex || field == &normalPerVertex)
        return FIELD;
    return ZvGeometry::getFieldAccess(field);
}

void ZvElevationGrid::notify(SoNotList* list) {
    forwardEventIn(list, &set_height, &height);
    state_ = UNCHECKED;
    // normals_ may point into this buffer, so once it is released nothing may read that pointer
    // until setUp has run again; the UNCHECKED state is there to bring that about.
    generatedNormals_.clear();
    generatedNormals_.shrink_to_fit();
    ZvGeometry::notify(list);
}

SbBool ZvElevationGrid::isValid(SoNodeList& badNodes, SbStringList& messages) {
    // Only a VALID grid is skipped. An invalid one is checked again on each call, which also
    // writes the message anew after the earlier call emptied it.
    if (state_ == VALID) return TRUE;
    state_ = UNCHECKED;
    // All three nodes are asked before a result is returned, so one bad node does not hide the
    // messages of another.
    const SbBool colorOk = color.isValid(badNodes, messages);
    const SbBool normalOk = normal.isValid(badNodes, messages);
    const SbBool texCoordOk = texCoord.isValid(badNodes, messages);
    setUp();
    if (state_ == INVALID) {
        badNodes.append(this);
        messages.append(new SbString(message_));
        message_.makeEmpty();
        return FALSE;
    }
    return colorOk && normalOk && texCoordOk;
}

// Returns void so that setUp can leave with `return fail(...)`. The message stays in message_
// until isValid adds a copy to its list.
void ZvElevationGrid::fail(const char* message) {
    state_ = INVALID;
    message_ = message;
}

void ZvElevationGrid::setUp() {
    const int32_t xDim = xDimension.getValue(), zDim = zDimension.getValue();
    // Everything is reset first because the failures below return early; otherwise pointers and
    // counts of an earlier set-up would survive them.
    numVertices_ = numSquares_ = 0;
    normals_ = nullptr;
    colors_ = nullptr;
    texCoords_ = nullptr;
    numNormals_ = numColors_ = 0;
    colorBinding_ = NONE;
    normalBinding_ = PER_VERTEX;
    if (xDim < 0 || zDim < 0) return fail("negative number of vertices");

    // In 64 bits: the product of two large dimensions must not wrap onto the height count.
    int64_t vertices = 0, squares = 0;
    // With fewer than two vertices along an axis there are no squares, so both counts stay 0: a 1
    // by 5 grid with five heights is valid but has no triangles. A 4 by 3 grid has 12 vertices and
    // 3 * 2 = 6 squares.
    if (xDim >= 2 && zDim >= 2) {
        vertices = int64_t{xDim} * zDim;
        squares = int64_t{xDim - 1} * (zDim - 1);
    }
    // Compares the full product, not `vertices`, so a single row or column must still bring its
    // heights. 65536 by 65536 is 2^32, which would be 0 in 32 bits and would then match an empty
    // height list.
    if (int64_t{xDim} * zDim != height.getNum()) return fail("wrong number of height values");
    // Equal to the height count, so both fit an int.
    numVertices_ = static_cast<int>(vertices);
    numSquares_ = static_cast<int>(squares);

    // A supplied node takes precedence over generated normals. Its array is used in place, without
    // a copy, and may be longer than needed but not shorter.
    if (ZvNormal* n = static_cast<ZvNormal*>(realNodeOfType(normal, ZvNormal::getClassTypeId()))) {
        normals_ = n->vector.getValues(0);
        numNormals_ = n->vector.getNum();
        normalBinding_ = normalPerVertex.getValue() ? PER_VERTEX : PER_SQUARE;
        if (normalBinding_ == PER_VERTEX && numNormals_ < numVertices_)
            return fail("fewer normals than vertices");
        if (normalBinding_ == PER_SQUARE && numNormals_ < numSquares_)
            return fail("fewer normals than grid squares");
    } else {
        // The generated normals outlive this call until notify discards them, so a second set-up
        // with unchanged fields reuses them. A positive vertex count means at least two rows and
        // two columns, which generateNormals needs for its border differences.
        if (generatedNormals_.empty() && numVertices_ > 0) generateNormals();
        normals_ = generatedNormals_.empty() ? nullptr : generatedNormals_.data();
        numNormals_ = static_cast<int>(generatedNormals_.size());
        normalBinding_ = PER_VERTEX;
    }

    if (ZvColor* c = static_cast<ZvColor*>(realNodeOfType(color, ZvColor::getClassTypeId()))) {
        colors_ = c->getPackedColors();
        numColors_ = c->color.getNum();
        colorBinding_ = colorPerVertex.getValue() ? PER_VERTEX : PER_SQUARE;
        if (colorBinding_ == PER_SQUARE && numColors_ < numSquares_)
            return fail("fewer colors than grid squares");
        if (colorBinding_ == PER_VERTEX && numColors_ < numVertices_)
            return fail("fewer colors than vertices");
    }

    if (ZvTextureCoordinate* t = static_cast<ZvTextureCoordinate*>(
            realNodeOfType(texCoord, ZvTextureCoordinate::getClassTypeId()))) {
        if (t->point.getNum() < numVertices_)
            return fail("fewer texture coordinates than vertices");
        texCoords_ = t->point.getValues(0);
    }
    state_ = VALID;
}

void ZvElevationGrid::generateNormals() {
    const int xDim = xDimension.getValue(), zDim = zDimension.getValue();
    const float dx = xSpacing.getValue(), dz = zSpacing.getValue();
    const float* h = height.getValues(0);
    const auto at = [&](int r, int c) { return h[r * xDim + c]; };
    generatedNormals_.resize(static_cast<size_t>(numVertices_));
    for (int r = 0; r < zDim; ++r) {
        for (int c = 0; c < xDim; ++c) {
            // The slopes are height differences between the neighbours on both sides, over a
            // distance of two cells; a border vertex has a neighbour on one side only and uses a
            // single cell.
            SbVec3f xTangent, zTangent;
            if (c == 0)
                xTangent.setValue(dx, at(r, 1) - at(r, 0), 0.0f);
            else if (c == xDim - 1)
                xTangent.setValue(dx, at(r, c) - at(r, c - 1), 0.0f);
            else
                xTangent.setValue(2.0f * dx, at(r, c + 1) - at(r, c - 1), 0.0f);
            if (r == 0)
                zTangent.setValue(0.0f, at(1, c) - at(0, c), dz);
            else if (r == zDim - 1)
                zTangent.setValue(0.0f, at(r, c) - at(r - 1, c), dz);
            else
                zTangent.setValue(0.0f, at(r + 1, c) - at(r - 1, c), 2.0f * dz);
            // For positive spacings, z cross x points to +y on flat ground: (0, 0, dz) x (dx, 0,
            // 0) = (0, dx * dz, 0). With both spacings 1 and heights 0, 1, 2 along x, the middle
            // vertex has tangents (2, 2, 0) and (0, 0, 2), which give (-4, 4, 0), a normal leaning
            // back down the slope.
            SbVec3f n = zTangent.cross(xTangent);
            n.normalize();
            if (!ccw.getValue()) n.negate();
            generatedNormals_[static_cast<size_t>(r * xDim + c)] = n;
        }
    }
}

SbVec3f ZvElevationGrid::vertexPosition(int r, int c) const {
    return SbVec3f(c * xSpacing.getValue(), height[r * xDimension.getValue() + c],
                   r * zSpacing.getValue());
}

// Runs from 0 at the first vertex to 1 at the last along each axis. The divisors need at least two
// vertices per axis.
SbVec2f ZvElevationGrid::generatedTexCoord(int r, int c) const {
    return SbVec2f(static_cast<float>(c) / static_cast<float>(xDimension.getValue() - 1),
                   static_cast<float>(r) / static_cast<float>(zDimension.getValue() - 1));
}

void ZvElevationGrid::sendVertex(int r, int c, int lit, int textured, int useColors) const {
    const int i = r * xDimension.getValue() + c;
    if (textured) {
        if (texCoords_ != nullptr)
            gl::TexCoord2fv(texCoords_[i].getValue());
        else
            gl::TexCoord2fv(generatedTexCoord(r, c).getValue());
    }
    // Values that belong to a square are not sent here; renderGridSquares sends them before the
    // square's vertices.
    if (lit && normalBinding_ == PER_VERTEX) gl::Normal3fv(normals_[i].getValue());
    if (useColors && colorBinding_ == PER_VERTEX) sendPackedColor(colors_[i], transparency_);
    // GL takes the current normal, colour and texture coordinate when the vertex call comes, so
    // this has to be last.
    gl::Vertex3fv(vertexPosition(r, c).getValue());
}

// ---- drawing ---------------------------------------------------------------------

void ZvElevationGrid::GLRenderChildren(SoGLRenderAction* action) {
    if (!shouldGLRenderGeometry(action)) {
        ZvGeometry::GLRenderChildren(action);
        return;
    }
    setUpIfNeeded();
    if (!isDrawable()) return;
    SoState* state = action->getState();
    // Keeps the shape hints set below from reaching nodes drawn after this one.
    state->push();
    SoShapeHintsElement::set(
        state,
        ccw.getValue() ? SoShapeHintsElement::COUNTERCLOCKWISE : SoShapeHintsElement::CLOCKWISE,
        solid.getValue() ? SoShapeHintsElement::SOLID : SoShapeHintsElement::UNKNOWN_SHAPE_TYPE,
        SoShapeHintsElement::CONVEX);
    const int textured = SoGLTextureEnabledElement::get(state);
    const int lit = sendMaterial(state, TRUE, 2);
    // A diffuse colour override in the state wins over the grid's own colours.
    const int useColors = colors_ != nullptr && !SoOverrideElement::getDiffuseColorOverride(state);
    if (useColors) gl::Enable(GL_COLOR_MATERIAL);
    // sendVertex and renderGridSquares read this member, so it must be set before either drawing
    // path starts.
    transparency_ = ZvGLLazyMaterialElement::getTransparency(state);
    // A strip shares vertices between neighbouring squares, so a value that belongs to one square
    // needs triangles with vertices of their own.
    if (normalBinding_ == PER_SQUARE || colorBinding_ == PER_SQUARE)
        renderGridSquares(lit, textured, useColors);
    else
        renderGridStrips(lit, textured, useColors);
    if (useColors) {
        gl::Disable(GL_COLOR_MATERIAL);
        // The colours replaced the diffuse colour GL had.
        ZvGLLazyMaterialElement::clearSent(state, ZvGLLazyMaterialElement::DIFFUSE);
    }
    if (numVertices_ > kAutoCacheVertexLimit)
        SoGLCacheContextElement::shouldAutoCache(state, SoGLCacheContextElement::DONT_AUTO_CACHE);
    state->pop();
    ZvGeometry::GLRenderChildren(action);
}

void ZvElevationGrid::renderGridStrips(int lit, int textured, int useColors) {
    const int xDim = xDimension.getValue(), zDim = zDimension.getValue();
    const auto send = [&](int r, int c) { sendVertex(r, c, lit, textured, useColors); };
    for (int r = 0; r + 1 < zDim; ++r) {
        gl::Begin(GL_TRIANGLE_STRIP);
        for (int c = 0; c < xDim; ++c) {
            // With positive spacings, sending row r before row r + 1 makes the triangles
            // counterclockwise seen from +y, the side the generated normals of a ccw grid point
            // to.
            send(r, c);
            send(r + 1, c);
        }
        gl::End();
    }
}

void ZvElevationGrid::renderGridSquares(int lit, int textured, int useColors) {
    const int xDim = xDimension.getValue(), zDim = zDimension.getValue();
    const auto send = [&](int r, int c) { sendVertex(r, c, lit, textured, useColors); };
    gl::Begin(GL_TRIANGLES);
    for (int r = 0; r + 1 < zDim; ++r) {
        for (int c = 0; c + 1 < xDim; ++c) {
            // A row of xDim vertices has xDim - 1 squares. The normal and colour sent for the
            // square stay current for its six vertices.
            const int s = r * (xDim - 1) + c;
            if (lit && normalBinding_ == PER_SQUARE) gl::Normal3fv(normals_[s].getValue());
            if (useColors && colorBinding_ == PER_SQUARE)
                sendPackedColor(colors_[s], transparency_);
            send(r, c);
            send(r + 1, c);
            send(r + 1, c + 1);
            send(r, c);
            send(r + 1, c + 1);
            send(r, c + 1);
        }
    }
    gl::End();
}

// ---- primitives and picking ------------------------------------------------------

void ZvElevationGrid::generatePrimitives(SoAction* action) {
    setUpIfNeeded();
    if (!isDrawable()) return;
    generateStrips(action, false);
}

void ZvElevationGrid::generateStrips(SoAction* action, bool forPick) {
    const int xDim = xDimension.getValue(), zDim = zDimension.getValue();
    ZvFaceDetail faceDetail;
    SoPointDetail pointDetail;
    SoPrimitiveVertex pv;
    pv.setDetail(&pointDetail);
    for (int r = 0; r + 1 < zDim; ++r) {
        beginShape(action, TRIANGLE_STRIP, &faceDetail);
        for (int c = 0; c < xDim; ++c) {
            // The square left of this column: the one the triangles it closes fall in.
            const int s = r * (xDim - 1) + (c > 0 ? c - 1 : 0);
            // faceDetail changes while the strip is open, before the vertices of the column are
            // sent, so a triangle gets the square of its closing column. With xDim 4, column 2 of
            // row 1 gives 1 * 3 + 1 = 4. Column 0 closes no triangle and borrows the first square,
            // as c - 1 would be -1.
            faceDetail.setFaceIndex(s);
            faceDetail.setPartIndex(s);
            for (int row = r; row <= r + 1; ++row) {
                const int i = row * xDim + c;
                pv.setPoint(vertexPosition(row, c));
                // For picking, the material index carries the vertex number instead, and
                // rayPickTriangle takes normals and texture coordinates from the arrays set by
                // setUp.
                if (forPick) {
                    pv.setMaterialIndex(i);
                } else {
                    const int n = normalBinding_ == PER_SQUARE ? s : i;
                    const int m = colorBinding_ == PER_SQUARE   ? s
                                  : colorBinding_ == PER_VERTEX ? i
                                                                : 0;
                    if (normals_ != nullptr) pv.setNormal(normals_[n]);
                    const SbVec2f t =
                        texCoords_ != nullptr ? texCoords_[i] : generatedTexCoord(row, c);
                    pv.setTextureCoords(SbVec4f(t[0], t[1], 0.0f, 1.0f));
                    pv.setMaterialIndex(m);
                    pointDetail.setCoordinateIndex(0);
                    pointDetail.setNormalIndex(n);
                    pointDetail.setMaterialIndex(m);
                    pointDetail.setTextureCoordIndex(texCoords_ != nullptr ? i : 0);
                }
                shapeVertex(&pv);
            }
        }
        endShape();
    }
}

void ZvElevationGrid::rayPickChildren(SoRayPickAction* action) {
    setUpIfNeeded();
    if (!isDrawable() || !shouldRayPickGeometry(action)) return;
    // The triangle test needs the ray in object space, so it is converted before generateStrips
    // sends the first triangle on its way to rayPickTriangle.
    computeObjectSpaceRay(action);
    generateStrips(action, true);
    ZvNode::rayPickChildren(action);
}

void ZvElevationGrid::rayPickTriangle(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                                      const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3) {
    SbVec3f w;
    SoPickedPoint* pp = SoPrimitivePick::triangle(action, v1, v2, v3, w);
    if (pp == nullptr) return;
    // This relies on v3 being the vertex that closed the triangle, because generateStrips numbers
    // a square by its closing column.
    const SoDetail* carried = v3->getDetail();
    if (carried == nullptr || !carried->isOfType(SoFaceDetail::getClassTypeId())) return;
    const int f = static_cast<const SoFaceDetail*>(carried)->getFaceIndex();
    const int xDim = xDimension.getValue();
    // Each row has one vertex more than it has squares, so the square's row, f / (xDim - 1), is
    // added to reach its first corner. With xDim 4, square 4 is in row 1: first = 4 + 1 = 5, and
    // the corners are 5, 6, 10 and 9, going round the square. A triangle needs two columns, so the
    // divisor is at least 1.
    const int first = f + f / (xDim - 1);
    const int corners[4] = {first, first + 1, first + xDim + 1, first + xDim};

    auto* detail = new ZvFaceDetail;
    detail->setFaceIndex(f);
    detail->setPartIndex(f);
    detail->setNumPoints(4);
    for (int k = 0; k < 4; ++k) {
        SoPointDetail corner;
        corner.setCoordinateIndex(0);
        corner.setNormalIndex(normalBinding_ == PER_VERTEX ? corners[k] : f);
        corner.setMaterialIndex(colorBinding_ == PER_VERTEX   ? corners[k]
                                : colorBinding_ == PER_SQUARE ? f
                                                              : 0);
        corner.setTextureCoordIndex(texCoords_ != nullptr ? corners[k] : 0);
        detail->setPoint(k, &corner);
    }

    // The pick vertices carry their vertex index as material index.
    const int ia = v1->getMaterialIndex(), ib = v2->getMaterialIndex(), ic = v3->getMaterialIndex();
    // A square's normal holds all over it; otherwise the weights w of the hit point blend the
    // normals of the three vertices.
    if (normalBinding_ == PER_SQUARE)
        pp->setObjectNormal(normals_[f]);
    else if (normals_ != nullptr)
        pp->setObjectNormal(normals_[ia] * w[0] + normals_[ib] * w[1] + normals_[ic] * w[2]);

    if (texCoords_ != nullptr) {
        const SbVec2f t = texCoords_[ia] * w[0] + texCoords_[ib] * w[1] + texCoords_[ic] * w[2];
        pp->setObjectTextureCoords(SbVec4f(t[0], t[1], 0.0f, 1.0f));
    } else {
        // A grid of no extent along an axis takes scale 1 there.
        const float width = (xDim - 1) * xSpacing.getValue();
        const float depth = (zDimension.getValue() - 1) * zSpacing.getValue();
        // Gives the same values as generatedTexCoord: with 5 columns spaced 2 apart the width is
        // 8, and a hit at x = 6 gets 0.75, which is 3 / 4 for column 3.
        const SbVec3f p = pp->getObjectPoint();
        pp->setObjectTextureCoords(SbVec4f(p[0] / (width != 0.0f ? width : 1.0f),
                                           p[2] / (depth != 0.0f ? depth : 1.0f), 0.0f, 1.0f));
    }

    if (colorBinding_ == NONE) {
        pp->setMaterialIndex(0);
    } else if (colorBinding_ == PER_SQUARE) {
        pp->setMaterialIndex(f);
    } else {
        // The corner of the largest weight, the first of equals.
        int nearest = ic;
        if (w[0] >= w[1] && w[0] >= w[2])
            nearest = ia;
        else if (w[1] >= w[2])
            nearest = ib;
        pp->setMaterialIndex(nearest);
    }
    setDetail(pp, detail, action);
}

// ---- box and count ---------------------------------------------------------------

void ZvElevationGrid::computeBBox(SoAction*, SbBox3f& box, SbVec3f& center) {
    setUpIfNeeded();
    box.makeEmpty();
    center.setValue(0.0f, 0.0f, 0.0f);
    if (!isDrawable()) return;
    const float width = (xDimension.getValue() - 1) * xSpacing.getValue();
    const float depth = (zDimension.getValue() - 1) * zSpacing.getValue();
    const float* h = height.getValues(0);
    const auto [low, high] = std::minmax_element(h, h + numVertices_);
    // A negative spacing lays the grid on the negative side of the axis, so 0 may be either end:
    // three columns at spacing -2 give x from -4 to 0.
    box.setBounds(std::min(0.0f, width), *low, std::min(0.0f, depth), std::max(0.0f, width), *high,
                  std::max(0.0f, depth));
    center = box.getCenter();
}

void ZvElevationGrid::countChildren(ZvCountAction* action) {
    setUpIfNeeded();
    if (state_ == INVALID) return;
    // Two triangles per square, doubled in 64 bits and cut off at INT_MAX, because the square
    // count alone may come close to the int limit.
    action->addTriangles(static_cast<int>(std::min<int64_t>(int64_t{2} * numSquares_, INT_MAX)));
    ZvGeometry::countChildren(action);
}
