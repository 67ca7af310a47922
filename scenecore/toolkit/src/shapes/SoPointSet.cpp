/*
 * Draws, bounds and generates (for picking and callbacks) a run of single points taken from
 * consecutive coordinates. GLRender and generatePrimitives follow one path: push the state, let
 * the vertex property write into it, derive from that state which data the points need, check it,
 * walk the run from startIndex, and pop. Both thin the run by the same rule, so under equal
 * complexity the points picked are the points drawn, while the bounding box covers the full run.
 * Values sent per point use the coordinate's own index, not the position within the run.
 */
#include <algorithm>

#include <platformgl/Gl.h>

#include <scenecore/SoBoundingBoxCache.h>
#include <scenecore/SoCoordinateElement.h>
#include <scenecore/SoGLCoordinateElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGLTextureEnabledElement.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoLazyElement.h>
#include <scenecore/SoMaterialBindingElement.h>
#include <scenecore/SoMaterialBundle.h>
#include <scenecore/SoNormalBindingElement.h>
#include <scenecore/SoNormalBundle.h>
#include <scenecore/SoNormalElement.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoPointDetail.h>
#include <scenecore/SoPointSet.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoState.h>
#include <scenecore/SoTextureCoordinateBundle.h>
#include <scenecore/SoTextureCoordinateElement.h>
#include <scenecore/SoVertexProperty.h>

#include "SoPrimitiveSupport.h"

SO_NODE_SOURCE(SoPointSet, SoNonIndexedShape)

namespace {
// Which points a low complexity keeps: about one in ten at 0, all from 0.5
// on, the first always. Sums in single precision, as the counts rely on.
class Thinning {
public:
    // The step is the share of points to drop: 0.9 at complexity 0, 0.45 at 0.25, and 0 from 0.5
    // on, where the min keeps it from turning negative.
    explicit Thinning(SoState* state)
        : step((0.5f - std::min(soprim::complexity(state), 0.5f)) * 1.8f) {}
    // The share grows by step per point, and reaching 1 drops a point and takes 1 off. With step
    // 0.45 it runs 0, 0.45, 0.9 (kept), 1.35 (dropped), 0.8 (kept), 1.25 (dropped). Call it once
    // per point, in order, or the pattern shifts.
    bool keepNext() {
        bool keep = share < 1.0f;
        if (!keep) share -= 1.0f;
        share += step;
        return keep;
    }

private:
    float step;
    float share = 0.0f;
};
}  // namespace

void SoPointSet::initClass() { SO_NODE_INIT_CLASS(SoPointSet, SoNonIndexedShape, "PointSet"); }

SoPointSet::SoPointSet() {
    SO_NODE_CONSTRUCTOR(SoPointSet);
    // The default -1 means all coordinates from startIndex on; countPoints resolves it.
    SO_NODE_ADD_FIELD(numPoints, (-1));
    SO_NODE_IS_BUILT_IN();
}

SoPointSet::~SoPointSet() = default;

// A point has no parts or faces, so a binding other than OVERALL, per part and per face included,
// means one material per point.
SbBool SoPointSet::areMaterialsPerPoint(SoAction* action) {
    return SoMaterialBindingElement::get(action->getState()) != SoMaterialBindingElement::OVERALL;
}

// Looks at the binding alone; a caller must also see that the state holds normals before reading
// one by index.
SbBool SoPointSet::areNormalsPerPoint(SoAction* action) {
    return SoNormalBindingElement::get(action->getState()) != SoNormalBindingElement::OVERALL;
}

// Subtracts in 64 bits, so an extreme startIndex cannot overflow. With 10 coordinates and a count
// of -1, startIndex 4 gives 6 and startIndex 12 gives -2, which checkData turns down. An explicit
// count is returned as it is.
int64_t SoPointSet::countPoints(int32_t numCoords) const {
    int32_t n = numPoints.getValue();
    return n == -1 ? int64_t(numCoords) - startIndex.getValue() : n;
}

SbBool SoPointSet::checkData(const DataNeeds& needs) {
    // Tested on the raw field first: countPoints would pass such a count through, and it would be
    // reported as a bad start index.
    if (numPoints.getValue() < -1) {
        postCheckWarning(negativeCountText());
        return FALSE;
    }
    int64_t n = countPoints(needs.numCoords);
    // All the rest from past the last coordinate is out of range too.
    if (n < 0) {
        postCheckWarning(outOfRangeText("coordinate", startIndex.getValue()));
        return FALSE;
    }
    return checkRun(needs, n, 0, 0);
}

// Reads the state, so it has to run after the vertex property has acted. Beyond coordinates, a
// kind of value is demanded only if points will look it up: absent normals or texture coordinates
// ask for nothing, nor does a texture coordinate function, which computes its values.
SoVertexShape::DataNeeds SoPointSet::pointNeeds(SoState* state, SbBool texCoordsNeeded) const {
    SoAction* action = state->getAction();
    DataNeeds needs = coordNeeds(SoCoordinateElement::getInstance(state)->getNum());
    // Values per point are numbered like the coordinates.
    if (areMaterialsPerPoint(action) && colorsInState(action)) {
        needs.materialBinding = SoMaterialBindingElement::PER_VERTEX;
        needs.numColors = SoLazyElement::getInstance(state)->getNumDiffuse();
    }
    const SoNormalElement* normals = SoNormalElement::getInstance(state);
    if (normals->getNum() > 0 && areNormalsPerPoint(action)) {
        needs.normalBinding = SoNormalBindingElement::PER_VERTEX;
        needs.numNormals = normals->getNum();
    }
    const SoTextureCoordinateElement* tex = SoTextureCoordinateElement::getInstance(state);
    if (texCoordsNeeded && tex->getType() != SoTextureCoordinateElement::FUNCTION &&
        tex->getNum() > 0) {
        needs.texCoordBinding = SoTextureCoordinateBindingElement::PER_VERTEX;
        needs.numTexCoords = tex->getNum();
    }
    return needs;
}

// The empty box and zero center remain the answer when the check fails. Only coordinates are
// demanded, so too few colors or normals do not cost the shape its box.
void SoPointSet::computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) {
    box.makeEmpty();
    center.setValue(0, 0, 0);
    int32_t numCoords = getCoords(action->getState()).num;
    if (checkData(coordNeeds(numCoords)))
        computeCoordBBox(action, static_cast<int>(countPoints(numCoords)), box, center);
}

void SoPointSet::getBoundingBox(SoGetBoundingBoxAction* action) {
    SoShape::getBoundingBox(action);
    // A point can be picked from slightly outside its box, within the pick radius; the flag lets
    // tests against a cached box allow for that.
    SoBoundingBoxCache::setHasLinesOrPoints(action->getState());
}

// ---- drawing --------------------------------------------------------------------------

void SoPointSet::GLRender(SoGLRenderAction* action) {
    if (!shouldGLRender(action)) return;
    SoState* state = action->getState();
    state->push();
    if (SoVertexProperty* vp = getVertexProperty()) vp->doAction(action);
    DataNeeds needs = pointNeeds(state, SoGLTextureEnabledElement::get(state));
    const SoCoordinateElement* coords = SoCoordinateElement::getInstance(state);
    // A failed check and an empty run both become 0 and leave through the same pop.
    int n = checkData(needs) ? static_cast<int>(countPoints(coords->getNum())) : 0;
    if (n <= 0) {
        state->pop();
        return;
    }
    // Coordinates of the render action's state have the OpenGL form.
    const auto* glCoords = static_cast<const SoGLCoordinateElement*>(coords);
    int start = startIndex.getValue();
    SbBool materialsPerPoint = areMaterialsPerPoint(action);
    SbBool normalsPerPoint = areNormalsPerPoint(action);
    // Without normals there is nothing to light, so the points show their plain color. This must
    // precede the material bundle, whose isColorOnly answer depends on the light model; the pop
    // undoes it.
    if (SoNormalElement::getInstance(state)->getNum() <= 0) {
        SoLazyElement::setLightModel(state, SoLazyElement::BASE_COLOR);
        normalsPerPoint = FALSE;
    }
    {
        // The bundles get a block of their own so that they are destroyed before the state they
        // work on is popped.
        SoMaterialBundle materials(action);
        SoNormalBundle normals(action, TRUE);
        SoTextureCoordinateBundle texCoords(action, TRUE, TRUE);
        materials.sendFirst();
        if (materials.isColorOnly()) {
            normalsPerPoint = FALSE;
        } else if (!normalsPerPoint && SoNormalElement::getInstance(state)->getNum() > 0) {
            // One normal for all: the first.
            normals.send(0);
        }
        Thinning thinning(state);
        gl::Begin(GL_POINTS);
        for (int e = start; e < start + n; ++e) {
            if (!thinning.keepNext()) continue;
            if (materialsPerPoint) materials.send(e, TRUE);
            if (normalsPerPoint) normals.send(e);
            if (texCoords.needCoordinates()) texCoords.send(e);
            // The coordinate goes last, because OpenGL gives a vertex the color, normal and
            // texture coordinates current at that moment.
            glCoords->send(e);
        }
        gl::End();
    }
    state->pop();
}

// ---- primitives -----------------------------------------------------------------------

void SoPointSet::generatePrimitives(SoAction* action) {
    // One vertex and one detail serve the whole run: common values are set before the loop, the
    // rest are overwritten per point. A callback that wants to keep a point must copy it before
    // returning.
    SoState* state = action->getState();
    SbBool picking = action->isOfType(SoRayPickAction::getClassTypeId());
    state->push();
    if (SoVertexProperty* vp = getVertexProperty()) vp->doAction(action);
    // Texture coordinates are checked here even with texturing off, because generated vertices
    // carry them.
    if (!checkData(pointNeeds(state, TRUE))) {
        state->pop();
        return;
    }
    const SoCoordinateElement* coords = SoCoordinateElement::getInstance(state);
    const SoNormalElement* normals = SoNormalElement::getInstance(state);
    int start = startIndex.getValue();
    int n = static_cast<int>(countPoints(coords->getNum()));
    SbBool materialsPerPoint = areMaterialsPerPoint(action);
    SbBool normalsPerPoint = areNormalsPerPoint(action) && normals->getNum() > 0;
    SoPrimitiveVertex pv;
    SoPointDetail detail;
    prepareVertices(&pv, 1, &detail, picking);
    {
        SoTextureCoordinateBundle texCoords(action, FALSE, !picking);
        pv.setMaterialIndex(start);
        detail.setMaterialIndex(start);
        // The first normal serves all points; if there is none, a zero vector is set instead of
        // reading from an empty set.
        if (!normalsPerPoint) {
            pv.setNormal(normals->getNum() > 0 ? normals->get(0) : SbVec3f(0, 0, 0));
            detail.setNormalIndex(0);
        }
        Thinning thinning(state);
        for (int e = start; e < start + n; ++e) {
            if (!thinning.keepNext()) continue;
            pv.setPoint(coords->get3(e));
            detail.setCoordinateIndex(e);
            if (normalsPerPoint) {
                pv.setNormal(normals->get(e));
                detail.setNormalIndex(e);
            }
            if (materialsPerPoint) {
                pv.setMaterialIndex(e);
                detail.setMaterialIndex(e);
            }
            setVertexTexCoords(pv, texCoords, picking, e);
            // A function computes coordinates instead of looking them up, so there is no index to
            // report and 0 is given.
            detail.setTextureCoordIndex(texCoords.isFunction() ? 0 : e);
            invokePointCallbacks(action, &pv);
        }
    }
    state->pop();
}

SoDetail* SoPointSet::createPointDetail(SoRayPickAction* action, const SoPrimitiveVertex* v,
                                        SoPickedPoint* pp) {
    return copyPickDetail(action, v, SoPointDetail::getClassTypeId(), pp);
}
