/*
 * Draws, counts, bounds and picks the points of a coordinate node in list order, without an index
 * list; color i belongs to point i. setUp resolves both nodes and caches raw pointers, and the
 * passes that read them test isSetUp first. setUpState is 0 until checked, 1 when usable and 2
 * when there are too few colors; notify resets it. For picking, generatePrimitives attaches a
 * point detail, from which createPointDetail fills a new ZvPointDetail.
 */
#include <platformgl/Gl.h>

#include <scenecore/SoBoundingBoxCache.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoState.h>
#include <scenecore/ZvColor.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvCountAction.h>
#include <scenecore/ZvHiddenLinePassElement.h>
#include <scenecore/ZvPointDetail.h>
#include <scenecore/ZvPointSet.h>

SO_NODE_SOURCE(ZvPointSet, ZvVertexShape);

void ZvPointSet::initClass() { SO_NODE_INIT_CLASS(ZvPointSet, ZvVertexShape, "PointSet"); }

ZvPointSet::ZvPointSet() { SO_NODE_CONSTRUCTOR(ZvPointSet); }

ZvPointSet::~ZvPointSet() { delete errorMessage; }

void ZvPointSet::notify(SoNotList* list) {
    // Needed because points and packedColors aim into data of the coordinate and color nodes,
    // which a change can move.
    setUpState = 0;
    ZvVertexShape::notify(list);
}

SbBool ZvPointSet::isValid(SoNodeList& badNodes, SbStringList& messages) {
    if (setUpState == 1) return TRUE;
    setUpState = 0;
    setUp();
    SbBool ok = TRUE;
    if (setUpState == 2) ok = handOverMessage(errorMessage, badNodes, messages);
    const SbBool shapeOk = ZvVertexShape::isValid(badNodes, messages);
    return ok && shapeOk;
}

void ZvPointSet::setUp() {
    points = nullptr;
    packedColors = nullptr;
    numPoints = numColors = 0;
    // A missing coordinate node is not an error here: numPoints stays 0, and without a color node
    // to fail the check the state becomes 1.
    if (auto* coordNode =
            static_cast<ZvCoordinate*>(realNodeOfType(coord, ZvCoordinate::getClassTypeId()))) {
        points = coordNode->point.getValues(0);
        numPoints = coordNode->point.getNum();
    }
    if (auto* colorNode = static_cast<ZvColor*>(realNodeOfType(color, ZvColor::getClassTypeId()))) {
        packedColors = colorNode->getPackedColors();
        numColors = colorNode->color.getNum();
        // Each point reads its own color, so 3 colors for 4 points fail, while 5 colors for 4
        // points pass and the last goes unused.
        if (numColors < numPoints) {
            setUpState = 2;
            delete errorMessage;
            errorMessage = new SbString("fewer colors than points");
            return;
        }
    }
    setUpState = 1;
}

void ZvPointSet::GLRenderChildren(SoGLRenderAction* action) {
    if (!isSetUp() || numPoints == 0 || !shouldGLRenderGeometry(action)) return;
    SoState* state = action->getState();
    if (ZvHiddenLinePassElement::get(state) == 1) return;
    state->push();
    const int colorMaterial = beginUnlitDraw(state, packedColors != nullptr);
    gl::Begin(GL_POINTS);
    for (int i = 0; i < numPoints; ++i) {
        // The color goes first, because GL attaches the current color to a vertex when the vertex
        // is issued.
        if (colorMaterial) gl::Color4ubv(reinterpret_cast<const GLubyte*>(&packedColors[i]));
        gl::Vertex3fv(points[i].getValue());
    }
    gl::End();
    endUnlitDraw(state, colorMaterial);
    if (numPoints > 500)
        SoGLCacheContextElement::shouldAutoCache(state, SoGLCacheContextElement::DONT_AUTO_CACHE);
    state->pop();
    ZvVertexShape::GLRenderChildren(action);
}

void ZvPointSet::getBoundingBoxChildren(SoGetBoundingBoxAction* action) {
    ZvVertexShape::getBoundingBoxChildren(action);
    SoBoundingBoxCache::setHasLinesOrPoints(action->getState());
}

void ZvPointSet::countChildren(ZvCountAction* action) {
    if (!isSetUp()) return;
    action->addPoints(numPoints);
    ZvVertexShape::countChildren(action);
}

void ZvPointSet::computeBBox(SoAction*, SbBox3f& box, SbVec3f& center) {
    // Leaves box and center as they came when there is nothing to measure, and keeps the division
    // below from dividing by zero.
    if (!isSetUp() || numPoints == 0) return;
    box.makeEmpty();
    SbVec3f sum(0, 0, 0);
    for (int i = 0; i < numPoints; ++i) {
        box.extendBy(points[i]);
        sum += points[i];
    }
    // The mean of the points, not the middle of the box: x values 0, 0 and 3 give 1, while the box
    // middle is 1.5.
    center = sum / static_cast<float>(numPoints);
}

void ZvPointSet::generatePrimitives(SoAction* action) {
    if (!isSetUp()) return;
    SoPrimitiveVertex pv;
    SoPointDetail detail;
    pv.setNormal(SbVec3f(0, 0, 0.1f));
    pv.setTextureCoords(SbVec4f(0, 0, 0, 0.1f));
    pv.setMaterialIndex(0);
    pv.setDetail(&detail);
    for (int i = 0; i < numPoints; ++i) {
        // Without colors the vertex keeps the material index 0 set above, as there is no color
        // list for i to refer to.
        if (packedColors != nullptr) {
            pv.setMaterialIndex(i);
            detail.setMaterialIndex(i);
        }
        pv.setPoint(points[i]);
        detail.setCoordinateIndex(i);
        invokePointCallbacks(action, &pv);
    }
}

SoDetail* ZvPointSet::createPointDetail(SoRayPickAction*, const SoPrimitiveVertex* v,
                                        SoPickedPoint*) {
    auto* detail = new ZvPointDetail;
    const SoDetail* carried = v->getDetail();
    // A vertex without a point detail still yields a new detail, which keeps its defaults.
    if (carried != nullptr && carried->isOfType(SoPointDetail::getClassTypeId())) {
        const auto* point = static_cast<const SoPointDetail*>(carried);
        detail->setCoordinateIndex(point->getCoordinateIndex());
        detail->setMaterialIndex(point->getMaterialIndex());
        detail->setNormalIndex(point->getNormalIndex());
        detail->setTextureCoordIndex(point->getTextureCoordIndex());
    }
    return detail;
}
