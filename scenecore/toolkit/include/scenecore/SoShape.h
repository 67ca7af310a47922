#pragma once
// Abstract base of every node that draws geometry. A shape supplies its
// bounding box and a stream of primitives (triangles through strips, fans,
// lists and polygons; segments; points); from these the base answers the
// bounding-box action, draws through a general OpenGL path, picks, feeds
// the callback action, and stands in a box under the bounding-box
// complexity and pick styles. Non-convex polygons are split by the GLU
// tessellator.

#include <scenecore/SbBox3f.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbVec2s.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SoSubNode.h>

class SoDetail;
class SoFaceDetail;
class SoPickedPoint;
class SoPrimitiveVertex;
class SoState;

class SoShape : public SoNode {
    SO_NODE_ABSTRACT_HEADER(SoShape)

public:
    // What beginShape opens; other values open a shape whose vertices are ignored.
    enum TriangleShape : int { TRIANGLE_STRIP = 0, TRIANGLE_FAN = 1, TRIANGLES = 2, POLYGON = 3 };

    static void initClass();

    // A shape never changes the traversal state.
    bool affectsState() const override { return false; }
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void rayPick(SoRayPickAction* action) override;

    // The pixels an object-space box covers on the screen, clamped to 16 bits.
    static void getScreenSize(SoState* state, const SbBox3f& boundingBox, SbVec2s& rectSize);

protected:
    SoShape();
    ~SoShape() override;

    virtual void computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) = 0;
    virtual void generatePrimitives(SoAction* action) = 0;
    // FALSE when invisible, put off for transparency, or drawn as its box.
    virtual SbBool shouldGLRender(SoGLRenderAction* action);
    // Details of a hit; null records none. The picked point takes ownership.
    virtual SoDetail* createTriangleDetail(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                                           const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3,
                                           SoPickedPoint* pp);
    virtual SoDetail* createLineSegmentDetail(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                                              const SoPrimitiveVertex* v2, SoPickedPoint* pp);
    virtual SoDetail* createPointDetail(SoRayPickAction* action, const SoPrimitiveVertex* v,
                                        SoPickedPoint* pp);

    // By the pick style: FALSE when unpickable or picked as its box.
    SbBool shouldRayPick(SoRayPickAction* action);
    // The ray in object space, or in the space `matrix` maps into it.
    void computeObjectSpaceRay(SoRayPickAction* action);
    void computeObjectSpaceRay(SoRayPickAction* action, const SbMatrix& matrix);

    // Solid, counter-clockwise faces while filled; the pair pushes and pops.
    void beginSolidShape(SoGLRenderAction* action);
    void endSolidShape(SoGLRenderAction* action);

    // The primitive protocol. Vertices are copied; with a face detail every
    // triangle's vertices carry it, its points being the triangle's corners.
    void beginShape(SoAction* action, TriangleShape shapeType, SoFaceDetail* faceDetail = nullptr);
    void shapeVertex(const SoPrimitiveVertex* v);
    void endShape();

    // One primitive to the action: picked, drawn, or given to the callbacks.
    void invokeTriangleCallbacks(SoAction* action, const SoPrimitiveVertex* v1,
                                 const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3);
    void invokeLineSegmentCallbacks(SoAction* action, const SoPrimitiveVertex* v1,
                                    const SoPrimitiveVertex* v2);
    void invokePointCallbacks(SoAction* action, const SoPrimitiveVertex* v);

    // Draws the shape's box (nothing for an empty one).
    void GLRenderBoundingBox(SoGLRenderAction* action);

private:
    template <class>
    friend struct SoPrimitiveDispatch;
    void GLRenderTriangle(SoGLRenderAction* action, const SoPrimitiveVertex* v1,
                          const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3);
    void GLRenderLineSegment(SoGLRenderAction* action, const SoPrimitiveVertex* v1,
                             const SoPrimitiveVertex* v2);
    void GLRenderPoint(SoGLRenderAction* action, const SoPrimitiveVertex* v);
    void rayPickTriangle(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                         const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3);
    void rayPickLineSegment(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                            const SoPrimitiveVertex* v2);
    void rayPickPoint(SoRayPickAction* action, const SoPrimitiveVertex* v);
    void rayPickBoundingBox(SoRayPickAction* action);
};
