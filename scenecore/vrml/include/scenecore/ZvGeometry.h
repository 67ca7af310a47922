#pragma once
// Base of every VRML97 geometry node. Decides per traversal whether the
// geometry, its bounding box or nothing is drawn or picked; turns the strips,
// fans, triangles and polygons that a subclass generates into triangles
// (tessellating non-convex polygons) and hands each to the running action:
// ray picking, per-primitive drawing or the callback action's callbacks. It
// also gives the editor a tangent frame at a picked point and reads the
// built-in scene of the locate-highlight graphs that subclasses configure.
// Shapes call it; one geometry at a time generates primitives.

#include <cstdint>

#include <scenecore/SbBox3f.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/ZvNode.h>

class SoCallbackAction;
class SbString;
class SbStringList;
class SoDetail;
class SoFaceDetail;
class SoGetBoundingBoxAction;
class SoNodeList;
class SoGLRenderAction;
class SoPickedPoint;
class SoPrimitiveVertex;
class SoRayPickAction;
class SoSeparator;
class SoState;
class ZvPickedPoint;
class ZvSFNode;

class ZvGeometry : public ZvNode {
    SO_NODE_ABSTRACT_HEADER(ZvGeometry);

public:
    enum TriangleShape : int { TRIANGLE_STRIP = 0, TRIANGLE_FAN = 1, TRIANGLES = 2, POLYGON = 3 };

    static void initClass();

    bool affectsState() const override { return false; }
    void callbackChildren(SoCallbackAction* action) override;
    void getBoundingBoxChildren(SoGetBoundingBoxAction* action) override;
    void rayPickChildren(SoRayPickAction* action) override;

    // The frame at the picked point: point, normal and two in-plane axes,
    // snapped to a feature when `snap` is set; answers whether it snapped.
    virtual int getTangentPlane(const ZvPickedPoint& picked, int& snap, int& pointOnly,
                                int& turnOnEdge, SbVec3f& point, SbVec3f& normal, SbVec3f& xAxis,
                                SbVec3f& zAxis);
    virtual SoSeparator* getLocateHighlightSceneGraph(const SoDetail* detail) { return nullptr; }
    virtual int canLocateHighlightSelf() { return FALSE; }
    virtual int locateHighlightSelf(const SoDetail* detail) { return FALSE; }
    // Sets both: an empty box and the origin when there is nothing.
    virtual void computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) = 0;
    virtual void generatePrimitives(SoAction* action) = 0;
    // FALSE (after drawing the box) when the complexity type asks for boxes.
    virtual int shouldGLRenderGeometry(SoGLRenderAction* action);
    virtual SoDetail* createTriangleDetail(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                                           const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3,
                                           SoPickedPoint* pp) {
        return nullptr;
    }
    virtual SoDetail* createLineSegmentDetail(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                                              const SoPrimitiveVertex* v2, SoPickedPoint* pp) {
        return nullptr;
    }
    virtual SoDetail* createPointDetail(SoRayPickAction* action, const SoPrimitiveVertex* v,
                                        SoPickedPoint* pp) {
        return nullptr;
    }
    virtual void rayPickTriangle(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                                 const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3);
    virtual void rayPickLineSegment(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                                    const SoPrimitiveVertex* v2);
    virtual void rayPickPoint(SoRayPickAction* action, const SoPrimitiveVertex* v);
    virtual void GLRenderTriangle(SoGLRenderAction* action, const SoPrimitiveVertex* v1,
                                  const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3);
    virtual void GLRenderLineSegment(SoGLRenderAction* action, const SoPrimitiveVertex* v1,
                                     const SoPrimitiveVertex* v2);
    virtual void GLRenderPoint(SoGLRenderAction* action, const SoPrimitiveVertex* v);
    // The picked world point unsnapped, FALSE, unless a subclass snaps.
    virtual int calcSnappedPoint(const ZvPickedPoint& picked, SbVec3f& snapped);
    virtual SbVec3f getLocalSpaceNormal(const SoDetail* detail, const SbVec3f& objectPoint,
                                        const SbVec3f& objectNormal) {
        return objectNormal;
    }
    // A reference axis turned into the tangent plane of `localNormal`.
    virtual SbVec3f getLocalSpaceInPlaneX(const SoDetail* detail, const SbVec3f& objectPoint,
                                          const SbVec3f& localNormal);
    virtual int isDetailAnEdge(const SoDetail* detail) { return FALSE; }

    // Reads the built-in scene of every class's locate-highlight graph, once.
    static void readHighlightGeometries();

    // What per-primitive drawing sends with each vertex; `colors` are
    // `numColors` packed colours indexed by material index (null: none; an
    // index past them sends no colour). Kept until the next call.
    static void setRenderFlags(int sendTexCoords, int sendNormals, const uint32_t* colors,
                               int numColors);

    // Sends the current material before a geometry draws (lit requested and
    // the unlit colour's kind: 2 faces, 8 lines and points); answers whether
    // the geometry is drawn lit.
    static int sendMaterial(SoState* state, int lit, int kind);
    // Whether the current material draws lit when `lit` is requested.
    static int isDrawnLit(SoState* state, int lit);

protected:
    ZvGeometry();
    ~ZvGeometry() override;

    // The primitive protocol: open a group, send its vertices, close it.
    void beginShape(SoAction* action, TriangleShape shapeType, SoFaceDetail* detail = nullptr);
    void shapeVertex(const SoPrimitiveVertex* v);
    void endShape();
    void invokeTriangleCallbacks(SoAction* action, const SoPrimitiveVertex* v1,
                                 const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3);
    void invokeLineSegmentCallbacks(SoAction* action, const SoPrimitiveVertex* v1,
                                    const SoPrimitiveVertex* v2);
    void invokePointCallbacks(SoAction* action, const SoPrimitiveVertex* v);

    // For shapes with parts that may be off: an open one (`closed` FALSE)
    // gets two-sided, unculled shape hints unless they are overridden, then
    // the material is sent for faces. Answers whether it is drawn lit.
    static int sendRoundMaterial(SoState* state, int closed);
    // Puts this node and `message` (taken over; null afterwards) on the
    // lists of an invalid graph; answers FALSE.
    SbBool handOverMessage(SbString*& message, SoNodeList& badNodes, SbStringList& messages);
    // An event into `eventIn` (the notification's last field) sets `field`.
    // In place of a two-way field connection, which a written world would
    // show as fields and names of its own.
    static void forwardEventIn(SoNotList* list, SoField* eventIn, SoField* field);
    // The field's real node when it is of `type`, else null.
    static SoNode* realNodeOfType(const ZvSFNode& field, const SoType& type);
    // One packed colour (red in the lowest byte): glColor3ubv when opaque,
    // else glColor4ubv with alpha (1 - transparency).
    static void sendPackedColor(uint32_t packed, float transparency);
    // FALSE for UNPICKABLE, and for BOUNDING_BOX after picking the box.
    int shouldRayPickGeometry(SoRayPickAction* action);
    void GLRenderBoundingBox(SoGLRenderAction* action);
    void rayPickBoundingBox(SoRayPickAction* action);
    void computeObjectSpaceRay(SoRayPickAction* action);
    void computeObjectSpaceRay(SoRayPickAction* action, const SbMatrix& matrix);
    // Attaches the detail to the picked point for the node at the path's tail.
    void setDetail(SoPickedPoint* pp, SoDetail* detail, SoAction* action);
};
