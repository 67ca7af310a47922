#include <scenecore/ZvGeometry.h>

SO_NODE_ABSTRACT_SOURCE(ZvGeometry, ZvNode)

void ZvGeometry::initClass() { SO_NODE_INIT_ABSTRACT_CLASS(ZvGeometry, ZvNode, "Geometry"); }

ZvGeometry::ZvGeometry() { SO_NODE_CONSTRUCTOR(ZvGeometry); }

ZvGeometry::~ZvGeometry() = default;

void ZvGeometry::callbackChildren(SoCallbackAction*) {}
void ZvGeometry::getBoundingBoxChildren(SoGetBoundingBoxAction*) {}
void ZvGeometry::rayPickChildren(SoRayPickAction*) {}
int ZvGeometry::getTangentPlane(const ZvPickedPoint&, int&, int&, int&, SbVec3f&, SbVec3f&,
                                SbVec3f&, SbVec3f&) {
    return FALSE;
}
int ZvGeometry::shouldGLRenderGeometry(SoGLRenderAction*) { return TRUE; }
void ZvGeometry::rayPickTriangle(SoRayPickAction*, const SoPrimitiveVertex*,
                                 const SoPrimitiveVertex*, const SoPrimitiveVertex*) {}
void ZvGeometry::rayPickLineSegment(SoRayPickAction*, const SoPrimitiveVertex*,
                                    const SoPrimitiveVertex*) {}
void ZvGeometry::rayPickPoint(SoRayPickAction*, const SoPrimitiveVertex*) {}
void ZvGeometry::GLRenderTriangle(SoGLRenderAction*, const SoPrimitiveVertex*,
                                  const SoPrimitiveVertex*, const SoPrimitiveVertex*) {}
void ZvGeometry::GLRenderLineSegment(SoGLRenderAction*, const SoPrimitiveVertex*,
                                     const SoPrimitiveVertex*) {}
void ZvGeometry::GLRenderPoint(SoGLRenderAction*, const SoPrimitiveVertex*) {}
int ZvGeometry::calcSnappedPoint(const ZvPickedPoint&, SbVec3f&) { return FALSE; }
SbVec3f ZvGeometry::getLocalSpaceInPlaneX(const SoDetail*, const SbVec3f&, const SbVec3f& n) {
    return n;
}
void ZvGeometry::setRenderFlags(int, int, const uint32_t*) {}
int ZvGeometry::sendMaterial(SoState*, int lit, int) { return lit; }
void ZvGeometry::beginShape(SoAction*, TriangleShape, SoFaceDetail*) {}
void ZvGeometry::shapeVertex(const SoPrimitiveVertex*) {}
void ZvGeometry::endShape() {}
void ZvGeometry::invokeTriangleCallbacks(SoAction*, const SoPrimitiveVertex*,
                                         const SoPrimitiveVertex*, const SoPrimitiveVertex*) {}
void ZvGeometry::invokeLineSegmentCallbacks(SoAction*, const SoPrimitiveVertex*,
                                            const SoPrimitiveVertex*) {}
void ZvGeometry::invokePointCallbacks(SoAction*, const SoPrimitiveVertex*) {}
int ZvGeometry::shouldRayPickGeometry(SoRayPickAction*) { return TRUE; }
void ZvGeometry::GLRenderBoundingBox(SoGLRenderAction*) {}
void ZvGeometry::rayPickBoundingBox(SoRayPickAction*) {}
void ZvGeometry::computeObjectSpaceRay(SoRayPickAction*) {}
void ZvGeometry::computeObjectSpaceRay(SoRayPickAction*, const SbMatrix&) {}
void ZvGeometry::setDetail(SoPickedPoint*, SoDetail*, SoAction*) {}
