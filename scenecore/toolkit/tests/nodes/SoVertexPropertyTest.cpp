// The vertex property: packed colours red-high in files and red-low in
// memory without ever being turned round in place, its data set into the
// state, and shapes drawing from it (transparency, pixels).

#include "../shapes/VertexShapeFixtures.h"
#include "FieldTestSupport.h"

#include <scenecore/SoDB.h>
#include <scenecore/SoFaceSet.h>
#include <scenecore/SoNodeSensor.h>
#include <scenecore/SoOffscreenRenderer.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoVertexProperty.h>
#include <scenecore/SoWriteAction.h>

#include <algorithm>

namespace {

class SoVertexPropertyTest : public ShapeTest {};

// Returns the property with one reference that the caller must release, or null unless the text
// holds exactly one top node and it is a vertex property.
SoVertexProperty* readProperty(const std::string& text) {
    SoInput in;
    in.setBuffer(text.data(), text.size());
    SoSeparator* root = SoDB::readAll(&in);
    if (root == nullptr || root->getNumChildren() != 1) return nullptr;
    auto* vp = dynamic_cast<SoVertexProperty*>(root->getChild(0));
    if (vp == nullptr) return nullptr;
    // The property is referenced before its parent goes. The ref and unref on the root then take
    // its count from 0 to 1 and back, which deletes it, and without the first ref the property
    // would go with it.
    vp->ref();
    root->ref();
    root->unref();
    return vp;
}

std::vector<uint32_t> colorsOf(const SoVertexProperty* vp) {
    const uint32_t* values = vp->orderedRGBA.getValues(0);
    return {values, values + vp->orderedRGBA.getNum()};
}

std::string written(SoNode* node, bool binary) {
    BufferOutput buffer(binary);
    // The action is a temporary that ends with this statement, so writing is over before the bytes
    // are collected.
    SoWriteAction(&buffer.out).apply(node);
    return buffer.bytes();
}

TEST_F(SoVertexPropertyTest, ColoursAreRedHighInFilesAndRedLowInMemory) {
    SoVertexProperty* vp = readProperty(
        "#Ostrel V2.1 ascii\nVertexProperty { orderedRGBA [ 0xff000080, 0x00ff00ff ] }\n");
    ASSERT_NE(vp, nullptr);
    // Files read red, green, blue, alpha from the high byte down, and memory holds the bytes the
    // other way round: 0xff000080, red with alpha 80, becomes 0x800000ff, and 0x00ff00ff, opaque
    // green, becomes 0xff00ff00.
    const std::vector<uint32_t> memory = {0x800000ffu, 0xff00ff00u};
    EXPECT_EQ(colorsOf(vp), memory);
    EXPECT_TRUE(vp->hasTransparency());

    // Written twice in one graph by two actions: the values stay, no sensor fires.
    auto* group = new SoSeparator;
    group->ref();
    // The property is a child twice, so each write meets it as a shared node. A conversion done on
    // the stored values would show up as changed colours or a notification.
    group->addChild(vp);
    group->addChild(vp);
    int fired = 0;
    SoNodeSensor sensor([](void* count, SoSensor*) { ++*static_cast<int*>(count); }, &fired);
    sensor.setPriority(0);
    sensor.attach(vp);
    std::string text = written(group, false);
    std::string bytes = written(group, true);
    EXPECT_EQ(colorsOf(vp), memory);
    EXPECT_EQ(fired, 0);
    sensor.detach();
    EXPECT_NE(text.find("0xff000080"), std::string::npos) << text;
    // The writer leaves out leading zeros, so 0x00ff00ff appears as 0xff00ff.
    EXPECT_NE(text.find("0xff00ff"), std::string::npos) << text;

    for (const std::string& file : {text, bytes}) {
        SoInput in;
        in.setBuffer(file.data(), file.size());
        SoSeparator* back = SoDB::readAll(&in);
        ASSERT_NE(back, nullptr);
        back->ref();
        // The file's top separator holds the written one, which holds the property twice.
        SoNode* node = back;
        // Goes down through first children until it meets the property. A group without children
        // ends the loop too, and the assertion after it then fails. The casts rely on every node
        // above the property being a group.
        while (!node->isOfType(SoVertexProperty::getClassTypeId()) &&
               static_cast<SoGroup*>(node)->getNumChildren() > 0)
            node = static_cast<SoGroup*>(node)->getChild(0);
        ASSERT_TRUE(node->isOfType(SoVertexProperty::getClassTypeId()));
        EXPECT_EQ(colorsOf(static_cast<SoVertexProperty*>(node)), memory);
        back->unref();
    }
    group->unref();
    vp->unref();

    SoVertexProperty* opaque =
        readProperty("#Ostrel V2.1 ascii\nVertexProperty { orderedRGBA 0x00ff00ff }\n");
    ASSERT_NE(opaque, nullptr);
    EXPECT_FALSE(opaque->hasTransparency());
    opaque->unref();
}

// A unit quad at depth z coloured by its vertex property.
SoFaceSet* quad(uint32_t rgba, float z = 0.0f) {
    // The face set is returned without a reference, so the caller has to hand it to a parent that
    // takes one.
    auto* vp = new SoVertexProperty;
    const SbVec3f corners[4] = {{-1, -1, z}, {1, -1, z}, {1, 1, z}, {-1, 1, z}};
    vp->vertex.setValues(0, 4, corners);
    vp->orderedRGBA.setValue(rgba);
    auto* fs = new SoFaceSet;
    fs->vertexProperty = vp;
    fs->numVertices = 4;
    return fs;
}

TEST_F(SoVertexPropertyTest, TransparentColoursAreDrawnWithTheDelayedShapes) {
    Scene scene;
    scene.add(new StateNode(
        [](SoState* s) { SoLazyElement::setLightModel(s, SoLazyElement::BASE_COLOR); }));
    // Memory values: red-low, alpha high.
    scene.add(quad(0x8000FF00u));
    scene.add(quad(0xFF00FF00u));
    std::vector<std::string> lines = scene.render(SoGLRenderAction::DELAYED_BLENDED);
    auto depthOff = std::find(lines.begin(), lines.end(), "glDepthMask(GL_FALSE)");
    ASSERT_NE(depthOff, lines.end());
    // A colour that was not drawn gives lines.end(), which lies after every call. The "less than"
    // check then fails by itself, but the "greater than" check would pass, so the transparent
    // colour also needs the comparison with the end.
    auto colour = [&](const char* bytes) {
        return std::find(lines.begin(), lines.end(), std::string("glColor4ubv(") + bytes + ")");
    };
    // The opaque quad before the depth mask goes off, the other after it.
    EXPECT_LT(colour("00 ff 00 ff"), depthOff);
    EXPECT_GT(colour("00 ff 00 80"), depthOff);
    EXPECT_NE(colour("00 ff 00 80"), lines.end());
}

TEST_F(SoVertexPropertyTest, AnOpaqueGreenQuadIsGreenOnTheScreen) {
#if !NIMBRA_GL_OFFSCREEN
    // The skip returns from the test, so nothing below runs in such a build, though it still has
    // to compile.
    GTEST_SKIP() << "no offscreen GL in this build";
#endif
    Scene scene;
    scene.add(TestCamera::perspectiveAt(SbVec3f(0, 0, 5)));
    scene.add(new StateNode(
        [](SoState* s) { SoLazyElement::setLightModel(s, SoLazyElement::BASE_COLOR); }));
    scene.add(quad(0xFF00FF00u));
    SoOffscreenRenderer renderer(SbViewportRegion(64, 64));
    ASSERT_TRUE(renderer.render(scene.root));
    // Row 32, column 32 of a 64 x 64 image with three bytes per pixel: (32 * 64 + 32) * 3 = 6240.
    const unsigned char* centre = renderer.getBuffer() + (32 * 64 + 32) * 3;
    EXPECT_EQ(centre[0], 0);
    EXPECT_EQ(centre[1], 255);
    EXPECT_EQ(centre[2], 0);
}

TEST_F(SoVertexPropertyTest, StandingAloneItSetsItsDataIntoTheState) {
    Scene scene;
    auto* vp = new SoVertexProperty;
    const SbVec3f points[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    vp->vertex.setValues(0, 3, points);
    // Opaque red, green and blue in memory order. Red is the low byte, so the red parts are ff, 0
    // and 0, as checked below.
    const uint32_t colors[3] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u};
    vp->orderedRGBA.setValues(0, 3, colors);
    vp->materialBinding = SoVertexProperty::PER_VERTEX;
    scene.add(vp);
    // This face set has no property and no vertex counts of its own. It takes the coordinates,
    // colours and binding from the state that the node before it left, and its default count makes
    // one polygon of all three points.
    scene.add(new SoFaceSet);
    Drawing d = readDrawing(scene.render());
    ASSERT_EQ(d.sizes(), std::vector<int>{3});
    std::vector<int> reds;
    for (const DrawnVertex& v : d.blocks[0].vertices) reds.push_back(v.color);
    EXPECT_EQ(reds, (std::vector<int>{0xff, 0, 0}));
    PrimitiveCollector primitives = scene.primitives();
    ASSERT_EQ(primitives.triangles.size(), 1u);
    EXPECT_EQ(primitives.triangles[0].v[2].getMaterialIndex(), 2);
    EXPECT_TRUE(NearVec(scene.box().getMax(), SbVec3f(1, 1, 0)));
}

}  // namespace
