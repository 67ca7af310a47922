/*
 * Takes one small world through the whole path: read from disk, drawn offscreen by a scene manager
 * and checked by pixel, then written to text, read again and written again. The nodes from the
 * first read serve both halves, first under root for drawing and then under a group for writing.
 * The test is built only where offscreen GL is available.
 */
#include <scenecore/SoDirectionalLight.h>
#include <scenecore/SoPerspCamera.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvFileReader.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvSceneManager.h>
#include <scenecore/ZvWriteAction.h>

#include "GeometryTestSupport.h"

#include <platformgl/GlOffscreen.h>
#include <testsupport/ScratchDir.h>

#include <array>
#include <memory>
#include <string>

namespace {

// Holds four top-level nodes, the number the test expects from the reader. The sphere and the
// coloured quad stand apart, so each can be sampled on its own.
const char* const kGeometryWorld =
    "#VRML V2.0 utf8\n"
    "Transform { translation -1.5 0 0 children Shape {\n"
    "  appearance Appearance { material Material { diffuseColor 1 0 0 } }\n"
    "  geometry Sphere { radius 0.5 } } }\n"
    "Shape { geometry IndexedFaceSet {\n"
    "  coord Coordinate { point [ 1 -0.5 0, 2 -0.5 0, 2 0.5 0, 1 0.5 0 ] }\n"
    "  color Color { color [ 1 0 0, 0 1 0, 0 0 1, 1 1 1 ] }\n"
    "  coordIndex [ 0 1 2 3 -1 ] } }\n"
    "Shape { geometry ElevationGrid { xDimension 2 zDimension 2 xSpacing 0.2 zSpacing 0.2\n"
    "  height [ 0 0 0 0 ] } }\n"
    "Shape { geometry IndexedLineSet {\n"
    "  coord Coordinate { point [ -0.2 1 0, 0.2 1 0 ] } coordIndex [ 0 1 ] } }\n";

class ZvGeometryWorldTest : public GeometrySceneTest {
protected:
    // Each call uses a new action tied to the given context, so the same helper serves the
    // original nodes and the ones read back.
    std::string write(SoNode* node, ZvFileContext& context) {
        return writeToText(
            [&](SoOutput& out) {
                ZvWriteAction action(&context, &out);
                action.apply(node);
            },
            false);
    }

    testsupport::ScratchDir dir{"zvgeometryworld"};
};

#if NIMBRA_GL_OFFSCREEN
TEST_F(ZvGeometryWorldTest, WorldFileIsReadDrawnAndWrittenBack) {
    const std::string path = dir.write("geometry.wrl", kGeometryWorld);
    ZvFileReader reader;
    ZvFileContext context;
    ASSERT_EQ(reader.read(&context, path.c_str(), ZvFileReader::FORMAT_VRML2), 1);
    // The list holds references, so the nodes outlive the reader's use of them and can be placed
    // under two parents.
    SoNodeList nodes;
    reader.getNodes(nodes);
    ASSERT_EQ(nodes.getLength(), 4);

    auto* camera = new SoPerspectiveCamera;
    // At distance 5 the camera's default 45 degree angle shows about 2.07 units above and below
    // the centre, and twice that to each side. So x = -1.5 falls at 64 - 1.5 / 4.14 * 64, about
    // pixel 41.
    camera->position.setValue(0, 0, 5);
    root->addChild(camera);
    root->addChild(new SoDirectionalLight);
    for (int i = 0; i < nodes.getLength(); ++i) root->addChild(nodes[i]);

    plat::GlOffscreenSurface surface(128, 64);
    std::string error;
    std::unique_ptr<plat::GlContext> gl = surface.createContext(plat::GlFormat{}, &error);
    ASSERT_NE(gl, nullptr) << error;
    ASSERT_TRUE(gl->makeCurrent());
    {
        // The inner block destroys the manager while the context is still current, since it may
        // hold GL resources. Releasing the context comes after.
        ZvSceneManager manager;
        manager.setWindowSize(SbVec2s(128, 64));
        manager.setSceneGraph(root);
        runQueues();
        manager.render();

        // Samples lie just inside the quad's corners, where neighbouring colours already mix in a
        // little. The wide gap between 90 and 150 allows for that but still catches swapped
        // corners.
        const auto expectColour = [&](int x, int y, std::array<bool, 3> on, const char* what) {
            SCOPED_TRACE(what);
            const std::array<uint8_t, 4> p = surface.pixel(x, y);
            for (int c = 0; c < 3; ++c) {
                if (on[c])
                    EXPECT_GT(p[c], 150) << "channel " << c;
                else
                    EXPECT_LT(p[c], 90) << "channel " << c;
            }
        };
        // The sphere: x = -1.5 falls at about pixel 41 of 128; red only, and
        // lit: its front faces turn to the light, its back faces are culled.
        const std::array<uint8_t, 4> centre = surface.pixel(41, 32);
        EXPECT_GT(centre[0], 180);
        EXPECT_EQ(centre[1], 0);
        EXPECT_EQ(centre[2], 0);
        // The quad spans about pixels 80 to 95 across and 24 to 40 up.
        expectColour(81, 25, {true, false, false}, "red corner (1, -0.5)");
        expectColour(93, 25, {false, true, false}, "green corner (2, -0.5)");
        expectColour(93, 39, {false, false, true}, "blue corner (2, 0.5)");
        expectColour(81, 39, {true, true, true}, "white corner (1, 0.5)");
        for (const auto& [x, y] : {std::pair{0, 0}, {127, 0}, {0, 63}, {127, 63}})
            expectColour(x, y, {false, false, false}, "image corner");
        manager.setSceneGraph(nullptr);
    }
    gl->releaseCurrent();

    // Written, read back and written again: the same text.
    // A group that writes its children alone, as a world file holds them.
    auto* world = new ZvGroup;
    world->ref();
    world->setWritingChildrenOnly(TRUE);
    for (int i = 0; i < nodes.getLength(); ++i) world->addChild(static_cast<ZvNode*>(nodes[i]));
    const std::string text = write(world, context);
    ZvFileContext again;
    SoNodeList back;
    SoInput in;
    // The input reads from the string's own buffer, so text must stay unchanged while reading.
    in.setBuffer(text.data(), text.size());
    ASSERT_EQ(ZvDB::readAll(&in, &again, back), 1) << text;
    auto* rebuilt = new ZvGroup;
    rebuilt->ref();
    rebuilt->setWritingChildrenOnly(TRUE);
    for (int i = 0; i < back.getLength(); ++i) rebuilt->addChild(static_cast<ZvNode*>(back[i]));
    // Compares the second writing with the first, not with the source world, whose layout and
    // number format may differ.
    EXPECT_EQ(write(rebuilt, again), text);
    // Two empty texts would also be equal, so this makes sure that geometry was written.
    EXPECT_NE(text.find("IndexedFaceSet"), std::string::npos);
    world->unref();
    rebuilt->unref();
}
#endif

}  // namespace
