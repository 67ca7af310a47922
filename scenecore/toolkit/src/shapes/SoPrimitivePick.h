#pragma once
// Ray picking of single generated primitives, shared by the toolkit's
// shapes and the VRML97 geometry: each records the hit with its object
// normal and texture coordinates (and, for segments and points, material
// index); the caller adds what differs, such as its detail.

#include <scenecore/SbVec3f.h>

class SoPickedPoint;
class SoPrimitiveVertex;
class SoRayPickAction;

namespace SoPrimitivePick {

// Null when the ray misses or a nearer hit is kept; `weights` are the
// barycentric weights of the three corners at the hit.
SoPickedPoint* triangle(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                        const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3, SbVec3f& weights);
// The material index is the nearer end's.
SoPickedPoint* lineSegment(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                           const SoPrimitiveVertex* v2);
SoPickedPoint* point(SoRayPickAction* action, const SoPrimitiveVertex* v);

}  // namespace SoPrimitivePick
