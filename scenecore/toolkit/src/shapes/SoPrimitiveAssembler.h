#pragma once
// Turns the primitive groups a shape generates (triangle strips, fans,
// triangle lists and polygons) into single triangles, splitting non-convex
// polygons with the GLU tessellator. The toolkit's shapes and the VRML97
// geometry share it. One shape generates at a time; the tessellator's own
// groups nest one level inside a polygon and keep its face detail.

class SoAction;
class SoFaceDetail;
class SoPrimitiveVertex;

namespace SoPrimitiveAssembler {

// The group kinds, numbered as both shape bases number them.
enum Shape : int { TRIANGLE_STRIP = 0, TRIANGLE_FAN = 1, TRIANGLES = 2, POLYGON = 3 };

// Receives each triangle for the owner that opened the outermost group.
using TriangleSink = void (*)(void* owner, SoAction* action, const SoPrimitiveVertex* v1,
                              const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3);
// Receives the tessellator's error codes; null ignores them.
using ErrorSink = void (*)(unsigned int error);

// Vertices are copied. With a face detail every triangle's vertices carry
// it, its three points being the triangle's corners. A POLYGON is a fan
// under CONVEX shape hints and is collected and split otherwise; a kind
// outside 0..3 takes no vertices.
void begin(void* owner, TriangleSink sink, ErrorSink errors, SoAction* action, int shape,
           SoFaceDetail* faceDetail);
void vertex(const SoPrimitiveVertex* v);
void end();

}  // namespace SoPrimitiveAssembler
