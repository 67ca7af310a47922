/*
 * Sets up scenes whose view, state and geometry are chosen in code, then gathers what a traversal
 * yields. TestCamera puts a view into the action's state, StateNode changes that state for the
 * nodes traversed after it, and TestShape runs a generator function whenever an action asks for
 * its primitives. PrimitiveCollector applies a callback action to such a graph and keeps the
 * triangles and segments it is handed. The node types must be registered before nodes of them are
 * used, which ShapeTest does once the render tests' own set-up has run.
 */
#pragma once
// Nodes for the picking, event and shape tests. A camera standing in for
// the real ones (it sets the view volume, the viewing and projection
// matrices the way cameras do, and turns a pick point into a ray), a node
// that runs a function on the state for every action (pick style,
// material binding, complexity ...), a shape made of line segments, and a
// collector of the primitives the callback action receives.

#include "RenderTestSupport.h"

#include <scenecore/SbRotation.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoGLModelMatrixElement.h>
#include <scenecore/SoGLProjectionMatrixElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGLViewingMatrixElement.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoProjectionMatrixElement.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoShape.h>
#include <scenecore/SoState.h>
#include <scenecore/SoViewVolumeElement.h>
#include <scenecore/SoViewingMatrixElement.h>
#include <scenecore/SoViewportRegionElement.h>

#include <functional>
#include <vector>

// Looks along -z from `position` (no rotation), adjusting to the viewport.
class TestCamera : public SoNode {
public:
    static void initClass() {
        // Suite set-up runs once for each fixture class, so a later call must find the type
        // registered and leave at once.
        if (!classTypeId.isBad()) return;
        classTypeId = createNodeType(SoNode::getClassTypeId(), "TestCamera", nullptr);
        // computeView reads the viewport region and doAction sets the other three, so each action
        // in the loop needs all four in its state.
        for (auto [type, stack] : {std::pair{SoViewVolumeElement::getClassTypeId(),
                                             SoViewVolumeElement::getClassStackIndex()},
                                   std::pair{SoViewingMatrixElement::getClassTypeId(),
                                             SoViewingMatrixElement::getClassStackIndex()},
                                   std::pair{SoProjectionMatrixElement::getClassTypeId(),
                                             SoProjectionMatrixElement::getClassStackIndex()},
                                   std::pair{SoViewportRegionElement::getClassTypeId(),
                                             SoViewportRegionElement::getClassStackIndex()}}) {
            SoCallbackAction::enableElement(type, stack);
            SoGetBoundingBoxAction::enableElement(type, stack);
            SoRayPickAction::enableElement(type, stack);
            SoHandleEventAction::enableElement(type, stack);
        }
        // Rendering takes the GL versions of the matrix elements. They share the stack index of
        // their base classes, so the set calls in doAction reach them unchanged.
        for (auto [type, stack] : {std::pair{SoGLProjectionMatrixElement::getClassTypeId(),
                                             SoGLProjectionMatrixElement::getClassStackIndex()},
                                   std::pair{SoGLViewingMatrixElement::getClassTypeId(),
                                             SoGLViewingMatrixElement::getClassStackIndex()},
                                   std::pair{SoGLModelMatrixElement::getClassTypeId(),
                                             SoGLModelMatrixElement::getClassStackIndex()},
                                   std::pair{SoViewVolumeElement::getClassTypeId(),
                                             SoViewVolumeElement::getClassStackIndex()}})
            SoGLRenderAction::enableElement(type, stack);
    }
    SoType getTypeId() const override { return classTypeId; }

    static TestCamera* orthographic(const SbVec3f& pos, float height) {
        auto* c = new TestCamera;
        c->perspective = false;
        c->position = pos;
        c->size = height;
        return c;
    }
    // The angle is the full vertical opening in radians; the default is 45 degrees.
    static TestCamera* perspectiveAt(const SbVec3f& pos, float heightAngle = 0.785398f) {
        auto* c = new TestCamera;
        c->perspective = true;
        c->position = pos;
        c->size = heightAngle;
        return c;
    }

    // Builds the volume at the origin and then moves it to position. With the defaults and an
    // aspect of 2, x runs from -2 to 2 and y from -1 to 1; the camera at z = 1 sees from z = 0
    // (near) to z = -9 (far).
    SbViewVolume viewVolume(float aspect) const {
        SbViewVolume v;
        if (perspective)
            v.perspective(size, aspect, nearDistance, farDistance);
        else
            v.ortho(-size * aspect / 2, size * aspect / 2, -size / 2, size / 2, nearDistance,
                    farDistance);
        v.translateCamera(position);
        return v;
    }

    // The view adjusted to the viewport's shape.
    SbViewVolume computeView(SoState* state) const {
        const SbVec2s& px = SoViewportRegionElement::get(state).getViewportSizePixels();
        // A viewport of zero height counts as square, which avoids a division by zero.
        float aspect = px[1] == 0 ? 1.0f : float(px[0]) / float(px[1]);
        SbViewVolume volume = viewVolume(aspect);
        // A viewport taller than wide enlarges the view so that its width still covers what a
        // square one would. At 50 x 100 the aspect is 0.5, so an orthographic size of 2 gives 1 x
        // 2, and scaling by 2 makes it 2 x 4.
        if (aspect < 1.0f) volume.scale(1.0f / aspect);
        return volume;
    }
    void doAction(SoAction* action) override {
        SoState* state = action->getState();
        SbViewVolume volume = computeView(state);
        SbMatrix affine, proj;
        // The matrices are taken before the volume is transformed below, so they hold only the
        // camera's own placement.
        volume.getMatrices(affine, proj);
        SoProjectionMatrixElement::set(state, this, proj);
        SbBool identity;
        const SbMatrix& model = SoModelMatrixElement::get(state, identity);
        // A camera below a transform is placed in that local space. The viewing matrix must first
        // undo the model matrix, while the volume is carried into world space by it. With a model
        // translation of (5, 0, 0), the world point (5, 0, 0) is brought back to the origin before
        // the camera's own matrix applies.
        if (!identity) {
            affine.multLeft(model.inverse());
            volume.transform(model);
        }
        SoViewVolumeElement::set(state, this, volume);
        SoViewingMatrixElement::set(state, this, affine);
    }
    void callback(SoCallbackAction* action) override { doAction(action); }
    void GLRender(SoGLRenderAction* action) override { doAction(action); }
    void getBoundingBox(SoGetBoundingBoxAction* action) override { doAction(action); }
    void rayPick(SoRayPickAction* action) override {
        // The view volume has to be in the state first, because the ray for a pick given in pixels
        // is worked out from it.
        doAction(action);
        action->computeWorldSpaceRay();
    }
    void handleEvent(SoHandleEventAction* action) override {
        // Events get the view volume alone: no matrix is set and the model matrix is not
        // consulted.
        SoViewVolumeElement::set(action->getState(), this, computeView(action->getState()));
    }

    bool perspective = false;
    SbVec3f position{0, 0, 1};
    // Height of the view when orthographic, vertical angle in radians when perspective; a test
    // that flips the flag by hand must set this to match.
    float size = 2.0f;
    float nearDistance = 1.0f;
    float farDistance = 10.0f;

private:
    static inline SoType classTypeId = SoType::badType();
};

// Runs its function on the action for every action that sets state.
class StateNode : public SoNode {
public:
    static void initClass() {
        if (classTypeId.isBad())
            classTypeId = createNodeType(SoNode::getClassTypeId(), "TestState", nullptr);
    }
    SoType getTypeId() const override { return classTypeId; }

    explicit StateNode(std::function<void(SoState*)> f) : apply(std::move(f)) {}
    void doAction(SoAction* action) override {
        // Set before the call so that the function, which receives only the state, can pass
        // current() to element setters. It is not reset afterwards, so current() is meaningful
        // only while a function runs.
        running = this;
        apply(action->getState());
    }
    // The node whose function runs, for element calls that name their node.
    static SoNode* current() { return running; }
    void callback(SoCallbackAction* action) override { doAction(action); }
    void GLRender(SoGLRenderAction* action) override { doAction(action); }
    void rayPick(SoRayPickAction* action) override { doAction(action); }
    void handleEvent(SoHandleEventAction* action) override { doAction(action); }
    void getBoundingBox(SoGetBoundingBoxAction* action) override { doAction(action); }

    std::function<void(SoState*)> apply;

private:
    static inline SoType classTypeId = SoType::badType();
    // One pointer shared by all StateNodes, holding no reference on the node.
    static inline SoNode* running = nullptr;
};

// A shape of line segments between consecutive points, and of triangles
// or polygons handed to the primitive protocol by a function.
class TestShape : public SoShape {
public:
    static void initClass() {
        if (classTypeId.isBad())
            classTypeId = createNodeType(SoShape::getClassTypeId(), "TestShape", nullptr);
    }
    SoType getTypeId() const override { return classTypeId; }

    using Generator = std::function<void(TestShape* self, SoAction* action)>;
    // The generator gets the shape as an argument because the factories below build the function
    // before the shape exists.
    explicit TestShape(Generator g) : generator(std::move(g)) {}

    // A polyline through the points.
    static TestShape* polyline(std::vector<SbVec3f> points) {
        // The points are captured by copy, so the caller's vector may go away.
        return new TestShape([points](TestShape* self, SoAction* action) {
            // Writing i + 1 < size keeps the unsigned arithmetic from wrapping on an empty list.
            // Three points give two segments; one point or none gives nothing.
            for (size_t i = 0; i + 1 < points.size(); ++i) {
                SoPrimitiveVertex a, b;
                a.setPoint(points[i]);
                b.setPoint(points[i + 1]);
                self->invokeLineSegmentCallbacks(action, &a, &b);
            }
        });
    }
    // One primitive of the given kind through the points, with face detail or not.
    static TestShape* primitive(TriangleShape type, std::vector<SbVec3f> points,
                                SoFaceDetail* detail = nullptr) {
        // Points and type are copied, but only the pointer to the detail is, so a detail passed in
        // must outlive the last traversal of the shape.
        return new TestShape([=](TestShape* self, SoAction* action) {
            self->beginShape(action, type, detail);
            // Each vertex's position in the list becomes its index, so a test can tell from a
            // received vertex which point it came from.
            for (size_t i = 0; i < points.size(); ++i) self->emit(points[i], int(i));
            self->endShape();
        });
    }

    // Call it between beginShape and endShape. It and the members named below are public so that
    // generators written outside the class can use them.
    void emit(const SbVec3f& p, int index);
    using SoShape::beginShape;
    using SoShape::endShape;
    using SoShape::invokeLineSegmentCallbacks;
    using SoShape::shapeVertex;

protected:
    void computeBBox(SoAction*, SbBox3f& box, SbVec3f& center) override {
        // The box is whatever the test stored in bbox; neither factory derives it from the points.
        // An empty box has no usable centre, so the origin stands in.
        box = bbox;
        center = box.isEmpty() ? SbVec3f(0, 0, 0) : box.getCenter();
    }
    void generatePrimitives(SoAction* action) override { generator(this, action); }

public:
    Generator generator;
    SbBox3f bbox;

private:
    static inline SoType classTypeId = SoType::badType();
};

#include <scenecore/SoPointDetail.h>

// Each vertex carries a point detail whose coordinate index is `index` and
// material index `index` too.
inline void TestShape::emit(const SbVec3f& p, int index) {
    SoPointDetail detail;
    detail.setCoordinateIndex(index);
    SoPrimitiveVertex v;
    v.setPoint(p);
    // The normal is fixed at +z, which fits polygons lying in a plane of constant z.
    v.setNormal(SbVec3f(0, 0, 1));
    v.setMaterialIndex(index);
    // The vertex refers to a detail on this stack frame, so both are valid only during the
    // shapeVertex call below.
    v.setDetail(&detail);
    shapeVertex(&v);
}

// The primitives a callback action receives from the shapes below a node.
struct PrimitiveCollector {
    struct Triangle {
        SoPrimitiveVertex v[3];
    };
    std::vector<Triangle> triangles;
    std::vector<std::pair<SoPrimitiveVertex, SoPrimitiveVertex>> segments;

    // Results are appended, so a second call on the same collector adds to the first. Registering
    // for SoShape also covers the types derived from it, TestShape among them.
    void collect(SoNode* root) {
        SoCallbackAction action;
        action.addTriangleCallback(SoShape::getClassTypeId(), onTriangle, this);
        action.addLineSegmentCallback(SoShape::getClassTypeId(), onSegment, this);
        action.apply(root);
    }
    static void onTriangle(void* data, SoCallbackAction*, const SoPrimitiveVertex* a,
                           const SoPrimitiveVertex* b, const SoPrimitiveVertex* c) {
        // The vertices are copied out of the callback's pointers, with their points as received:
        // no model matrix is applied here.
        static_cast<PrimitiveCollector*>(data)->triangles.push_back({{*a, *b, *c}});
    }
    static void onSegment(void* data, SoCallbackAction*, const SoPrimitiveVertex* a,
                          const SoPrimitiveVertex* b) {
        static_cast<PrimitiveCollector*>(data)->segments.push_back({*a, *b});
    }
};

// Also sets up the render tests' nodes (PushGroup renders its children).
class ShapeTest : public RenderTest {
protected:
    // A derived fixture with its own SetUpTestSuite hides this one and must call it, as this one
    // calls RenderTest's.
    static void SetUpTestSuite() {
        RenderTest::SetUpTestSuite();
        TestCamera::initClass();
        StateNode::initClass();
        TestShape::initClass();
    }
};

inline ::testing::AssertionResult NearVec(const SbVec3f& a, const SbVec3f& b, float eps = 1e-5f) {
    // Compares the distance between the points, not each coordinate, and a distance equal to eps
    // passes. (0, 0, 0) and (0.003, 0.004, 0) are 0.005 apart and fail at the default. A NaN
    // coordinate fails too, since the comparison is then false.
    if ((a - b).length() <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a[0] << ", " << a[1] << ", " << a[2] << ") vs ("
                                         << b[0] << ", " << b[1] << ", " << b[2] << ")";
}
