/*
 * Tests one generated primitive against the pick ray and fills the picked point with values taken
 * or interpolated from its vertices. The functions share one order, intersect, addIntersection,
 * then attributes, so nothing is computed for a hit the action does not keep.
 */
#include "SoPrimitivePick.h"

#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoRayPickAction.h>

namespace SoPrimitivePick {

SoPickedPoint* triangle(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                        const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3, SbVec3f& w) {
    SbVec3f point;
    SbBool front;
    if (!action->intersect(v1->getPoint(), v2->getPoint(), v3->getPoint(), point, w, front))
        return nullptr;
    SoPickedPoint* pp = action->addIntersection(point);
    if (pp == nullptr) return nullptr;
    // A weighted sum of unit normals is usually shorter than 1, hence the normalizing: half of (1,
    // 0, 0) plus half of (0, 1, 0) has length 0.71.
    SbVec3f normal = v1->getNormal() * w[0] + v2->getNormal() * w[1] + v3->getNormal() * w[2];
    normal.normalize();
    pp->setObjectNormal(normal);
    pp->setObjectTextureCoords(v1->getTextureCoords() * w[0] + v2->getTextureCoords() * w[1] +
                               v3->getTextureCoords() * w[2]);
    return pp;
}

SoPickedPoint* lineSegment(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                           const SoPrimitiveVertex* v2) {
    SbVec3f point;
    if (!action->intersect(v1->getPoint(), v2->getPoint(), point)) return nullptr;
    SoPickedPoint* pp = action->addIntersection(point);
    if (pp == nullptr) return nullptr;
    // The fraction f runs from 0 at v1 to 1 at v2. A hit 1 unit along a segment of length 4 gives
    // 0.25: v1 counts for three quarters and lends its material. At exactly 0.5 the material is
    // v2's.
    const float length = (v2->getPoint() - v1->getPoint()).length();
    // A zero-length segment is its first end.
    const float f = length > 0.0f ? (point - v1->getPoint()).length() / length : 0.0f;
    SbVec3f normal = v1->getNormal() * (1.0f - f) + v2->getNormal() * f;
    normal.normalize();
    pp->setObjectNormal(normal);
    pp->setObjectTextureCoords(v1->getTextureCoords() * (1.0f - f) + v2->getTextureCoords() * f);
    pp->setMaterialIndex(f >= 0.5f ? v2->getMaterialIndex() : v1->getMaterialIndex());
    return pp;
}

SoPickedPoint* point(SoRayPickAction* action, const SoPrimitiveVertex* v) {
    if (!action->intersect(v->getPoint())) return nullptr;
    SoPickedPoint* pp = action->addIntersection(v->getPoint());
    if (pp == nullptr) return nullptr;
    // Passed on without normalizing, so a point set that has no normals hands over its zero vector
    // unchanged.
    pp->setObjectNormal(v->getNormal());
    pp->setObjectTextureCoords(v->getTextureCoords());
    pp->setMaterialIndex(v->getMaterialIndex());
    return pp;
}

}  // namespace SoPrimitivePick
