#pragma once
// Pieces of the VRML97 geometry tests: a geometry that generates the
// primitive groups a test gives it, triangle capture through the callback
// action, and ray picks straight along an axis.

#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoFaceDetail.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoPointDetail.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/ZvGLLazyMaterialElement.h>
#include <scenecore/ZvGeometry.h>
#include <scenecore/ZvMaterial.h>

#include <RenderTestSupport.h>
#include <VrmlTestSupport.h>

#include <array>
#include <string>
#include <vector>

// Generates its groups in order; vertex i of a group carries a point
// detail with coordinate index i and material index `materials[i]` (or 0).
class TestGeometry : public ZvGeometry {
    SO_NODE_HEADER(TestGeometry);

public:
    static void initClass() {
        if (classTypeId.isBad()) SO_NODE_INIT_CLASS(TestGeometry, ZvGeometry, "TestGeometry");
    }
    TestGeometry() { SO_NODE_CONSTRUCTOR(TestGeometry); }

    struct Group {
        TriangleShape type;
        std::vector<SbVec3f> points;
        std::vector<int> materials;
        bool withFaceDetail = false;
    };
    std::vector<Group> groups;
    SoFaceDetail faceDetail;
    // Picked triangles get a point detail, so that a test can tell.
    bool detailOnPick = false;
    SbVec3f normal{0, 0, 1};
    // Packed colours the per-primitive drawing sends by material index.
    std::vector<uint32_t> colors;

    // Draws its triangles one by one, as geometry that cannot draw itself does.
    void GLRenderChildren(SoGLRenderAction* action) override {
        if (shouldGLRenderGeometry(action)) {
            setRenderFlags(FALSE, TRUE, colors.empty() ? nullptr : colors.data(),
                           static_cast<int>(colors.size()));
            generatePrimitives(action);
        }
        ZvGeometry::GLRenderChildren(action);
    }

    void computeBBox(SoAction*, SbBox3f& box, SbVec3f& center) override {
        box.makeEmpty();
        for (const Group& g : groups)
            for (const SbVec3f& p : g.points) box.extendBy(p);
        center = box.isEmpty() ? SbVec3f(0, 0, 0) : box.getCenter();
    }
    void generatePrimitives(SoAction* action) override {
        for (const Group& g : groups) {
            // Held vertices point at these until the group ends.
            std::vector<SoPointDetail> details(g.points.size());
            beginShape(action, g.type, g.withFaceDetail ? &faceDetail : nullptr);
            for (size_t i = 0; i < g.points.size(); ++i) {
                details[i].setCoordinateIndex(static_cast<int32_t>(i));
                SoPrimitiveVertex v;
                v.setPoint(g.points[i]);
                v.setNormal(normal);
                v.setMaterialIndex(i < g.materials.size() ? g.materials[i] : 0);
                v.setDetail(&details[i]);
                shapeVertex(&v);
            }
            endShape();
        }
    }
    SoDetail* createTriangleDetail(SoRayPickAction*, const SoPrimitiveVertex*,
                                   const SoPrimitiveVertex*, const SoPrimitiveVertex*,
                                   SoPickedPoint*) override {
        return detailOnPick ? new SoPointDetail : nullptr;
    }
};

// One generated triangle: its corners' coordinate indices and the detail
// its vertices carried.
struct CapturedTriangle {
    std::array<int, 3> corners;
    const SoDetail* detail;
    std::array<SbVec3f, 3> points;
};

inline int cornerIndex(const SoPrimitiveVertex* v, int k) {
    const SoDetail* d = v->getDetail();
    if (d == nullptr) return -1;
    if (d->isOfType(SoFaceDetail::getClassTypeId())) {
        const SoPointDetail* p = static_cast<const SoFaceDetail*>(d)->getPoint(k);
        return p != nullptr ? p->getCoordinateIndex() : -1;
    }
    if (d->isOfType(SoPointDetail::getClassTypeId()))
        return static_cast<const SoPointDetail*>(d)->getCoordinateIndex();
    return -1;
}

// The triangles the callback action gets from every VRML97 geometry.
inline std::vector<CapturedTriangle> captureTriangles(SoNode* root) {
    std::vector<CapturedTriangle> result;
    SoCallbackAction action;
    action.addTriangleCallback(
        ZvGeometry::getClassTypeId(),
        [](void* data, SoCallbackAction*, const SoPrimitiveVertex* v1, const SoPrimitiveVertex* v2,
           const SoPrimitiveVertex* v3) {
            auto* out = static_cast<std::vector<CapturedTriangle>*>(data);
            out->push_back({{cornerIndex(v1, 0), cornerIndex(v2, 1), cornerIndex(v3, 2)},
                            v3->getDetail(),
                            {v1->getPoint(), v2->getPoint(), v3->getPoint()}});
        },
        &result);
    action.apply(root);
    return result;
}

// The nearest hit of a ray from `start` along `direction`, or null; the
// action keeps the point alive.
inline SoPickedPoint* pickAlong(SoRayPickAction& action, SoNode* root, const SbVec3f& start,
                                const SbVec3f& direction) {
    action.setRay(start, direction);
    action.apply(root);
    return action.getPickedPoint(0);
}

// The node's validity answer and the messages it gave (freed here).
inline std::vector<std::string> validityMessages(ZvNode* node, bool& valid) {
    SoNodeList bad;
    SbStringList messages;
    valid = node->isValid(bad, messages) != FALSE;
    std::vector<std::string> result;
    for (int i = 0; i < messages.getLength(); ++i) {
        result.push_back(messages[i]->getString());
        delete messages[i];
    }
    if (!valid) {
        EXPECT_EQ(bad.getLength() > 0 ? bad[bad.getLength() - 1] : nullptr, node);
    }
    return result;
}

inline size_t countLines(const std::vector<std::string>& lines, const std::string& prefix) {
    size_t n = 0;
    for (const std::string& l : lines) n += l.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

// The GL calls of drawing `geometry` at the end of `root`, after a material
// of the given transparency (none when `lit` is false). Needs FnNode.
inline std::vector<std::string> drawRecorded(SoSeparator* root, SoNode* geometry, bool lit = true,
                                             float transparency = 0.0f) {
    // The element reports transparency only while blending.
    if (transparency > 0.0f)
        root->addChild(new FnNode([](SoGLRenderAction* a) {
            ZvGLLazyMaterialElement::setScreenDoor(a->getState(), FALSE);
        }));
    if (lit) {
        auto* m = new ZvMaterial;
        m->transparency.setValue(transparency);
        root->addChild(m);
    }
    root->addChild(geometry);
    Recording gl;
    SoGLRenderAction render(SbViewportRegion(64, 64));
    render.apply(root);
    return gl.take();
}

// Valid when `message` is null, else invalid with exactly that message.
inline void expectValidity(ZvNode* node, const char* message) {
    node->ref();
    bool valid = false;
    const std::vector<std::string> messages = validityMessages(node, valid);
    EXPECT_EQ(valid, message == nullptr);
    if (message != nullptr) {
        EXPECT_EQ(messages, std::vector<std::string>{message});
    }
    node->unref();
}

// A scene root for geometry under test, with the render test nodes registered.
class GeometrySceneTest : public VrmlTest {
protected:
    static void SetUpTestSuite() {
        VrmlTest::SetUpTestSuite();
        FnNode::initClass();
    }
    void SetUp() override {
        root = new SoSeparator;
        root->ref();
    }
    void TearDown() override { root->unref(); }

    static void setInts(SoMFInt32& field, const std::vector<int32_t>& values) {
        field.setNum(static_cast<int>(values.size()));
        if (!values.empty()) field.setValues(0, static_cast<int>(values.size()), values.data());
    }

    SoSeparator* root = nullptr;
};
