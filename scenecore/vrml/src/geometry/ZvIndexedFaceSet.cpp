/*
 * Turns an indexed list of polygons into GL calls, primitives, picks and a highlight graph. setUp
 * checks the index lists and caches raw pointers into the fields of this node and of its
 * coordinate, normal, texture and colour nodes; drawing, counting, primitive generation and
 * picking first call setUpIfNeeded and stop if the set-up failed. notify drops the cached state,
 * so the pointers are fetched again after a change. Faces are numbered in coordIndex order
 * throughout, so face f means the same in drawing, in details and in per-face data.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <platformgl/Gl.h>

#include <scenecore/SbColor.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGLTextureEnabledElement.h>
#include <scenecore/SoIndexedLineSet.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoNormalGenerator.h>
#include <scenecore/SoOverrideElement.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoPointDetail.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoScale.h>
#include <scenecore/SoShapeHintsElement.h>
#include <scenecore/SoState.h>
#include <scenecore/ZvColor.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvCountAction.h>
#include <scenecore/ZvFaceDetail.h>
#include <scenecore/ZvGLLazyMaterialElement.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvNormal.h>
#include <scenecore/ZvTextureCoordinate.h>

#include "SoPrimitivePick.h"
#include "ZvHighlightGraph.h"

SO_NODE_SOURCE(ZvIndexedFaceSet, ZvIndexedShape);

namespace {

// Face sets with more index entries keep enclosing render caches from auto-caching.
constexpr int kIfsAutoCacheLimit = 1000;

}  // namespace

void ZvIndexedFaceSet::initClass() {
    SO_NODE_INIT_CLASS(ZvIndexedFaceSet, ZvIndexedShape, "IndexedFaceSet");
}

ZvIndexedFaceSet::ZvIndexedFaceSet() {
    SO_NODE_CONSTRUCTOR(ZvIndexedFaceSet);
    SO_NODE_ADD_FIELD(normal, (nullptr));
    SO_NODE_ADD_FIELD(texCoord, (nullptr));
    SO_NODE_ADD_FIELD(ccw, (TRUE));
    SO_NODE_ADD_FIELD(convex, (TRUE));
    SO_NODE_ADD_FIELD(solid, (TRUE));
    SO_NODE_ADD_FIELD(creaseAngle, (0.0f));
    SO_NODE_ADD_FIELD(normalPerVertex, (TRUE));
    SO_NODE_ADD_FIELD(normalIndex, (0));
    SO_NODE_ADD_FIELD(texCoordIndex, (0));
    SO_NODE_ADD_FIELD(set_normalIndex, (0));
    SO_NODE_ADD_FIELD(set_texCoordIndex, (0));
    normal.setValidType(ZvNormal::getClassTypeId());
    texCoord.setValidType(ZvTextureCoordinate::getClassTypeId());
    // normalIndex and texCoordIndex have to start empty although the macro gives them a value:
    // setUp takes a count above zero to mean that the scene supplied its own indices, and
    // otherwise falls back on coordIndex or on face order.
    emptyField(&normalIndex);
    emptyField(&texCoordIndex);
    emptyField(&set_normalIndex);
    emptyField(&set_texCoordIndex);
    registerSFNode(&normal);
    registerSFNode(&texCoord);
    setNumChildrenToTraverse(0);
}

ZvIndexedFaceSet::~ZvIndexedFaceSet() {
    freeGeneratedNormals();
    delete errorMessage;
}

ZvNode::FieldAccess ZvIndexedFaceSet::getFieldAccess(const SoField* field) const {
    if (field == &normal || field == &texCoord) return EXPOSED_FIELD;
    if (field == &set_normalIndex || field == &set_texCoordIndex) return EVENT_IN;
    if (field == &ccw || field == &convex || field == &solid || field == &creaseAngle ||
        field == &normalPerVertex || field == &normalIndex || field == &texCoordIndex)
        return FIELD;
    return ZvIndexedShape::getFieldAccess(field);
}

// setUp takes a null generatedNormals as the sign to build them again. normals_ and normalIndices_
// may still point at the freed data afterwards, so whoever calls this on a living node must also
// reset setUpState, as notify does.
void ZvIndexedFaceSet::freeGeneratedNormals() {
    delete[] generatedNormals;
    generatedNormals = nullptr;
    numGeneratedNormals = 0;
    generatedNormalIndices.clear();
}

// The normals depend on the coordinates, ccw and creaseAngle, and no attempt is made to tell what
// has changed, so a notification drops them along with the set-up. setUpState is 0 for not set up,
// 1 for usable and 2 for failed with errorMessage.
void ZvIndexedFaceSet::notify(SoNotList* list) {
    forwardEventIn(list, &set_normalIndex, &normalIndex);
    forwardEventIn(list, &set_texCoordIndex, &texCoordIndex);
    setUpState = 0;
    freeGeneratedNormals();
    ZvIndexedShape::notify(list);
}

// setUp runs again even in state 2, so that a fresh message exists to hand over. The results are
// stored in variables before they are combined, because && would skip the later checks after a
// failure and lose their messages.
SbBool ZvIndexedFaceSet::isValid(SoNodeList& badNodes, SbStringList& messages) {
    if (setUpState == 1) return TRUE;
    const SbBool normalOk = normal.isValid(badNodes, messages);
    const SbBool texCoordOk = texCoord.isValid(badNodes, messages);
    setUp();
    SbBool ok = normalOk && texCoordOk;
    if (setUpState == 2) ok = handOverMessage(errorMessage, badNodes, messages);
    const SbBool shapeOk = ZvIndexedShape::isValid(badNodes, messages);
    return ok && shapeOk;
}

// ---- set-up ------------------------------------------------------------------------

void ZvIndexedFaceSet::countFaces() {
    // Splits the list into a leading run of triangles, then a run of quads, and counts what
    // follows as polygons, so that GL can draw a whole run in one batch. [0 1 2 -1 3 4 5 6 -1 7 8
    // 9] gives one triangle, one quad and one polygon: the last face has three vertices but comes
    // after the triangle run has ended. faceStarts becomes 0, 4, 9.
    const int n = numCoordIndices_;
    const int32_t* idx = coordIndices_;
    numTriangles = numQuads = numPolygons = 0;
    // A run face holds no -1: [0 -1 2 -1] is two short faces, not a triangle.
    const auto allVertices = [&](int from, int count) {
        for (int k = from; k < from + count; ++k)
            if (idx[k] < 0) return false;
        return true;
    };
    // i < n - 2 keeps entries i to i + 2 inside the list, and i + 3 == n is tested before idx[i +
    // 3] is read, so the last face may leave out its -1. The quad loop does the same one entry
    // further on.
    int i = 0;
    while (i < n - 2 && (i + 3 == n || idx[i + 3] == -1) && allVertices(i, 3)) {
        ++numTriangles;
        i += 4;
    }
    while (i < n - 3 && (i + 4 == n || idx[i + 4] == -1) && allVertices(i, 4)) {
        ++numQuads;
        i += 5;
    }
    // One or two leftover entries cannot form a drawable face and are not counted, while
    // faceStarts below still lists them. faceStarts can thus be longer than numFaces; the loops
    // over it skip lengths below three, which keeps the per-face data in range.
    if (i <= n - 3)
        for (int j = i; j < n; ++j)
            if (j + 1 == n || idx[j] == -1) ++numPolygons;
    numFaces = numTriangles + numQuads + numPolygons;

    faceStarts.clear();
    int start = 0;
    for (int j = 0; j < n; ++j) {
        if (idx[j] == -1 || j + 1 == n) {
            faceStarts.push_back(start);
            start = j + 1;
        }
    }
}

int ZvIndexedFaceSet::faceLength(int start) const {
    int k = start;
    while (k < numCoordIndices_ && coordIndices_[k] >= 0) ++k;
    return k - start;
}

void ZvIndexedFaceSet::fail(const std::string& message) {
    setUpState = 2;
    delete errorMessage;
    errorMessage = new SbString(message.c_str());
}

int ZvIndexedFaceSet::checkIndices(const char* name, const int32_t* indices, int count,
                                   int minCount, int limit, int checkMarkers, int perFace) {
    std::string message;
    if (checkIndexList(name, "face", indices, count, minCount, limit, checkMarkers, perFace,
                       message))
        return TRUE;
    fail(message);
    return FALSE;
}

// Points into the fields without copying, which is why a change has to reset setUpState.
// Everything is cleared first so that nothing from an earlier set-up survives an early return. The
// early returns all go through fail and leave state 2; state 1 is set only on the last line, once
// the checks have passed.
void ZvIndexedFaceSet::setUp() {
    setUpState = 0;
    coordIndices_ = coordIndex.getValues(0);
    numCoordIndices_ = coordIndex.getNum();
    countFaces();
    points_ = nullptr;
    normals_ = nullptr;
    texCoords_ = nullptr;
    colors_ = nullptr;
    normalIndices_ = texCoordIndices_ = colorIndices_ = nullptr;
    numPoints_ = numNormals_ = numTexCoords_ = numColors_ = 0;
    normalBinding = colorBinding = NONE;
    const int n = numCoordIndices_;

    ZvCoordinate* coordNode =
        static_cast<ZvCoordinate*>(realNodeOfType(coord, ZvCoordinate::getClassTypeId()));
    if (coordNode == nullptr) return fail("NULL coordinate node");
    points_ = coordNode->point.getValues(0);
    numPoints_ = coordNode->point.getNum();
    // This has to pass before normals are generated below, since generateNormals uses these
    // indices on points_ without a check of its own.
    if (!checkIndices("coordinate", coordIndices_, n, 0, numPoints_, FALSE, FALSE)) return;

    if (ZvNormal* normalNode =
            static_cast<ZvNormal*>(realNodeOfType(normal, ZvNormal::getClassTypeId()))) {
        normals_ = normalNode->vector.getValues(0);
        numNormals_ = normalNode->vector.getNum();
        const bool perVertex = normalPerVertex.getValue();
        normalBinding = perVertex ? PER_VERTEX : PER_FACE;
        // A normalIndex of its own wins. Without one, per-vertex normals share coordIndex;
        // per-face normals leave normalIndices_ null, are taken in face order through arrays(),
        // and so need at least one normal for every face.
        if (normalIndex.getNum() > 0)
            normalIndices_ = normalIndex.getValues(0);
        else if (perVertex)
            normalIndices_ = coordIndices_;
        else if (numNormals_ < numFaces)
            return fail("fewer normals than faces");
        if (normalIndices_ != nullptr) {
            // Per-vertex lists are read at the positions of coordIndex, so they need at least n
            // entries; per-face lists are read by face number and need numFaces.
            const int count = normalIndices_ == coordIndices_ ? n : normalIndex.getNum();
            if (!checkIndices("normal", normalIndices_, count, perVertex ? n : numFaces,
                              numNormals_, perVertex, !perVertex))
                return;
        }
    } else {
        // The normals survive a repeated setUp without a change, such as one from isValid, and are
        // built only if there are none. If no face has three vertices they stay null and
        // normalBinding stays NONE.
        if (generatedNormals == nullptr) generateNormals();
        if (generatedNormals != nullptr) {
            // Built to match coordIndex: nothing to check.
            normals_ = generatedNormals;
            numNormals_ = numGeneratedNormals;
            normalIndices_ = generatedNormalIndices.data();
            normalBinding = PER_VERTEX;
        }
    }

    if (ZvTextureCoordinate* texNode = static_cast<ZvTextureCoordinate*>(
            realNodeOfType(texCoord, ZvTextureCoordinate::getClassTypeId()))) {
        texCoords_ = texNode->point.getValues(0);
        numTexCoords_ = texNode->point.getNum();
        const bool own = texCoordIndex.getNum() > 0;
        texCoordIndices_ = own ? texCoordIndex.getValues(0) : coordIndices_;
        if (!checkIndices("texture coordinate", texCoordIndices_, own ? texCoordIndex.getNum() : n,
                          n, numTexCoords_, TRUE, FALSE))
            return;
    }

    if (ZvColor* colorNode =
            static_cast<ZvColor*>(realNodeOfType(color, ZvColor::getClassTypeId()))) {
        colors_ = colorNode->getPackedColors();
        numColors_ = colorNode->color.getNum();
        const bool perVertex = colorPerVertex.getValue();
        // A colour node without packed colours counts as having none, so a non-null colors_ goes
        // with a binding other than NONE. getRenderMethodIndex relies on that. The index rules are
        // those of the normals.
        colorBinding = colors_ == nullptr ? NONE : perVertex ? PER_VERTEX : PER_FACE;
        if (colorIndex.getNum() > 0)
            colorIndices_ = colorIndex.getValues(0);
        else if (perVertex)
            colorIndices_ = coordIndices_;
        else if (numColors_ < numFaces)
            return fail("fewer colors than faces");
        if (colorIndices_ != nullptr) {
            const int count = colorIndices_ == coordIndices_ ? n : colorIndex.getNum();
            if (!checkIndices("color", colorIndices_, count, perVertex ? n : numFaces, numColors_,
                              perVertex, !perVertex))
                return;
        }
    }
    setUpState = 1;
}

void ZvIndexedFaceSet::generateNormals() {
    if (numPoints_ == 0 || numCoordIndices_ == 0) return;
    SoNormalGenerator generator(ccw.getValue(), 3 * (numTriangles + numPolygons) + 4 * numQuads);
    // The map has one entry per coordIndex entry, so it can be read at the same positions. [0 1 2
    // -1 2 3 0] gives [0 1 2 -1 3 4 5]: points 0 and 2 get a normal in both faces, which lets an
    // edge sharper than creaseAngle stay hard.
    generatedNormalIndices.assign(static_cast<size_t>(numCoordIndices_), -1);
    int next = 0;
    for (int start : faceStarts) {
        const int length = faceLength(start);
        // A face of fewer than three vertices gets no normal; -1 stays in the map.
        if (length < 3) continue;
        generator.beginPolygon();
        for (int k = start; k < start + length; ++k) {
            generator.polygonVertex(points_[coordIndices_[k]]);
            generatedNormalIndices[static_cast<size_t>(k)] = next++;
        }
        generator.endPolygon();
    }
    if (next == 0) {
        generatedNormalIndices.clear();
        return;
    }
    generator.generate(creaseAngle.getValue());
    numGeneratedNormals = generator.getNumNormals();
    // The array now belongs to this node and outlives the local generator; freeGeneratedNormals
    // deletes it.
    generatedNormals = generator.getNormals();
}

ZvIndexedFaceSet::Arrays ZvIndexedFaceSet::arrays() const {
    // Fetched per use: another shape may regrow the shared table.
    const int32_t* sequential = ZvIndexedShape::createSequentialIndices(std::max(numFaces, 1));
    // The sequential table replaces a missing per-face list. setUp gives per-vertex bindings a
    // list of their own, so the table is read by face number only and numFaces entries are enough.
    Arrays a{};
    a.coordIndex = coordIndices_;
    a.points = points_;
    a.normals = normals_;
    a.normalIndex = normalIndices_ != nullptr ? normalIndices_ : sequential;
    a.colors = colors_;
    a.colorIndex = colorIndices_ != nullptr ? colorIndices_ : sequential;
    a.texCoords = texCoords_;
    a.texCoordIndex = texCoordIndices_;
    return a;
}

// Maps the longest side of the bounding box to S and the second longest to T, with ties going to
// the earlier axis. Both use the scale of the longest side, so the image is not stretched: a box
// of 4 x 2 x 1 with its minimum at the origin gives scale 0.25, S along x from 0 to 1 and T along
// y from 0 to 0.5.
void ZvIndexedFaceSet::setUpTexGen(SoAction* action) {
    SbBox3f box;
    SbVec3f center;
    computeBBox(action, box, center);
    SbVec3f min(0, 0, 0), size(0, 0, 0);
    if (!box.isEmpty()) {
        min = box.getMin();
        size = box.getMax() - min;
    }
    if (size[0] >= size[1] && size[0] >= size[2]) {
        texGenS = 0;
        texGenT = size[1] >= size[2] ? 1 : 2;
    } else if (size[1] >= size[2]) {
        texGenS = 1;
        texGenT = size[0] >= size[2] ? 0 : 2;
    } else {
        texGenS = 2;
        texGenT = size[0] >= size[1] ? 0 : 1;
    }
    // A box of no size takes scale 1.
    const float scale = size[texGenS] > 0.0f ? 1.0f / size[texGenS] : 1.0f;
    texGenSPlane.setValue(0, 0, 0, -min[texGenS] * scale);
    texGenSPlane[texGenS] = scale;
    texGenTPlane.setValue(0, 0, 0, -min[texGenT] * scale);
    texGenTPlane[texGenT] = scale;
}

// Evaluates the planes as GL does in object-linear mode, so primitives and picks get the
// coordinates that drawing shows. setUpTexGen must have filled the planes first.
SbVec4f ZvIndexedFaceSet::texGenCoords(const SbVec3f& p) const {
    const auto apply = [&](const SbVec4f& plane) {
        return plane[0] * p[0] + plane[1] * p[1] + plane[2] * p[2] + plane[3];
    };
    return SbVec4f(apply(texGenSPlane), apply(texGenTPlane), 0.0f, 1.0f);
}

// ---- drawing ---------------------------------------------------------------------

// C and N: 0 none, 1 per face, 2 per vertex; T: per-vertex texture coordinates.
template <int C, int N, int T>
void ZvIndexedFaceSet::renderVariant() {
    // f counts faces and pos walks coordIndex; both advance through the runs in the order
    // countFaces found them. The template numbers are compared with the binding constants, so
    // PER_FACE and PER_VERTEX must stay 1 and 2. Cases that do not apply are dropped at compile
    // time, which leaves no test of the bindings per vertex.
    const Arrays a = arrays();
    // Opaque colours go to GL straight from the packed array.
    const bool opaque = transparency == 0.0f;
    const auto sendColor = [&](int32_t i) {
        if (opaque)
            gl::Color3ubv(reinterpret_cast<const GLubyte*>(&a.colors[i]));
        else
            sendPackedColor(a.colors[i], transparency);
    };
    const auto face = [&](int f) {
        if constexpr (N == PER_FACE) gl::Normal3fv(a.normals[a.normalIndex[f]].getValue());
        if constexpr (C == PER_FACE) sendColor(a.colorIndex[f]);
    };
    // Vertex3fv has to come last: GL attaches the current normal, colour and texture coordinate to
    // a vertex at the moment it is sent.
    const auto vertex = [&](int pos) {
        if constexpr (N == PER_VERTEX) gl::Normal3fv(a.normals[a.normalIndex[pos]].getValue());
        if constexpr (C == PER_VERTEX) sendColor(a.colorIndex[pos]);
        if constexpr (T != 0) gl::TexCoord2fv(a.texCoords[a.texCoordIndex[pos]].getValue());
        gl::Vertex3fv(a.points[a.coordIndex[pos]].getValue());
    };
    int f = 0, pos = 0;
    if (numTriangles >= 1) {
        gl::Begin(GL_TRIANGLES);
        for (int k = 0; k < numTriangles; ++k, ++f, pos += 4) {
            face(f);
            vertex(pos);
            vertex(pos + 1);
            vertex(pos + 2);
        }
        gl::End();
    }
    if (numQuads > 0) {
        gl::Begin(GL_QUADS);
        for (int k = 0; k < numQuads; ++k, ++f, pos += 5) {
            face(f);
            for (int v = 0; v < 4; ++v) vertex(pos + v);
        }
        gl::End();
    }
    for (int k = 0; k < numPolygons; ++k, ++f) {
        // Polygon lengths differ, so a polygon gets its own Begin and End. One with fewer than
        // three vertices draws nothing, but f and pos still move on, so that the per-face data of
        // later faces stays aligned.
        const int length = faceLength(pos);
        if (length >= 3) {
            face(f);
            gl::Begin(GL_POLYGON);
            for (int v = 0; v < length; ++v) vertex(pos + v);
            gl::End();
        }
        pos += length + 1;
    }
}

// The order has to follow the formula in getRenderMethodIndex: colours vary slowest, texture
// fastest. Colours per face, normals per vertex and no texture give 2 * (3 * 1 + 2) + 0 = 10, the
// entry <1, 2, 0>.
const ZvIndexedFaceSet::RenderMethod ZvIndexedFaceSet::renderMethods[18] = {
    &ZvIndexedFaceSet::renderVariant<0, 0, 0>, &ZvIndexedFaceSet::renderVariant<0, 0, 1>,
    &ZvIndexedFaceSet::renderVariant<0, 1, 0>, &ZvIndexedFaceSet::renderVariant<0, 1, 1>,
    &ZvIndexedFaceSet::renderVariant<0, 2, 0>, &ZvIndexedFaceSet::renderVariant<0, 2, 1>,
    &ZvIndexedFaceSet::renderVariant<1, 0, 0>, &ZvIndexedFaceSet::renderVariant<1, 0, 1>,
    &ZvIndexedFaceSet::renderVariant<1, 1, 0>, &ZvIndexedFaceSet::renderVariant<1, 1, 1>,
    &ZvIndexedFaceSet::renderVariant<1, 2, 0>, &ZvIndexedFaceSet::renderVariant<1, 2, 1>,
    &ZvIndexedFaceSet::renderVariant<2, 0, 0>, &ZvIndexedFaceSet::renderVariant<2, 0, 1>,
    &ZvIndexedFaceSet::renderVariant<2, 1, 0>, &ZvIndexedFaceSet::renderVariant<2, 1, 1>,
    &ZvIndexedFaceSet::renderVariant<2, 2, 0>, &ZvIndexedFaceSet::renderVariant<2, 2, 1>,
};

int ZvIndexedFaceSet::getRenderMethodIndex(int sendNormals, int textured, int sendColors) const {
    const int c = !sendColors || colors_ == nullptr ? 0 : colorBinding == PER_FACE ? 1 : 2;
    const int n = !sendNormals || normalBinding == NONE ? 0 : normalBinding == PER_FACE ? 1 : 2;
    const int t = textured && texCoords_ != nullptr ? 1 : 0;
    return 2 * (3 * c + n) + t;
}

void ZvIndexedFaceSet::GLRenderChildren(SoGLRenderAction* action) {
    setUpIfNeeded();
    if (setUpState == 2 || numFaces == 0 || !shouldGLRenderGeometry(action)) return;
    SoState* state = action->getState();
    state->push();
    SoShapeHintsElement::set(
        state,
        ccw.getValue() ? SoShapeHintsElement::COUNTERCLOCKWISE : SoShapeHintsElement::CLOCKWISE,
        solid.getValue() ? SoShapeHintsElement::SOLID : SoShapeHintsElement::UNKNOWN_SHAPE_TYPE,
        convex.getValue() ? SoShapeHintsElement::CONVEX : SoShapeHintsElement::UNKNOWN_FACE_TYPE);
    const int textured = SoGLTextureEnabledElement::get(state);
    const int sendNormals = sendMaterial(state, TRUE, 2);
    const int sendColors = colors_ != nullptr && !SoOverrideElement::getDiffuseColorOverride(state);
    // With colour material on, the colours sent per face or vertex change the material that
    // lighting uses; without it a lit shape would ignore them. It has to be switched before Begin,
    // as GL does not allow it inside.
    if (sendColors) gl::Enable(GL_COLOR_MATERIAL);
    const bool texGen = textured && texCoords_ == nullptr;
    if (texGen) {
        setUpTexGen(action);
        gl::Enable(GL_TEXTURE_GEN_S);
        gl::Enable(GL_TEXTURE_GEN_T);
        gl::TexGenf(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
        gl::TexGenf(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
        gl::TexGenfv(GL_S, GL_OBJECT_PLANE, texGenSPlane.getValue());
        gl::TexGenfv(GL_T, GL_OBJECT_PLANE, texGenTPlane.getValue());
    }
    // GL defines quads and polygons only for convex faces. A triangle cannot be concave, so a list
    // that is nothing but a triangle run is drawn directly even with convex FALSE; other lists
    // then go through generatePrimitives, which hands the faces to beginShape as POLYGON under the
    // shape hints set above.
    if (convex.getValue() || (numQuads == 0 && numPolygons == 0)) {
        transparency = ZvGLLazyMaterialElement::getTransparency(state);
        (this->*renderMethods[getRenderMethodIndex(sendNormals, textured, sendColors)])();
    } else {
        setRenderFlags(textured, sendNormals, colors_, colors_ != nullptr ? numColors_ : 0);
        generatePrimitives(action);
    }
    if (sendColors) {
        gl::Disable(GL_COLOR_MATERIAL);
        // The colours replaced the diffuse colour GL had.
        ZvGLLazyMaterialElement::clearSent(state, ZvGLLazyMaterialElement::DIFFUSE);
    }
    if (texGen) {
        gl::Disable(GL_TEXTURE_GEN_S);
        gl::Disable(GL_TEXTURE_GEN_T);
    }
    if (numCoordIndices_ > kIfsAutoCacheLimit)
        SoGLCacheContextElement::shouldAutoCache(state, SoGLCacheContextElement::DONT_AUTO_CACHE);
    state->pop();
    ZvIndexedShape::GLRenderChildren(action);
}

// ---- count, primitives and picking -----------------------------------------------

void ZvIndexedFaceSet::countChildren(ZvCountAction* action) {
    setUpIfNeeded();
    if (setUpState == 2) return;
    int triangles = numTriangles + 2 * numQuads;
    // Starts behind both runs, at four entries a triangle and five a quad, markers included. A
    // polygon of L vertices counts as L - 2 triangles, so one with five vertices adds three.
    int pos = 4 * numTriangles + 5 * numQuads;
    for (int k = 0; k < numPolygons && pos < numCoordIndices_; ++k) {
        const int length = faceLength(pos);
        if (length >= 3) triangles += length - 2;
        pos += length + 1;
    }
    action->addTriangles(triangles);
    ZvIndexedShape::countChildren(action);
}

void ZvIndexedFaceSet::generatePrimitives(SoAction* action) {
    setUpIfNeeded();
    if (setUpState == 2 || numFaces == 0) return;
    if (texCoords_ == nullptr) setUpTexGen(action);
    const Arrays a = arrays();
    ZvFaceDetail faceDetail;
    SoPointDetail pointDetail;
    SoPrimitiveVertex pv;
    pv.setDetail(&pointDetail);
    // Goes through faceStarts instead of the three runs, but k still equals the face number f of
    // renderVariant because both follow coordIndex. The per-face normals and colours depend on
    // that.
    for (size_t k = 0; k < faceStarts.size(); ++k) {
        const int start = faceStarts[k], length = faceLength(start);
        if (length < 3) continue;
        const int f = static_cast<int>(k);
        faceDetail.setFaceIndex(f);
        faceDetail.setPartIndex(f);
        beginShape(action, POLYGON, &faceDetail);
        for (int pos = start; pos < start + length; ++pos) {
            const int32_t ci = a.coordIndex[pos];
            pv.setPoint(a.points[ci]);
            int32_t ni = 0, mi = 0, ti = 0;
            if (normalBinding != NONE) {
                ni = a.normalIndex[normalBinding == PER_FACE ? f : pos];
                pv.setNormal(a.normals[ni]);
            }
            if (colorBinding != NONE) mi = a.colorIndex[colorBinding == PER_FACE ? f : pos];
            if (a.texCoords != nullptr) {
                ti = a.texCoordIndex[pos];
                const SbVec2f& t = a.texCoords[ti];
                pv.setTextureCoords(SbVec4f(t[0], t[1], 0.0f, 1.0f));
            } else {
                pv.setTextureCoords(texGenCoords(a.points[ci]));
            }
            pv.setMaterialIndex(mi);
            pointDetail.setCoordinateIndex(ci);
            pointDetail.setMaterialIndex(mi);
            pointDetail.setNormalIndex(ni);
            pointDetail.setTextureCoordIndex(ti);
            shapeVertex(&pv);
        }
        endShape();
    }
}

void ZvIndexedFaceSet::setUnpickablePolyPoints(const SbIntList& points, const int& anyPoint) {
    unpickablePoints.truncate(0);
    for (int i = 0; i < points.getLength(); ++i) unpickablePoints.append(points.get(i));
    unpickableIfAnyPoint = anyPoint != 0 ? 1 : 0;
}

// With 0, 1 and 2 listed, a face 0 1 5 has two listed corners: that excludes it in the any-point
// mode but not otherwise, where all three would have to be listed.
bool ZvIndexedFaceSet::isFaceUnpickable(int start, int length) const {
    if (unpickablePoints.getLength() == 0) return false;
    int listed = 0;
    for (int pos = start; pos < start + length; ++pos)
        if (unpickablePoints.find(coordIndices_[pos]) >= 0) ++listed;
    return unpickableIfAnyPoint ? listed > 0 : listed == length;
}

void ZvIndexedFaceSet::rayPickChildren(SoRayPickAction* action) {
    setUpIfNeeded();
    if (setUpState == 2 || numFaces == 0 || !shouldRayPickGeometry(action)) return;
    computeObjectSpaceRay(action);
    if (texCoords_ == nullptr) setUpTexGen(action);
    ZvFaceDetail faceDetail;
    SoPrimitiveVertex pv;
    for (size_t k = 0; k < faceStarts.size(); ++k) {
        const int start = faceStarts[k], length = faceLength(start);
        if (length < 3 || isFaceUnpickable(start, length)) continue;
        faceDetail.setFaceIndex(static_cast<int>(k));
        faceDetail.setPartIndex(static_cast<int>(k));
        beginShape(action, POLYGON, &faceDetail);
        for (int pos = start; pos < start + length; ++pos) {
            pv.setPoint(points_[coordIndices_[pos]]);
            // The material slot carries the position in coordIndex, not a material.
            // rayPickTriangle needs it because a point may occur at several positions with
            // different normals, colours and texture coordinates.
            pv.setMaterialIndex(pos);
            shapeVertex(&pv);
        }
        endShape();
    }
    ZvNode::rayPickChildren(action);
}

void ZvIndexedFaceSet::rayPickTriangle(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                                       const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3) {
    SbVec3f w;
    SoPickedPoint* pp = SoPrimitivePick::triangle(action, v1, v2, v3, w);
    if (pp == nullptr) return;
    const SoDetail* carried = v1->getDetail();
    if (carried == nullptr || !carried->isOfType(SoFaceDetail::getClassTypeId())) return;
    const int f = static_cast<const SoFaceDetail*>(carried)->getFaceIndex();
    if (f < 0 || f >= static_cast<int>(faceStarts.size())) return;
    const Arrays a = arrays();
    const int start = faceStarts[static_cast<size_t>(f)], length = faceLength(start);

    // The detail describes the whole face, not just the triangle that was hit. It is handed over
    // by setDetail at the end, so a return added in between would leak it.
    auto* detail = new ZvFaceDetail;
    detail->setFaceIndex(f);
    detail->setPartIndex(f);
    detail->setNumPoints(length);
    for (int k = 0; k < length; ++k) {
        const int pos = start + k;
        SoPointDetail point;
        point.setCoordinateIndex(a.coordIndex[pos]);
        point.setNormalIndex(normalBinding == PER_FACE     ? a.normalIndex[f]
                             : normalBinding == PER_VERTEX ? a.normalIndex[pos]
                                                           : 0);
        point.setMaterialIndex(colorBinding == PER_FACE     ? a.colorIndex[f]
                               : colorBinding == PER_VERTEX ? a.colorIndex[pos]
                                                            : 0);
        point.setTextureCoordIndex(a.texCoords != nullptr ? a.texCoordIndex[pos] : 0);
        detail->setPoint(k, &point);
    }

    // The pick vertices carry their coordIndex position as material index.
    const int p1 = v1->getMaterialIndex(), p2 = v2->getMaterialIndex(), p3 = v3->getMaterialIndex();
    // Per-vertex normals are blended with the corner weights, so a hit exactly on the first
    // corner, w = (1, 0, 0), gives the normal of that corner. Without a binding the normal is left
    // as the triangle test set it.
    if (normalBinding == PER_FACE)
        pp->setObjectNormal(a.normals[a.normalIndex[f]]);
    else if (normalBinding == PER_VERTEX)
        pp->setObjectNormal(a.normals[a.normalIndex[p1]] * w[0] +
                            a.normals[a.normalIndex[p2]] * w[1] +
                            a.normals[a.normalIndex[p3]] * w[2]);
    if (a.texCoords != nullptr) {
        const SbVec2f t = a.texCoords[a.texCoordIndex[p1]] * w[0] +
                          a.texCoords[a.texCoordIndex[p2]] * w[1] +
                          a.texCoords[a.texCoordIndex[p3]] * w[2];
        pp->setObjectTextureCoords(SbVec4f(t[0], t[1], 0.0f, 1.0f));
    } else {
        pp->setObjectTextureCoords(texGenCoords(pp->getObjectPoint()));
    }
    // The index set here is a face number or a coordIndex position; the index into the colours is
    // in the points of the detail. With weights 0.2, 0.5 and 0.3 the second corner is chosen.
    if (colorBinding == NONE) {
        pp->setMaterialIndex(0);
    } else if (colorBinding == PER_FACE) {
        pp->setMaterialIndex(f);
    } else {
        // The corner of the largest weight, the first of equals.
        int nearest = p3;
        if (w[0] >= w[1] && w[0] >= w[2])
            nearest = p1;
        else if (w[1] >= w[2])
            nearest = p2;
        pp->setMaterialIndex(nearest);
    }
    setDetail(pp, detail, action);
}

// ---- the locate highlight ----------------------------------------------------------

namespace {

struct FaceSetHighlight {
    ZvHighlightGraph common;
    SoCoordinate3* polyCoordinate = nullptr;
    SoIndexedLineSet* polyLineSet = nullptr;
};

// One graph serves all face sets. If a node is missing the result is null and the next call
// searches for the polygon nodes again, though fetch keeps its first answer and reports only once.
FaceSetHighlight* faceSetHighlight() {
    static FaceSetHighlight h;
    static bool ready = false;
    if (!ready) {
        ready = h.common.fetch("zvIFS", "LocHighPolyScale");
        h.polyCoordinate = static_cast<SoCoordinate3*>(
            ZvHighlightGraph::find("zvIFSLocHighPolyCoordinate", SoCoordinate3::getClassTypeId()));
        h.polyLineSet = static_cast<SoIndexedLineSet*>(
            ZvHighlightGraph::find("zvIFSLocHighPolyLineSet", SoIndexedLineSet::getClassTypeId()));
        ready = ready && h.polyCoordinate != nullptr && h.polyLineSet != nullptr;
        if (!ready) return nullptr;
    }
    return &h;
}

}  // namespace

// Configures the shared graph for one face and returns it; the next request, from whichever face
// set, overwrites it. Other kinds of detail give null.
SoSeparator* ZvIndexedFaceSet::getLocateHighlightSceneGraph(const SoDetail* detail) {
    if (detail == nullptr || !detail->isOfType(ZvFaceDetail::getClassTypeId())) return nullptr;
    FaceSetHighlight* h = faceSetHighlight();
    if (h == nullptr) return nullptr;
    const auto* face = static_cast<const ZvFaceDetail*>(detail);
    // The corners below are true object-space points, not unit-sized lines, so the lines need no
    // scaling.
    h->common.linesScale->scaleFactor.setValue(1.0f, 1.0f, 1.0f);

    // The points as `coord` holds them now; the detail may be older than a
    // change that shortened them, so its indices are checked here.
    const auto* coordNode =
        static_cast<const ZvCoordinate*>(realNodeOfType(coord, ZvCoordinate::getClassTypeId()));
    const int numPoints = coordNode != nullptr ? coordNode->point.getNum() : 0;
    const auto held = [&](int32_t index) { return index >= 0 && index < numPoints; };
    // An index no longer held gives the origin, so that corner k still fills point k; the edge
    // loop leaves out the lines to such corners.
    const auto pointAt = [&](int32_t index) {
        return held(index) ? coordNode->point[index] : SbVec3f(0.0f, 0.0f, 0.0f);
    };

    const int m = face->getNumPoints();
    std::vector<int32_t> corners(static_cast<size_t>(m));
    h->polyCoordinate->point.setNum(m);
    for (int k = 0; k < m; ++k) {
        corners[k] = face->getPoint(k)->getCoordinateIndex();
        h->polyCoordinate->point.set1Value(k, pointAt(corners[k]));
    }
    const int feature = face->getSnapFeature();
    SoPointDetail edgeStart, edgeEnd;
    const bool edgeSnapped =
        (feature == ZvFaceDetail::EDGE || feature == ZvFaceDetail::EDGE_MIDPOINT) &&
        face->getSnappedEdge(edgeStart, edgeEnd);
    const int32_t a = edgeStart.getCoordinateIndex(), b = edgeEnd.getCoordinateIndex();

    // One line per edge whose two points are still there; the snapped edge yellow.
    std::vector<int32_t> lineIndex, materials;
    for (int k = 0; k < m; ++k) {
        // The remainder closes the outline: with m = 4 the pairs are 0-1, 1-2, 2-3 and 3-0. With m
        // = 0 the loop is not entered, so nothing is divided by zero. k and j number the points of
        // polyCoordinate, not those of coord.
        const int j = (k + 1) % m;
        if (!held(corners[k]) || !held(corners[j])) continue;
        lineIndex.insert(lineIndex.end(), {k, j, -1});
        const bool snapped = edgeSnapped && ((corners[k] == a && corners[j] == b) ||
                                             (corners[k] == b && corners[j] == a));
        materials.push_back(snapped ? 0 : 1);
    }
    SoIndexedLineSet* lines = h->polyLineSet;
    // setValues overwrites but does not shorten, so setNum first removes the lines left by an
    // earlier face with more edges.
    lines->coordIndex.setNum(static_cast<int>(lineIndex.size()));
    if (!lineIndex.empty())
        lines->coordIndex.setValues(0, static_cast<int>(lineIndex.size()), lineIndex.data());
    lines->materialIndex.setNum(static_cast<int>(materials.size()));
    if (!materials.empty())
        lines->materialIndex.setValues(0, static_cast<int>(materials.size()), materials.data());

    SoPointDetail vertex;
    if (feature == ZvFaceDetail::VERTEX && face->getSnappedPoint(vertex) &&
        held(vertex.getCoordinateIndex())) {
        const SbVec3f p = pointAt(vertex.getCoordinateIndex());
        h->common.showPoint(&p);
    } else if (feature == ZvFaceDetail::EDGE_MIDPOINT && edgeSnapped && held(a) && held(b)) {
        // Uses the points as they are now, so the marker sits on the current middle: ends (0, 0,
        // 0) and (2, 0, 0) give (1, 0, 0).
        const SbVec3f mid = (pointAt(a) + pointAt(b)) * 0.5f;
        h->common.showPoint(&mid);
    } else if (feature <= ZvFaceDetail::EDGE_MIDPOINT) {
        h->common.showPoint(nullptr);
    }
    return h->common.graph;
}
