#pragma once
// Pieces of the appearance tests: a geometry that sends the material and
// draws one quad (noting each draw), a node that runs a test's code when
// rendered, and building, reading and rendering small worlds against the
// recording GL backend.

#include <scenecore/SbBox3f.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoState.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGLLazyMaterialElement.h>
#include <scenecore/ZvGeometry.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvPixelTexture.h>
#include <scenecore/ZvShape.h>

#include <RenderTestSupport.h>
#include <VrmlTestSupport.h>

#include <functional>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

// A unit quad at depth `z` that draws through the material element.
class QuadGeometry : public ZvGeometry {
    SO_NODE_HEADER(QuadGeometry);

public:
    static void initClass() {
        if (classTypeId.isBad()) SO_NODE_INIT_CLASS(QuadGeometry, ZvGeometry, "TestQuadGeometry");
    }
    QuadGeometry() {
        SO_NODE_CONSTRUCTOR(QuadGeometry);
        SO_NODE_ADD_FIELD(z, (0.0f));
        SO_NODE_ADD_FIELD(lines, (FALSE));
        SO_NODE_ADD_FIELD(uncacheable, (FALSE));
    }
    FieldAccess getFieldAccess(const SoField* field) const override {
        return field == &z || field == &lines || field == &uncacheable
                   ? EXPOSED_FIELD
                   : ZvGeometry::getFieldAccess(field);
    }
    void GLRenderChildren(SoGLRenderAction* action) override {
        SoState* state = action->getState();
        const bool isLines = lines.getValue();
        ZvGLLazyMaterialElement::sendMaterial(
            state, !isLines,
            isLines ? ZvGLLazyMaterialElement::LINES_AND_POINTS : ZvGLLazyMaterialElement::FACES);
        if (drawn != nullptr) drawn->push_back(this);
        if (uncacheable.getValue())
            SoGLCacheContextElement::shouldAutoCache(state,
                                                     SoGLCacheContextElement::DONT_AUTO_CACHE);
        const float h = 0.5f, d = z.getValue();
        gl::Begin(isLines ? GL_LINE_LOOP : GL_QUADS);
        gl::Vertex3f(-h, -h, d);
        gl::Vertex3f(h, -h, d);
        gl::Vertex3f(h, h, d);
        gl::Vertex3f(-h, h, d);
        gl::End();
    }
    void getBoundingBoxChildren(SoGetBoundingBoxAction* action) override {
        action->extendBy(SbBox3f(-0.5f, -0.5f, z.getValue(), 0.5f, 0.5f, z.getValue()));
    }
    void computeBBox(SoAction*, SbBox3f& box, SbVec3f& center) override {
        box.setBounds(-0.5f, -0.5f, z.getValue(), 0.5f, 0.5f, z.getValue());
        center.setValue(0.0f, 0.0f, z.getValue());
    }
    void generatePrimitives(SoAction*) override {}

    // Where drawn geometries are noted, while set.
    static inline std::vector<SoNode*>* drawn = nullptr;

    SoSFFloat z;
    SoSFBool lines;
    // Asks enclosing nodes not to cache it.
    SoSFBool uncacheable;
};

class AppearanceTest : public VrmlTest {
protected:
    static void SetUpTestSuite() {
        VrmlTest::SetUpTestSuite();
        // Until the node database registers the geometry base itself.
        if (ZvGeometry::getClassTypeId().isBad()) ZvGeometry::initClass();
        QuadGeometry::initClass();
        FnNode::initClass();
        RenderGroup::initClass();
    }

    // A shape of a QuadGeometry with an appearance of `material` (when given).
    static ZvShape* shapeWith(ZvMaterial* material, float z = 0.0f) {
        auto* shape = new ZvShape;
        if (material != nullptr) {
            auto* appearance = new ZvAppearance;
            appearance->material.setValue(material);
            shape->appearance.setValue(appearance);
        }
        auto* geometry = new QuadGeometry;
        geometry->z.setValue(z);
        shape->geometry.setValue(geometry);
        return shape;
    }

    static ZvMaterial* material(const SbColor& diffuse, float transparency = 0.0f) {
        auto* m = new ZvMaterial;
        m->diffuseColor.setValue(diffuse);
        m->transparency.setValue(transparency);
        return m;
    }

    // Reads VRML97 text; the first top node, referenced, or null.
    static SoNode* readNode(const std::string& text) {
        ZvFileContext context;
        SoInput in;
        in.setBuffer(text.data(), text.size());
        SoNodeList list;
        if (!ZvDB::readAll(&in, &context, list) || list.getLength() == 0) return nullptr;
        SoNode* node = list[0];
        node->ref();
        return node;
    }

    // A node that sets the transparency style as a scene manager does.
    static FnNode* screenDoor(int flag) {
        return new FnNode([flag](SoGLRenderAction* action) {
            ZvGLLazyMaterialElement::setScreenDoor(action->getState(), flag);
        });
    }

    struct RenderOptions {
        unsigned long context = uniqueContext();
        SoGLRenderAction::TransparencyType type = SoGLRenderAction::STIPPLED;
    };

    // Renders `root` once and answers the GL lines it sent.
    static std::vector<std::string> render(Recording& gl, SoNode* root,
                                           const RenderOptions& options) {
        gl.take();
        SoGLRenderAction action(SbViewportRegion(64, 64));
        action.setCacheContext(options.context);
        action.setTransparencyType(options.type);
        action.apply(root);
        return gl.take();
    }
    static std::vector<std::string> render(Recording& gl, SoNode* root) {
        return render(gl, root, RenderOptions());
    }

    static bool contains(const std::vector<std::string>& lines, const std::string& line) {
        for (const std::string& l : lines)
            if (l == line) return true;
        return false;
    }
    static size_t countPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
        size_t n = 0;
        for (const std::string& l : lines)
            if (l.compare(0, prefix.size(), prefix) == 0) ++n;
        return n;
    }
};

// Shapes made while it lives keep no render caches, so that every frame
// goes through the material element.
class NoRenderCaches {
public:
    NoRenderCaches() : saved_(ZvDB::getNumRenderCaches()) { ZvDB::setNumRenderCaches(0); }
    ~NoRenderCaches() { ZvDB::setNumRenderCaches(saved_); }
    NoRenderCaches(const NoRenderCaches&) = delete;
    NoRenderCaches& operator=(const NoRenderCaches&) = delete;

private:
    int saved_;
};

// 2 × 2 images: red, green, blue and white; with alpha, each half transparent.
inline const unsigned char kRgb[2 * 2 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
inline const unsigned char kRgba[2 * 2 * 4] = {255, 0, 0,   128, 0,   255, 0,   128,
                                               0,   0, 255, 128, 255, 255, 255, 128};

// A 2 × 2 pixel texture of that many components (its bytes taken from the
// images above); 0 gives a texture without image.
inline ZvPixelTexture* pixelTexture(int components) {
    auto* texture = new ZvPixelTexture;
    if (components > 0)
        texture->image.setValue(SbVec2s(2, 2), components, components == 3 ? kRgb : kRgba);
    return texture;
}

inline ZvAppearance* appearanceOf(ZvShape* shape) {
    return static_cast<ZvAppearance*>(shape->appearance.getValue());
}

inline QuadGeometry* geometryOf(ZvShape* shape) {
    return static_cast<QuadGeometry*>(shape->geometry.getValue());
}
