#pragma once
// Nodes and helpers for the render tests: a recording GL context, a group
// that renders its children, a caching group around a render cache list, a
// material and a quad shape that asks the render action about
// transparency, and a node that runs a test's own code when rendered.

#include "ToolkitTestSupport.h"

#include <scenecore/SbBox3f.h>
#include <scenecore/SbColor.h>
#include <scenecore/SoColorPacker.h>
#include <scenecore/SoCreaseAngleElement.h>
#include <scenecore/SoGLCacheList.h>
#include <scenecore/SoGLClipPlaneElement.h>
#include <scenecore/SoGLCoordinateElement.h>
#include <scenecore/SoGLDrawStyleElement.h>
#include <scenecore/SoGLLightIdElement.h>
#include <scenecore/SoGLLinePatternElement.h>
#include <scenecore/SoGLLineWidthElement.h>
#include <scenecore/SoGLModelMatrixElement.h>
#include <scenecore/SoGLNormalElement.h>
#include <scenecore/SoGLPointSizeElement.h>
#include <scenecore/SoGLProjectionMatrixElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGLShapeHintsElement.h>
#include <scenecore/SoGLTextureCoordinateElement.h>
#include <scenecore/SoGLTextureEnabledElement.h>
#include <scenecore/SoGLTextureImageElement.h>
#include <scenecore/SoGLTextureMatrixElement.h>
#include <scenecore/SoGLViewingMatrixElement.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoLazyElement.h>
#include <scenecore/SoLocalBBoxMatrixElement.h>
#include <scenecore/SoMaterialBundle.h>
#include <scenecore/SoState.h>
#include <scenecore/SoTextureQualityElement.h>

#include <platformgl/GlRecorder.h>

#include <functional>
#include <string>
#include <vector>

// A recording context, current while it lives.
class Recording {
public:
    Recording() { recorder.makeCurrent(); }
    ~Recording() { recorder.releaseCurrent(); }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    std::vector<std::string> take() {
        std::vector<std::string> lines = recorder.lines();
        recorder.clear();
        return lines;
    }
    size_t count(const std::string& prefix) const {
        return recorder.linesStartingWith(prefix).size();
    }

    plat::GlRecorder recorder;
};

// Registers a test node class once, under `name`, below `parent`.
#define RENDER_TEST_NODE(className, parentClass, name)                                  \
public:                                                                                 \
    static void initClass() {                                                           \
        if (classTypeId.isBad())                                                        \
            classTypeId = createNodeType(parentClass::getClassTypeId(), name, nullptr); \
    }                                                                                   \
    SoType getTypeId() const override { return classTypeId; }                           \
                                                                                        \
private:                                                                                \
    static inline SoType classTypeId = SoType::badType();                               \
                                                                                        \
public:

// Runs the test's code when rendered.
class FnNode : public SoNode {
    RENDER_TEST_NODE(FnNode, SoNode, "TestRenderFn")
    explicit FnNode(std::function<void(SoGLRenderAction*)> f) : fn(std::move(f)) {}
    void GLRender(SoGLRenderAction* action) override { fn(action); }
    std::function<void(SoGLRenderAction*)> fn;
};

// Renders its children in order, as groups do.
class RenderGroup : public SoGroup {
    RENDER_TEST_NODE(RenderGroup, SoGroup, "TestRenderGroup")
    void GLRender(SoGLRenderAction* action) override { doAction(action); }
    void getBoundingBox(SoGetBoundingBoxAction* action) override { doAction(action); }
};

// Keeps its children's changes to the state to itself.
class PushGroup : public SoGroup {
    RENDER_TEST_NODE(PushGroup, SoGroup, "TestPushGroup")
    void GLRender(SoGLRenderAction* action) override {
        action->getState()->push();
        doAction(action);
        action->getState()->pop();
    }
    void getBoundingBox(SoGetBoundingBoxAction* action) override {
        action->getState()->push();
        doAction(action);
        action->getState()->pop();
    }
};

// Renders its children twice, so that they are reached twice along one
// path; along a path applied to it, once.
class TwiceGroup : public SoGroup {
    RENDER_TEST_NODE(TwiceGroup, SoGroup, "TestTwiceGroup")
    void GLRender(SoGLRenderAction* action) override {
        doAction(action);
        if (action->getCurPathCode() != SoAction::PATH_IN) doAction(action);
    }
    void getBoundingBox(SoGetBoundingBoxAction* action) override { doAction(action); }
};

// A separator's render caching, without its culling.
class CachingGroup : public SoGroup {
    RENDER_TEST_NODE(CachingGroup, SoGroup, "TestCachingGroup")
    explicit CachingGroup(int maxCaches = 2, SbBool automatic = FALSE)
        : cacheList(maxCaches), autoCache(automatic) {}

    void GLRender(SoGLRenderAction* action) override {
        SoState* state = action->getState();
        state->push();
        if (cacheList.call(action)) {
            state->pop();
            return;
        }
        bool opened = !state->isCacheOpen();
        if (opened) cacheList.open(action, autoCache);
        doAction(action);
        state->pop();
        if (opened) cacheList.close(action);
    }
    void notify(SoNotList* list) override {
        cacheList.invalidateAll();
        SoGroup::notify(list);
    }

    SoGLCacheList cacheList;
    SbBool autoCache;
};

// Diffuse colour, transparency and (optionally) the light model.
class MaterialNode : public SoNode {
    RENDER_TEST_NODE(MaterialNode, SoNode, "TestMaterial")
    explicit MaterialNode(const SbColor& color, float transp = 0.0f, int model = -1)
        : diffuse(color), transparency(transp), lightModel(model) {}
    void GLRender(SoGLRenderAction* action) override {
        SoState* state = action->getState();
        if (lightModel >= 0) SoLazyElement::setLightModel(state, lightModel);
        SoLazyElement::setDiffuse(state, this, 1, &diffuse, &packer);
        SoLazyElement::setTransparency(state, this, 1, &transparency, &packer);
    }

    SbColor diffuse;
    float transparency;
    int lightModel;
    SoColorPacker packer;
};

// A square at depth z (half side h) that may be put off for transparency.
class QuadShape : public SoNode {
    RENDER_TEST_NODE(QuadShape, SoNode, "TestQuad")
    QuadShape(std::string label, float depth, std::vector<std::string>* log = nullptr,
              float half = 0.5f)
        : name(std::move(label)), z(depth), h(half), drawLog(log) {}

    void GLRender(SoGLRenderAction* action) override {
        if (action->handleTransparency()) return;
        SoMaterialBundle bundle(action);
        bundle.sendFirst();
        if (drawLog != nullptr) drawLog->push_back(name);
        gl::Begin(GL_QUADS);
        gl::Vertex3f(-h, -h, z);
        gl::Vertex3f(h, -h, z);
        gl::Vertex3f(h, h, z);
        gl::Vertex3f(-h, h, z);
        gl::End();
    }
    void getBoundingBox(SoGetBoundingBoxAction* action) override {
        action->extendBy(SbBox3f(-h, -h, z, h, h, z));
    }
    // As shapes: off a path it is not drawn.
    bool affectsState() const override { return false; }

    std::string name;
    float z;
    float h;
    std::vector<std::string>* drawLog;
};

// A cache context no other test uses, so that process-wide lists made in
// one test do not answer for another.
inline unsigned long uniqueContext() {
    static unsigned long next = 1000;
    return next++;
}

struct RenderSettings {
    unsigned long context = uniqueContext();
    SoGLRenderAction::TransparencyType type = SoGLRenderAction::STIPPLED;
    float pixelsPerInch = 72.0f;
};

// Start-up of the render tests: the test nodes, and the elements that the
// nodes of later layers enable for rendering.
class RenderTest : public ToolkitTest {
protected:
    static void SetUpTestSuite() {
        ToolkitTest::SetUpTestSuite();
        FnNode::initClass();
        RenderGroup::initClass();
        PushGroup::initClass();
        TwiceGroup::initClass();
        CachingGroup::initClass();
        MaterialNode::initClass();
        QuadShape::initClass();
        enableForRender<SoGLClipPlaneElement, SoGLCoordinateElement, SoGLDrawStyleElement,
                        SoGLLightIdElement, SoGLLinePatternElement, SoGLLineWidthElement,
                        SoGLModelMatrixElement, SoGLNormalElement, SoGLPointSizeElement,
                        SoGLProjectionMatrixElement, SoGLShapeHintsElement,
                        SoGLTextureCoordinateElement, SoGLTextureEnabledElement,
                        SoGLTextureImageElement, SoGLTextureMatrixElement, SoGLViewingMatrixElement,
                        SoCreaseAngleElement, SoTextureQualityElement>();
        SoGetBoundingBoxAction::enableElement(SoLocalBBoxMatrixElement::getClassTypeId(),
                                              SoLocalBBoxMatrixElement::getClassStackIndex());
        SoGetBoundingBoxAction::enableElement(SoViewingMatrixElement::getClassTypeId(),
                                              SoViewingMatrixElement::getClassStackIndex());
    }

    template <class... Elements>
    static void enableForRender() {
        (SoGLRenderAction::enableElement(Elements::getClassTypeId(),
                                         Elements::getClassStackIndex()),
         ...);
    }

    // A fresh action renders one node that runs `fn`.
    static void renderFn(const std::function<void(SoGLRenderAction*)>& fn,
                         const RenderSettings& settings = RenderSettings()) {
        FnNode* node = new FnNode(fn);
        node->ref();
        SbViewportRegion region(100, 100);
        region.setPixelsPerInch(settings.pixelsPerInch);
        SoGLRenderAction action(region);
        action.setCacheContext(settings.context);
        action.setTransparencyType(settings.type);
        action.apply(node);
        node->unref();
    }
    // Runs `fn` during a render in cache context `context`.
    static void renderInContext(unsigned long context, const std::function<void(SoState*)>& fn) {
        RenderSettings settings;
        settings.context = context;
        renderFn([&](SoGLRenderAction* a) { fn(a->getState()); }, settings);
    }
};

// Nodes are made with new and held by the graph; the root holds the graph.
template <class Group = RenderGroup>
class Graph {
public:
    Graph() : root(new Group) { root->ref(); }
    ~Graph() { root->unref(); }
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    template <class Node>
    Node* add(Node* node) {
        root->addChild(node);
        return node;
    }

    Group* root;
};
